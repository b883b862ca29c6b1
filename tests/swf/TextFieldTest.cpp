#include "swf/RichText.h"
#include "swf/TextHtml.h"
#include "swf/TextLayout.h"

#include <gtest/gtest.h>

namespace {

using swf::CharFormat;
using swf::RichText;

CharFormat base()
{
    CharFormat format = CharFormat::defaults();
    format.font = QStringLiteral("Sans");
    return format;
}

// Every character a fixed 100 twips wide, ascent 200, descent 40.
swf::TextLayout layOut(const RichText& text, double width, bool wrap)
{
    swf::TextLayout::Options options;
    options.width = width;
    options.wordWrap = wrap;
    options.emptyFormat = base();
    return swf::TextLayout(text, options, [](const CharFormat&) { return swf::TextFont(QRawFont(), 200); });
}

} // namespace

// A format applied to part of a text changes only what it sets there; the format of a range keeps
// what all of it shares; replacing text drops the formats of what it replaces.
TEST(SwfRichText, FormatsFollowTheirCharacters)
{
    RichText text;
    text.append(QStringLiteral("abcdef"), base());
    CharFormat bold;
    bold.bold = true;
    text.applyFormat(2, 4, bold);
    EXPECT_FALSE(*text.formatAt(1).bold);
    EXPECT_TRUE(*text.formatAt(2).bold);
    EXPECT_EQ(text.formatAt(3).font, base().font);
    EXPECT_FALSE(text.formatOf(0, 4).bold.has_value());
    EXPECT_EQ(text.formatOf(0, 4).size, 12);
    text.replace(1, 5, QStringLiteral("X"), base());
    EXPECT_EQ(text.text(), QStringLiteral("aXf"));
    EXPECT_EQ(text.spans().size(), 1u);
}

// Many different formats in turn keep the table of formats small.
TEST(SwfRichText, UnusedFormatsAreDropped)
{
    RichText text;
    text.append(QStringLiteral("ab"), base());
    for (int i = 0; i < 10000; ++i) {
        CharFormat color;
        color.color = quint32(i);
        text.applyFormat(0, 2, color);
    }
    EXPECT_EQ(*text.formatAt(1).color, 9999u);
    EXPECT_EQ(text.spans().size(), 1u);
}

// HTML read into formatted text and written back as the player writes it.
TEST(SwfTextHtml, ReadsTagsAndWritesThePlayersForm)
{
    struct Case {
        const char* html;
        const char* text;
        const char* written;
    } const cases[] = {
        {"<p align='center'>a<b>b</b></p><p>c</p>", "ab\rc\r",
         "<P ALIGN=\"CENTER\"><FONT FACE=\"Sans\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" KERNING=\"0\">a<B>b</B></FONT></P>"
         "<P ALIGN=\"LEFT\"><FONT FACE=\"Sans\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" KERNING=\"0\">c</FONT></P>"},
        {"<font color='#ff0000' size='+2'>x&amp;y</font><br>z", "x&y\rz",
         "<P ALIGN=\"LEFT\"><FONT FACE=\"Sans\" SIZE=\"14\" COLOR=\"#FF0000\" LETTERSPACING=\"0\" KERNING=\"0\">x&amp;y</FONT></P>"
         "<P ALIGN=\"LEFT\"><FONT FACE=\"Sans\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" KERNING=\"0\">z</FONT></P>"},
        {"<textformat leading='2'><li>i</li></textformat>", "i\r",
         "<TEXTFORMAT LEADING=\"2\"><LI><FONT FACE=\"Sans\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" KERNING=\"0\">i</FONT></LI></TEXTFORMAT>"},
        {"<p></p>", "\r", "<P ALIGN=\"LEFT\"><FONT FACE=\"Sans\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" KERNING=\"0\"></FONT></P>"},
        {"a < b", "a < b",
         "<P ALIGN=\"LEFT\"><FONT FACE=\"Sans\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" KERNING=\"0\">a &lt; b</FONT></P>"},
    };
    for (const Case& c : cases) {
        RichText text;
        swf::HtmlReading reading;
        reading.base = base();
        swf::readHtml(QString::fromUtf8(c.html), reading, text);
        EXPECT_EQ(text.text(), QString::fromUtf8(c.text)) << c.html;
        EXPECT_EQ(swf::writeHtml(text, base()), QString::fromUtf8(c.written)) << c.html;
    }
}

