/*
 * Tests CodePage conversion between QString and single-byte Windows-1251 text. ToAnsi replaces
 * characters outside the code page with '?', ToAnsiExact refuses them, and DecodeText reads UTF-8
 * or Windows-1251 depending on the whole input.
 */
#include "CodePage.h"

#include <gtest/gtest.h>

using namespace player;

TEST(CodePage, RoundTripsCyrillicAndAscii)
{
    const QString text = QString::fromUtf8("Самоучитель ёЁ №1 abc");
    const QByteArray ansi = CodePage::ToAnsi(text);
    // One byte for every character, № and ё included.
    EXPECT_EQ(ansi.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(ansi[0]), 0xD1);  // "С"
    EXPECT_EQ(CodePage::FromAnsi(ansi), text);
}

TEST(CodePage, ExactEncodingRefusesCharactersOutsideTheCodePage)
{
    EXPECT_FALSE(CodePage::ToAnsiExact(QString::fromUtf8("日本")).has_value());
    EXPECT_EQ(CodePage::ToAnsi(QString::fromUtf8("a日")), QByteArray("a?"));
}

TEST(CodePage, DecodeTextHonoursUtf8ByteOrderMark)
{
    // The same letter comes out whether it is given as UTF-8 after a byte order mark or as one
    // code-page byte.
    EXPECT_EQ(CodePage::DecodeText("\xEF\xBB\xBF\xD0\xAF"), QString::fromUtf8("Я"));
    EXPECT_EQ(CodePage::DecodeText("\xDF"), QString::fromUtf8("Я"));
}

TEST(CodePage, DecodeTextReadsValidUtf8WithoutByteOrderMarkAndAnythingElseAsWindows1251)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    const QString russian = QString::fromUtf8("Урок 1: «Начало» — ёЁ");
    // Input is read as UTF-8 only when all of it is valid UTF-8. A cut-off last character, a stray
    // high byte, or an overlong form makes every byte decode as Windows-1251, so one broken spot
    // changes the whole text. A zero byte does not count as broken.
    const Case cases[] = {
        {"utf-8 without mark", russian.toUtf8(), russian},
        {"windows-1251", CodePage::ToAnsi(russian), russian},
        {"ascii", "type=button\r\n", "type=button\r\n"},
        {"utf-8 cut in the middle of its last character", "ab\xD0", QString::fromUtf8("abР")},
        {"utf-8 followed by a windows-1251 byte", "\xD0\xAF \xDF", QString::fromUtf8("РЇ Я")},
        {"overlong utf-8 encoding", "\xC0\xAF", QString::fromUtf8("АЇ")},
        {"zero byte inside utf-8", QByteArray("\xD0\xAF\0x", 4), QString::fromUtf8("Я") + QChar(0) + 'x'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePage::DecodeText(c.bytes), c.text) << c.name;
}
