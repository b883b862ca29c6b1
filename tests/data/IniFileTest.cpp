/*
 * Exercises IniFile, the reader for scene files. Each test builds a file from bytes, from text or
 * from disk, then asks for section and key names, values and their line numbers. Lookups ignore
 * letter case, Cyrillic included, and the first of repeated sections or keys wins. Several tests
 * pin size limits: name lists stop at a 16,384-byte buffer and values at 2,048 bytes, yet sections
 * past the list can still be read.
 */
#include "IniFile.h"

#include "CodePage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace player;

namespace {

// Scene files are Windows-1251: tests write their text in it.
IniFile FromText(const QString& text)
{
    return IniFile::FromBytes(CodePage::ToAnsi(text));
}

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

TEST(IniFile, ValueIsTrimmedTextAfterFirstEqualsWithoutEnclosingQuotes)
{
    struct Case {
        QByteArray line;
        QByteArray expected;
    };
    // Quotes are removed only when the first and last characters are the same quote and there are
    // at least two characters, so "\"" and "\"mixed'" stay whole, while "\"a\" and \"b\"" loses
    // just its outer pair. A line that is a comment, has no '=' or has an empty name reads as the
    // default.
    const std::vector<Case> cases = {
        {"key=value", "value"},
        {"  key  =  value  ", "value"},
        {"\tkey\t=\tvalue\t", "value"},
        {"key=a = b", "a = b"},
        {"key=value ; not a comment", "value ; not a comment"},
        {"key=", ""},
        {"KEY=upper", "upper"},
        {"key=\"double\"", "double"},
        {"key='single'", "single"},
        {"key=  \" keeps inner blanks \"  ", " keeps inner blanks "},
        {"key=\"\"", ""},
        {"key=\"", "\""},
        {"key=\"mixed'", "\"mixed'"},
        {"key=\"a\" and \"b\"", "a\" and \"b"},
        {"key=''inner''", "'inner'"},
        {"key=\xA0nbsp\xA0", "\xA0nbsp\xA0"},  // only spaces and tabs are blanks
        {QByteArray("key=a\x00z", 7), QByteArray("a\x00z", 3)},
        {"; key=comment", "<default>"},
        {"   ;key=comment", "<default>"},
        {"key", "<default>"},
        {"key value", "<default>"},
        {"= value", "<default>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // Putting the tested line between a header and a following key checks that it neither
        // breaks the section nor swallows the next line: other must read "1" in every case.
        const IniFile ini = IniFile::FromBytes("[s]\r\n" + c.line + "\r\nother=1\r\n");
        // The expected bytes pass through FromAnsi, so byte cases such as \xA0 are compared as the
        // same Windows-1251 characters the reader returns.
        EXPECT_EQ(ini.ReadString("s", "key", "<default>"), CodePage::FromAnsi(c.expected));
        EXPECT_EQ(ini.ReadString("s", "other"), "1");
    }
}

TEST(IniFile, AcceptsEveryLineEnd)
{
    // The last line end, "\n\r\n\r", also puts blank lines between entries. "  b = 2" ends the
    // text without any line end, so the final line must be read without one.
    for (const char* end : {"\r\n", "\n", "\r", "\n\r\n\r"}) {
        SCOPED_TRACE(QByteArray(end).toHex().toStdString());
        const QByteArray text =
            QByteArray("[one]") + end + "a=1" + end + "[two]" + end + "  b = 2";
        const IniFile ini = IniFile::FromBytes(text);
        EXPECT_EQ(ini.SectionNames(), QStringList({"one", "two"}));
        EXPECT_EQ(ini.ReadString("one", "a"), "1");
        EXPECT_EQ(ini.ReadString("two", "b"), "2");
        // Keys belong only to their own section: b under [two] is not found in [one].
        EXPECT_EQ(ini.ReadString("one", "b"), "");
    }
}

TEST(IniFile, SectionHeaderNamesTextUpToLastClosingBracket)
{
    struct Case {
        const char* header;
        const char* name;  // nullptr: the line starts no section
    };
    // Leading blanks are skipped and the name runs to the last ']', so "[a]b]" names "a]b". Inner
    // blanks stay, and an empty or unclosed header starts no section.
    const std::vector<Case> cases = {
        {"[main]", "main"},
        {"  \t[main]  ", "main"},
        {"[main] text after", "main"},
        {"[a]b]", "a]b"},
        {"[ main ]", " main "},
        {"[main", nullptr},
        {"main]", nullptr},
        {"[]", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const IniFile ini = IniFile::FromBytes(QByteArray(c.header) + "\nkey=v\n");
        if (!c.name) {
            EXPECT_TRUE(ini.SectionNames().isEmpty());
            continue;
        }
        EXPECT_EQ(ini.SectionNames(), QStringList({c.name}));
        EXPECT_EQ(ini.ReadString(c.name, "key"), "v");
    }
}

TEST(IniFile, ComparesCyrillicNamesWithoutRegardToCase)
{
    const QString text = U("[Главная Ёлка]\r\nЗаголовок=Самоучитель\r\nType=Form\r\n");
    // The same text is read from Windows-1251, from UTF-8 behind a byte order mark and from plain
    // UTF-8, and every form must give the same names and values.
    for (const IniFile& ini : {FromText(text), IniFile::FromBytes("\xEF\xBB\xBF" + text.toUtf8()),
                               IniFile::FromBytes(text.toUtf8())}) {
        EXPECT_EQ(ini.SectionNames(), QStringList({U("Главная Ёлка")}));
        // Keys keep their own spelling and order in the list even when the section is looked up in
        // another case.
        EXPECT_EQ(ini.KeyNames(U("гЛАВНАЯ ёЛКА")), QStringList({U("Заголовок"), "Type"}));
        EXPECT_EQ(ini.ReadString(U("ГЛАВНАЯ ЁЛКА"), U("заГОЛОВОК")), U("Самоучитель"));
        EXPECT_EQ(ini.ReadString(U("главная ёлка"), "TYPE"), "Form");
        EXPECT_TRUE(ini.SectionExists(U("главная ёлка")));
    }
}

TEST(IniFile, FirstOfRepeatedSectionOrKeyIsRead)
{
    const IniFile ini = FromText(
        "[obj]\n"
        "type=button\n"
        "Caption=first\n"
        "caption=second\n"
        "[other]\n"
        "x=1\n"
        "[OBJ]\n"
        "caption=third\n"
        "extra=1\n");
    EXPECT_EQ(ini.SectionNames(), QStringList({"obj", "other", "OBJ"}));
    // Only the first [obj] supplies keys, so extra from [OBJ] is not found, yet both Caption and
    // caption are listed. SectionNames keeps all three headers.
    EXPECT_EQ(ini.KeyNames("Obj"), QStringList({"type", "Caption", "caption"}));
    EXPECT_EQ(ini.ReadString("obj", "CAPTION"), "first");
    EXPECT_EQ(ini.ReadString("obj", "extra", "none"), "none");
}

TEST(IniFile, LinesOfTheSectionsAndKeysThatAreRead)
{
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        // Lines are counted from 1 at "; comment", the blank line counts as 4, and 0 means not
        // found. KeyLine("b", "x") gives 6 because X=2 comes before x=3, and this must hold for
        // each of the line ends.
        const QString text = QStringList{"; comment", "[A]", "x=1", "", "[b]", "X=2", "x=3", "[a]", "y=4"}.join(lineEnd);
        const IniFile ini = FromText(text);
        SCOPED_TRACE(QByteArray(lineEnd).toHex().toStdString());
        EXPECT_EQ(ini.SectionLine("a"), 2);
        EXPECT_EQ(ini.SectionLine("B"), 5);
        EXPECT_EQ(ini.SectionLine("c"), 0);
        EXPECT_EQ(ini.KeyLine("a", "X"), 3);
        EXPECT_EQ(ini.KeyLine("b", "x"), 6);
        EXPECT_EQ(ini.KeyLine("a", "y"), 0);  // under the second [a], which is not read
        EXPECT_EQ(ini.KeyLine("c", "x"), 0);
    }
}

TEST(IniFile, KeysOutsideNamedSectionsAreNotSeen)
{
    // Both a=1, before any header, and b=2, under "[]", sit outside any named section, so neither
    // can be reached, not even through the empty name.
    const IniFile ini = FromText("a=1\n[]\nb=2\n[s]\nc=3\n");
    EXPECT_EQ(ini.SectionNames(), QStringList({"s"}));
    EXPECT_EQ(ini.KeyNames("s"), QStringList({"c"}));
    EXPECT_TRUE(ini.KeyNames("").isEmpty());
    EXPECT_FALSE(ini.SectionExists(""));
    EXPECT_EQ(ini.ReadString("", "a", "none"), "none");
    EXPECT_EQ(ini.ReadString("", "b", "none"), "none");
}

TEST(IniFile, MissingSectionOrKeyReadsAsDefault)
{
    const IniFile ini = FromText("[empty]\n[s]\nblank=\n");
    EXPECT_TRUE(ini.SectionExists("EMPTY"));
    EXPECT_TRUE(ini.KeyNames("empty").isEmpty());
    EXPECT_FALSE(ini.SectionExists("missing"));
    EXPECT_TRUE(ini.KeyNames("missing").isEmpty());
    EXPECT_EQ(ini.ReadString("missing", "blank", "d"), "d");
    EXPECT_EQ(ini.ReadString("s", "absent", "d"), "d");
    EXPECT_EQ(ini.ReadString("s", "absent"), "");
    // A key written with an empty value exists, so it reads as "" rather than as the default.
    EXPECT_EQ(ini.ReadString("s", "blank", "d"), "");
}

// The list buffer holds 16,384 bytes. 163 names of 99 Cyrillic letters (one byte each in
// Windows-1251) take 16,300 of them with their zero bytes, leaving 82 for the text of the next
// name before the last two zeros.
TEST(IniFile, NameListsStopAtTheBufferEnd)
{
    QStringList filler;
    // Each filler name is 95 copies of one Cyrillic letter followed by a four-digit index (7
    // becomes "0007"), so all 163 names are 99 characters long and distinct.
    for (int i = 0; i < 163; ++i)
        filler.append(QString(95, QChar(0x0416)) + QString::number(i).rightJustified(4, u'0'));

    const auto sectionsOf = [](const QStringList& names) {
        return FromText("[" + names.join("]\n[") + "]\n").SectionNames();
    };
    const auto keysOf = [](const QStringList& names) {
        return FromText("[s]\n" + names.join("=1\n") + "=1\n").KeyNames("s");
    };

    struct Case {
        int tailLength;
        QStringList listedAfterFiller;
    };
    const QString tail80(80, u'T'), tail81(81, u'T'), tail82(82, u'T'), tail83(83, u'T');
    const std::vector<Case> cases = {
        {80, {tail80, "z"}},  // one byte of room left: "zz" is cut to "z"
        {81, {tail81}},       // no room left for "zz"
        {82, {tail82}},       // fills the room exactly
        {83, {tail82}},       // cut to the room
    };
    // The same cases run for section names and for key names, so both lists must be cut by the
    // same buffer.
    for (const auto& listOf : std::vector<std::function<QStringList(const QStringList&)>>{sectionsOf, keysOf}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tailLength);
            const QStringList listed = listOf(filler + QStringList{QString(c.tailLength, u'T'), "zz", "after"});
            // Stopping here keeps first() and sliced() from reading past a shorter list.
            ASSERT_GE(listed.size(), 163);
            EXPECT_EQ(listed.first(163), filler);
            EXPECT_EQ(listed.sliced(163), c.listedAfterFiller);
        }
    }
}