// A single-line field runs its paragraphs and line breaks together; white space condensed at the
// start of the text goes.
TEST(SwfTextHtml, SingleLineFieldsKeepOneLine)
{
    struct Case {
        const char* html;
        bool condenseWhite;
        const char* text;
    } const cases[] = {
        {"<p>a</p><p>b<br>c</p>", false, "abc"},
        {" <p>a</p>\n <li>b </li>\n", true, "a b "},
        {"a\nb", false, "a\rb"},
    };
    for (const Case& c : cases) {
        RichText text;
        swf::HtmlReading reading;
        reading.base = base();
        reading.multiline = false;
        reading.condenseWhite = c.condenseWhite;
        swf::readHtml(QString::fromUtf8(c.html), reading, text);
        EXPECT_EQ(text.text(), QString::fromUtf8(c.text)) << c.html;
    }
}

// Deeply nested or unclosed tags neither crash nor nest without end.
TEST(SwfTextHtml, DamagedHtmlIsReadSafely)
{
    QString html;
    for (int i = 0; i < 100000; ++i)
        html += QStringLiteral("<b><font size='+1'>");
    html += QStringLiteral("x<p");
    RichText text;
    swf::HtmlReading reading;
    reading.base = base();
    swf::readHtml(html, reading, text);
    EXPECT_EQ(text.text(), QStringLiteral("x<p"));
}

// Wrapping breaks after spaces; a word longer than the line is broken; line ends start lines.
TEST(SwfTextLayout, WrapsAtSpacesAndLineEnds)
{
    RichText text;
    text.append(QStringLiteral("ab cd\refghijkl"), base());
    const swf::TextLayout laid = layOut(text, 450, true);
    ASSERT_EQ(laid.lines().size(), 4u);
    EXPECT_EQ(laid.lines()[0].end, 3);   // "ab " then "cd"
    EXPECT_EQ(laid.lines()[1].begin, 3);
    EXPECT_EQ(laid.lines()[2].end - laid.lines()[2].begin, 4);   // "efgh" of "efghijkl"
    EXPECT_EQ(laid.textHeight(), 4 * (laid.lines()[0].ascent + laid.lines()[0].descent));
    const swf::TextLayout unwrapped = layOut(text, 450, false);
    EXPECT_EQ(unwrapped.lines().size(), 2u);
    EXPECT_EQ(unwrapped.textWidth(), 800);
}

// A line end closing the text opens no empty line, though an empty text keeps its one line; a
// lone empty line has no height.
TEST(SwfTextLayout, ClosingLineEndAddsNoLine)
{
    struct Case {
        const char* text;
        std::size_t lines;
        int heightInLines;
    } const cases[] = {
        {"", 1, 0}, {"\r", 1, 0}, {"ab\r", 1, 1}, {"ab\r\r", 2, 2}, {"ab\rcd", 2, 2},
    };
    for (const Case& c : cases) {
        RichText text;
        text.append(QString::fromUtf8(c.text), base());
        const swf::TextLayout laid = layOut(text, 1000, false);
        EXPECT_EQ(laid.lines().size(), c.lines) << c.text;
        EXPECT_EQ(laid.textHeight(), c.heightInLines * (laid.lines()[0].ascent + laid.lines()[0].descent)) << c.text;
    }
}

// Trailing spaces count in the width of a left-aligned line, and of an aligned one only where the
// movie's version says so.
TEST(SwfTextLayout, AlignedLinesDropTrailingSpacesByVersion)
{
    CharFormat right = base();
    right.align = CharFormat::Align::Right;
    RichText text;
    text.append(QStringLiteral("ab  "), right);
    swf::TextLayout::Options options;
    options.width = 1000;
    const auto font = [](const CharFormat&) { return swf::TextFont(QRawFont(), 200); };
    EXPECT_EQ(swf::TextLayout(text, options, font).textWidth(), 200);
    options.alignedLinesKeepSpaces = true;
    EXPECT_EQ(swf::TextLayout(text, options, font).textWidth(), 400);
}
