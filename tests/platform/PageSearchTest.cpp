#include "PageSearch.h"

#include <QTextDocument>
#include <gtest/gtest.h>
#include <vector>

using namespace player;

namespace {

QStringList Found(QTextDocument& page, const char* text)
{
    QStringList found;
    for (const QTextCursor& match : FindInPage(page, QString::fromUtf8(text)))
        found.append(match.selectedText());
    return found;
}

}  // namespace

// Each match selects exactly the text of the page it stands for, wherever it is on the page.
TEST(PageSearch, FindsEveryMatchIgnoringCaseAndYo)
{
    QTextDocument page;
    page.setHtml(QString::fromUtf8("<h1>Ёлка</h1><p>Под ЕЛКОЙ ёжик, у елки ежи.</p>"
                                   "<table><tr><td>x</td><td>ёлочка</td></tr></table>"
                                   "<p>Hello, HELLO and hElLo.</p><p>аааа</p>"));
    struct Case {
        const char* text;
        std::vector<const char*> found;
    };
    const Case cases[] = {
        {"елк", {"Ёлк", "ЕЛК", "елк"}},
        {"ЁЖ", {"ёж", "еж"}},
        {"ёлочка", {"ёлочка"}},  // in a table cell
        {"hello", {"Hello", "HELLO", "hElLo"}},
        {"ЖИК, У Ёл", {"жик, у ел"}},  // across words
        {"аа", {"аа", "аа"}},  // matches do not overlap
        {"", {}},
        {"липа", {}},
        {"ёлка под", {}},  // a match does not run across paragraphs
    };
    for (const Case& c : cases) {
        QStringList expected;
        for (const char* text : c.found)
            expected.append(QString::fromUtf8(text));
        EXPECT_EQ(Found(page, c.text), expected) << c.text;
    }
}

// The course search marks whole words that begin with a query word, not text inside words.
TEST(PageSearch, FindsWholeWordsByTheirBeginning)
{
    QTextDocument page;
    page.setHtml(QString::fromUtf8("<p>Таблица, ТАБЛИЦЕЙ и подтаблица.</p><table><tr><td>ёлки</td></tr></table>"));
    QStringList found;
    for (const QTextCursor& match : FindWordsInPage(page, {QString::fromUtf8("таблиц"), QString::fromUtf8("елк")}))
        found.append(match.selectedText());
    EXPECT_EQ(found, QStringList({QString::fromUtf8("Таблица"), QString::fromUtf8("ТАБЛИЦЕЙ"), QString::fromUtf8("ёлки")}));
}