TEST(IniFile, ListedSectionsLeaveOutANameCutAtTheBufferEnd)
{
    QStringList filler;
    for (int i = 0; i < 163; ++i)
        filler.append(QString(95, QChar(0x0416)) + QString::number(i).rightJustified(4, u'0'));
    struct Case {
        QStringList after;  // the sections written after the filler
        QStringList wholeAfterFiller;
        bool complete;
    };
    const QString tail80(80, u'T'), tail81(81, u'T'), tail82(82, u'T'), tail83(83, u'T');
    const std::vector<Case> cases = {
        {{"a", "b"}, {"a", "b"}, true},
        {{tail82}, {tail82}, true},                 // fills the room exactly and is the last
        {{tail82, "zz"}, {tail82}, false},          // fills the room exactly, "zz" is not listed
        {{tail80, "zz", "after"}, {tail80}, false}, // "zz" is cut to "z"
        {{tail81, "zz"}, {tail81}, false},
        {{tail83}, {}, false},                      // cut to the room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after.join(',').toStdString());
        const IniFile ini = FromText("[" + (filler + c.after).join("]\n[") + "]\n");
        // whole holds only the names that fit entirely. complete is true only when nothing was cut
        // or left out, so tail82 as the very last name still counts as complete.
        const IniFile::SectionList listed = ini.ListedSections();
        EXPECT_EQ(listed.whole, filler + c.wholeAfterFiller);
        EXPECT_EQ(listed.complete, c.complete);
    }
}

