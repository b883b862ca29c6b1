/*
 * Covers search. QueryWords folds case and ё and cuts Russian endings, SearchIndex::Build indexes
 * page titles and bodies, and Find ranks the pages. Context and MarkedLine cut out a marked
 * snippet, and SearchIndexCache stores the index as checked bytes.
 */
#include "QtPrinters.h"
#include "SearchIndex.h"
#include "SearchIndexCache.h"

#include <gtest/gtest.h>

using namespace player;

namespace {

CoursePage Page(const QString& name, const QString& title, const QString& body)
{
    // Every page gets the same two fixed middle fields, so pages differ only in name, title and
    // body.
    return {name, "struct_ref.txt", "page", title, body};
}

// The names of the pages found, best first.
QStringList Found(const SearchIndex& index, const QString& query)
{
    QStringList names;
    // Each hit carries an index into Pages(), which is turned back into the page name.
    for (const SearchHit& hit : index.Find(query))
        names << index.Pages()[hit.page].name;
    return names;
}

}  // namespace

TEST(SearchWords, QueryWordsFoldCaseAndYoAndCutRussianEndings)
{
    struct Case {
        const char* query;
        QStringList words;
    };
    // Words that stem alike are kept once, so "окно, ОКНА; окну" gives a single "окн". Non-Russian
    // letters are only lower-cased, and a query of blanks and punctuation yields no words.
    const Case cases[] = {
        {"ТаБлицей", {"таблиц"}},
        {"Ёлки", {"елк"}},
        {"всё", {"все"}},           // would be cut to two letters: kept
        {"тем", {"тем"}},
        {"Windows XP", {"windows", "xp"}},
        {"окно, ОКНА; окну", {"окн"}},  // one word once
        {"Δέλτα", {"δέλτα"}},
        {" ,.; ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QueryWords(QString::fromUtf8(c.query)), c.words) << c.query;
}

TEST(SearchIndex, FindsWordsByTheirBeginningIgnoringCaseAndYo)
{
    const SearchIndex index = SearchIndex::Build({
        Page("a.htm", "Ёлка", "Зелёная ЁЛКА стоит во дворе."),
        Page("b.htm", "Окна", "Окно программы и её меню. Window and WINDOWS."),
        Page("c.htm", "Таблицы", "Таблица с полосами."),
    });
    struct Case {
        const char* query;
        QStringList pages;
    };
    // A query word matches a page word that begins with it after the same folding and stemming, so
    // "окнами" finds "Окно" through "окн", while "indow" inside Window finds nothing.
    const Case cases[] = {
        {"елка", {"a.htm"}},
        {"ЗЕЛЕНАЯ", {"a.htm"}},
        {"её", {"b.htm"}},
        {"окнами", {"b.htm"}},     // another form of the same word
        {"таблицей", {"c.htm"}},
        {"табл", {"c.htm"}},
        {"window", {"b.htm"}},
        {"indow", {}},              // inside a word is not a beginning
        {"ель", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(index, QString::fromUtf8(c.query)), c.pages) << c.query;
}

TEST(SearchIndex, RanksAllWordsThenTitleThenCloseness)
{
    const SearchIndex index = SearchIndex::Build({
        Page("one-word.htm", "Меню", "Только меню и ничего больше."),
        Page("far.htm", "Разное", "Меню здесь, а потом много других слов и только потом окно."),
        Page("close.htm", "Разное", "Меню окна открывается щелчком."),
        Page("title.htm", "Окно и меню", "Описание."),
        Page("close-too.htm", "Прочее", "Окно меню."),
    });
    // title.htm leads because both words are in its title. close.htm and close-too.htm hold the
    // words side by side, far.htm holds them far apart, and one-word.htm lacks окно, so it comes
    // last.
    EXPECT_EQ(Found(index, QString::fromUtf8("окно меню")),
              QStringList({"title.htm", "close.htm", "close-too.htm", "far.htm", "one-word.htm"}));
}

TEST(SearchIndex, ContextMarksTheWordsAroundTheClosestGroup)
{
    QString body;
    for (int i = 0; i < 60; ++i)
        body += QString::fromUtf8("слово ");
    body += QString::fromUtf8("Меню окна. ");
    for (int i = 0; i < 60; ++i)
        body += QString::fromUtf8("хвост ");
    const SearchIndex index = SearchIndex::Build({Page("a.htm", "Заголовок", body)});
    const QString query = QString::fromUtf8("окно меню");
    const QList<SearchHit> hits = index.Find(query);
    ASSERT_EQ(hits.size(), 1);
    // 60 filler words on each side force the snippet to be cut at both ends, which shows as a
    // leading and a trailing ellipsis.
    const QString line = MarkedLine(SearchIndex::Context(hits[0], QueryWords(query), body), "[", "]");
    EXPECT_TRUE(line.startsWith(QString::fromUtf8("…слово"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QString::fromUtf8("[Меню] [окна]. хвост"))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QString::fromUtf8("…"))) << line.toStdString();
    EXPECT_LT(line.size(), 200);
}

TEST(SearchIndex, EscapesTheLineButNotTheMarks)
{
    // The mark {4, 4} starts after the four characters "a<b " and spans the four letters of меню.
    // The escape is applied to the text, but "<b>" and "</b>" go in unescaped.
    const SearchContext context{"a<b меню", {{4, 4}}};
    EXPECT_EQ(MarkedLine(context, "<b>", "</b>", [](const QString& s) { return s.toHtmlEscaped(); }),
              QString::fromUtf8("a&lt;b <b>меню</b>"));
}

TEST(SearchIndex, SurvivesItsFileBytesAndRejectsDamagedOnes)
{
    // One source record is given, and its modified value must survive the round trip.
    const SearchIndex index = SearchIndex::Build({Page("a.htm", "Окна", "Окно программы."), Page("b.htm", "Меню", "Меню окна.")},
                                                 {{"a.htm", CourseFiles::Origin::Loose, 10, 1234}});
    const QByteArray bytes = SearchIndexCache::Encode(index);
    const std::optional<SearchIndex> back = SearchIndexCache::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(Found(*back, QString::fromUtf8("окно")), Found(index, QString::fromUtf8("окно")));
    EXPECT_EQ(back->Pages()[1].title, QString::fromUtf8("Меню"));
    ASSERT_EQ(back->Sources().size(), 1);
    EXPECT_EQ(back->Sources()[0].modified, 1234);

    // Every shorter prefix of the encoded bytes must be rejected, and so must each copy with one
    // byte flipped by 0x5A, so the cache notices each such change.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(SearchIndexCache::Decode(bytes.left(cut))) << "cut at " << cut;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        QByteArray damaged = bytes;
        damaged[at] = char(damaged[at] ^ 0x5A);
        EXPECT_FALSE(SearchIndexCache::Decode(damaged)) << "byte " << at;
    }
    // Whole but wrong inside (as if written by a faulty program): read without a fault.
    const QByteArray plain = index.ToBytes();
    for (qsizetype at = 0; at < plain.size(); ++at) {
        QByteArray damaged = plain;
        damaged[at] = char(damaged[at] ^ 0x7F);
        // Only bytes that FromBytes accepts are searched, and the search must finish without a
        // fault.
        if (const std::optional<SearchIndex> odd = SearchIndex::FromBytes(damaged))
            odd->Find(QString::fromUtf8("окно меню"));
    }
}
