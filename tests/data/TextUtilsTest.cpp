/*
 * Checks the string helpers on the behaviour the player relies on: cutting items off a
 * "*"-separated list, picking items by position, resolving Open_File arguments through a chooser
 * callback, filling command templates, shortening captions, and case-insensitive lookups in lists.
 * SplitHead and CutHead change their source argument, so those cases keep a separate copy of each
 * source and then compare what is left against the expected rest.
 */
#include "QtPrinters.h"
#include "TextUtils.h"

#include <climits>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace player;

TEST(TextUtils, SplitHeadCutsAtTheFirstSeparator)
{
    struct Case {
        QString source, separator, head, rest;
    };
    const Case cases[] = {
        {"a//b", "//", "a", "b"},
        {"abc", "*", "abc", ""},
        {"*x", "*", "", "x"},
        {"a*b*c", "*", "a", "b*c"},
        {"a*B", "b", "a*B", ""},  // case matters
        {"a*b", "", "a*b", ""},
    };
    // c is taken by value because SplitHead cuts the head out of its argument and cases is const;
    // each case works on its own copy of source.
    for (Case c : cases) {
        EXPECT_EQ(SplitHead(c.source, c.separator), c.head) << c.head.toStdString();
        // After the call, source holds only the text after the first separator. When there is no
        // match, such as "B" against "b" or an empty separator, the whole text becomes the head
        // and nothing is left.
        EXPECT_EQ(c.source, c.rest);
    }
}

TEST(TextUtils, SplitHeadWalksEveryItemIncludingEmptyOnes)
{
    QString source = "a**b";
    QStringList heads;
    // The loop stops once nothing is left. For "a**b" it takes "a" and leaves "*b", then takes ""
    // and leaves "b", then takes "b" and leaves nothing.
    while (!source.isEmpty())
        heads << SplitHead(source, "*");
    EXPECT_EQ(heads, QStringList({"a", "", "b"}));
}

TEST(TextUtils, CutHeadTakesAtMostNCharacters)
{
    struct Case {
        QString source;
        int n;
        QString head, rest;
    };
    // A count at or below zero takes nothing and leaves the source whole. A count past the end
    // takes everything without error.
    const Case cases[] = {
        {"abcdef", 2, "ab", "cdef"},
        {"ab", 2, "ab", ""},
        {"ab", 5, "ab", ""},
        {"ab", 0, "", "ab"},
        {"ab", -1, "", "ab"},
    };
    for (Case c : cases) {
        EXPECT_EQ(CutHead(c.source, c.n), c.head) << c.n;
        EXPECT_EQ(c.source, c.rest);
    }
}

TEST(TextUtils, PickItemCountsFromOne)
{
    EXPECT_EQ(PickItem("a*b*c", 2), "b");
    EXPECT_EQ(PickItem("a*b*c", 3), "c");
    // An empty item between two separators and a position past the last item both come back as "",
    // so callers cannot tell them apart.
    EXPECT_EQ(PickItem("a**c", 2), "");
    EXPECT_EQ(PickItem("a*b", 3), "");
    EXPECT_EQ(PickItem("a*b", 0), "");
    EXPECT_EQ(PickItem("a*b", -1), "");
}

TEST(TextUtils, GetArgKeepsCaseAndAsksForOpenFileArguments)
{
    const QStringList arguments = {"Page.HTM", "Open_File(.TXT)", "open_file"};
    QStringList filters;
    // The chooser records every filter it is asked for, so the test can show which calls reached
    // it and with what filter.
    const FileChooser chooser = [&](const QString& filter) {
        filters << filter;
        return QStringLiteral("/home/u/Chosen.txt");
    };

    EXPECT_EQ(GetArg(arguments, 0, chooser), "Page.HTM");
    EXPECT_EQ(GetArg(arguments, 1, chooser), "/home/u/Chosen.txt");
    EXPECT_EQ(GetArg(arguments, 2, chooser), "/home/u/Chosen.txt");
    // "Open_File(.TXT)" is matched regardless of case, and its extension becomes the lowercase
    // filter "*.txt". A bare "open_file" asks for "*". The plain argument "Page.HTM" never reaches
    // the chooser and keeps its case.
    EXPECT_EQ(filters, QStringList({"*.txt", "*"}));

    EXPECT_EQ(GetArg(arguments, 3, chooser), "");
    EXPECT_EQ(GetArg(arguments, -1, chooser), "");
    // With no chooser, or a chooser that returns an empty string, an Open_File argument yields ""
    // instead of the argument text.
    EXPECT_EQ(GetArg(arguments, 1, {}), "");
    EXPECT_EQ(GetArg(arguments, 1, [](const QString&) { return QString(); }), "");
}

