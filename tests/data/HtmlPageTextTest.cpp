/*
 * Checks that ReadPageText turns raw HTML into what a reader sees: the title, the body text with
 * tags, scripts, styles and comments dropped, and the link targets. Each case compares both text
 * fields and tags any failure with its input.
 */
#include "HtmlPageText.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace player;

TEST(HtmlPageText, ReadPageTextKeepsWhatAReaderSees)
{
    struct Case {
        const char* html;
        const char* title;
        const char* body;
    };
    // Named, decimal and hex entities decode, so &#1105; and &#x451; both give ё and &nbsp;
    // becomes a space, while an unknown entity or a bare & stays as written.
    const Case cases[] = {
        {"<html><head><title> Окна </title><style>p{color:red}</style></head><body><p>Один</p><p>два</p></body>",
         "Окна", "Один два"},
        {"<p>сло<b>во</b></p>", "", "слово"},  // inline tags do not split words
        {"a<br>b<td>c</td>d", "", "a b c d"},
        {"<script>var a = '<p>нет</p>';</script>да", "", "да"},
        {"до<!-- <p>скрыто</p> -->после", "", "допосле"},
        {"&laquo;Ёж&raquo;&nbsp;&amp;&#1105;&#x451; &bogus; &", "", "«Ёж» &ёё &bogus; &"},
        {"<a title=\"a>b\" href=x.htm>ссылка</a>", "", "ссылка"},
        {"текст <p class=\"cut", "", "текст"},  // a page cut off inside a tag
        {"<div>  много \n\t пробелов  </div>", "", "много пробелов"},
    };
    for (const Case& c : cases) {
        const PageText page = ReadPageText(QString::fromUtf8(c.html));
        EXPECT_EQ(page.title, QString::fromUtf8(c.title)) << c.html;
        EXPECT_EQ(page.body, QString::fromUtf8(c.body)) << c.html;
    }
}

TEST(HtmlPageText, ReadPageTextListsLinkTargetsInOrder)
{
    const PageText page = ReadPageText(
        "<a href=\"a.htm#x\">1</a><A HREF='b.htm'>2</A><a name=top>3</a><area href=c.htm><a href=\"$nil\">4</a>");
    // Targets come from href on both a and area tags, in any letter case or quoting. An a without
    // href adds nothing, and targets such as "$nil" are kept as written.
    EXPECT_EQ(page.links, QStringList({"a.htm#x", "b.htm", "c.htm", "$nil"}));
}