TEST(IniFile, SectionsBeyondTheNameListCanStillBeRead)
{
    QString text;
    // Names run from section0000 to section2999. Each takes 12 bytes with its zero, 36,000 in all,
    // far beyond the name list, yet ReadString still finds the last one.
    for (int i = 0; i < 3000; ++i)
        text += QString("[section%1]\nkey=%1\n").arg(i, 4, 10, QChar(u'0'));
    const IniFile ini = FromText(text);
    EXPECT_LT(ini.SectionNames().size(), 3000);
    EXPECT_EQ(ini.ReadString("section2999", "key"), "2999");
}

// A value is read into 2,048 bytes, its terminating zero included.
TEST(IniFile, ValueIsCutAfter2047Characters)
{
    const QChar zhe(0x0436);
    struct Case {
        QString written;
        QString read;
    };
    // The padded and quoted cases show that blanks and quotes are removed before the value is cut
    // to 2,047 characters. 4 << 20 writes 4,194,304 characters.
    const std::vector<Case> cases = {
        {QString(2047, zhe), QString(2047, zhe)},
        {QString(2047, zhe) + "x", QString(2047, zhe)},
        {"  " + QString(2047, zhe) + "  ", QString(2047, zhe)},
        {"\"" + QString(2047, zhe) + "\"", QString(2047, zhe)},
        {"\"" + QString(2047, zhe) + "x\"", QString(2047, zhe)},
        {QString(4 << 20, zhe), QString(2047, zhe)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.size());
        EXPECT_EQ(FromText("[s]\nkey=" + c.written + "\n").ReadString("s", "key"), c.read);
    }
}

TEST(IniFile, IgnoresJunkLines)
{
    // The byte count is given because the text holds zero bytes. Lines of control bytes, of zeros,
    // a lone tab, or a '[' after another byte start nothing, and the key after them still reads.
    const QByteArray bytes("[s]\n\x01\x02\xFF\n\0\0\0\n\t\nkey=v\n\x9B[\n", 23);
    const IniFile ini = IniFile::FromBytes(bytes);
    EXPECT_EQ(ini.SectionNames(), QStringList({"s"}));
    EXPECT_EQ(ini.KeyNames("s"), QStringList({"key"}));
    EXPECT_EQ(ini.ReadString("s", "key"), "v");
}

TEST(IniFile, ReadsFileAndTreatsUnreadableFileAsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("struct.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CodePage::ToAnsi(U("[форма]\r\ncaption=Самоучитель\r\n")));
    file.close();

    EXPECT_EQ(IniFile::FromFile(path).ReadString(U("Форма"), "caption"), U("Самоучитель"));
    EXPECT_TRUE(IniFile::FromFile(dir.filePath("missing.txt")).SectionNames().isEmpty());
}