TEST(TextUtils, FillTemplateReplacesOrAppendsTheValue)
{
    struct Case {
        const char* tmpl;
        const char* value;
        bool append;
        const char* expected;
    };
    // Only the exact lowercase item "insert" is replaced, and every copy of it is. With append set
    // and no "insert" item, the value goes after a "*", or into a trailing empty item, as in "go*"
    // → "go*5". An empty template stays empty even when append is set.
    const Case cases[] = {
        {"html_load*page*insert", "x.htm", true, "html_load*page*x.htm"},
        {"a*insert*insert", "v", false, "a*v*v"},
        {"go*", "5", true, "go*5"},
        {"go", "5", true, "go*5"},
        {"go", "5", false, "go"},
        {"go*Insert", "5", false, "go*Insert"},
        {"", "5", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillTemplate(c.tmpl, c.value, c.append), QString(c.expected)) << c.tmpl;
}

TEST(TextUtils, ShortenCaptionCutsAtTheLastSpaceBeforeTheLimit)
{
    struct Case {
        const char* text;
        int n;
        const char* expected;
    };
    // The limit n is exclusive: text of length n or more is cut. With a space before the limit,
    // the text ends at the last such space and gets "..."; otherwise it keeps n−1 characters with
    // no dots. n = 0 means no limit, and n = 1 leaves nothing.
    const Case cases[] = {
        {"one two three", 10, "one two..."},
        {"abcdefghijkl", 5, "abcd"},
        {"abcde", 5, "abcd"},
        {"abcd", 5, "abcd"},
        {"abc", 0, "abc"},
        {"abc", 1, ""},
        {"a bcdef", 4, "a..."},
        {" abcdef", 4, "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenCaption(c.text, c.n), QString(c.expected)) << c.text << " " << c.n;
}

TEST(TextUtils, IndexOfKeyMatchesTheNamePartWithoutRegardToCase)
{
    EXPECT_EQ(IndexOfKey({}, "a"), -1);
    // The key is compared against the text before the first "=" of each line. "a=b=c" therefore
    // has the name "a", and "a=b" never matches it.
    EXPECT_EQ(IndexOfKey({"1.1=a", "1.2=b"}, "1.2"), 1);
    EXPECT_EQ(IndexOfKey({"x=1", QString::fromUtf8("Ключ=2")}, QString::fromUtf8("КЛЮЧ")), 1);
    EXPECT_EQ(IndexOfKey({"a=b=c"}, "a"), 0);
    EXPECT_EQ(IndexOfKey({"a=b=c"}, "a=b"), -1);
    EXPECT_EQ(IndexOfKey({"key", "key=1"}, "key"), 1);  // a line without "=" has no name
}

TEST(TextUtils, FindInListSearchesFromTheStartWithoutRegardToCase)
{
    const QStringList list = {"Alpha", "beta", QString::fromUtf8("Гамма"), "alphabet"};
    // The fourth argument is a progress callback, left empty here. The start index skips earlier
    // entries: from 1, "ALPH" next matches "alphabet" at 3. A start equal to the list size finds
    // nothing.
    EXPECT_EQ(FindInList(list, "ALPH", 0, {}, false), 0);
    EXPECT_EQ(FindInList(list, "ALPH", 1, {}, false), 3);
    EXPECT_EQ(FindInList(list, QString::fromUtf8("АММ"), 0, {}, false), 2);
    EXPECT_EQ(FindInList(list, "bet", 0, {}, false), 1);
    // With the last argument true, the text has to match at the beginning of an entry. "bet"
    // starts "beta", but "pha" starts no entry, even though it appears inside "Alpha".
    EXPECT_EQ(FindInList(list, "bet", 0, {}, true), 1);
    EXPECT_EQ(FindInList(list, "pha", 0, {}, true), -1);
    EXPECT_EQ(FindInList(list, "zzz", 0, {}, false), -1);
    EXPECT_EQ(FindInList(list, "beta", 4, {}, false), -1);
    EXPECT_EQ(FindInList({}, "a", 0, {}, false), -1);
}

TEST(TextUtils, FindInListReportsTheIndexAfterEachEntry)
{
    const QStringList list = {"a", "b", "c", "d"};
    std::vector<int> positions;
    const SearchProgress progress = [&](int index) { positions.push_back(index); };

    // Progress is reported with the index just after each entry checked. Starting at 1 and
    // matching at 2 gives 2 and then 3; a search that finds nothing over four entries gives 1 to
    // 4.
    EXPECT_EQ(FindInList(list, "c", 1, progress, false), 2);
    EXPECT_EQ(positions, (std::vector<int>{2, 3}));

    positions.clear();
    EXPECT_EQ(FindInList(list, "x", 0, progress, false), -1);
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4}));
}

TEST(TextUtils, FoldForSearchIgnoresCaseAndReadsYoAsYe)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Hello WORLD", "hello world"},
        {"Ёлка ЁЖ ёж", "елка еж еж"},
        {"ПРИВЕТ, Мир!", "привет, мир!"},
        {"Straße ÄÖ", "straße äö"},  // one character stays one character
        {"", ""},
    };
    for (const auto& [text, folded] : cases) {
        const QString source = QString::fromUtf8(text);
        EXPECT_EQ(FoldForSearch(source), QString::fromUtf8(folded)) << text;
        // The folded text has the same length as the source, so a position found in the folded
        // text also points into the original.
        EXPECT_EQ(FoldForSearch(source).size(), source.size()) << text;
    }
}

TEST(TextUtils, IsEvenHandlesNegativeNumbers)
{
    EXPECT_TRUE(IsEven(0));
    EXPECT_TRUE(IsEven(-4));
    // INT_MIN is even, which is how negative values are checked at the far end of the range.
    EXPECT_TRUE(IsEven(INT_MIN));
    EXPECT_FALSE(IsEven(7));
    EXPECT_FALSE(IsEven(-3));
}
