#pragma once

#include "RichText.h"
#include "TextFont.h"

#include <functional>
#include <vector>

namespace swf {

// Lines of a text field's text, each character placed, in twips from the field's text origin (its
// box less the 2-pixel gutter). Measuring (textWidth, textHeight, scrolling, autoSize) and
// drawing share it.
class TextLayout {
public:
    struct Options {
        double width = 0;   // twips from the text origin to the right gutter
        bool wordWrap = false;
        bool password = false;
        CharFormat emptyFormat;   // the format of a line without characters
        // Right-aligned and centred lines count their trailing spaces in their width, as
        // left-aligned ones do (movies before version 8).
        bool alignedLinesKeepSpaces = false;
    };
    using FontOf = std::function<TextFont(const CharFormat&)>;

    struct Placed {
        qsizetype index;   // in the text
        QChar character;
        double x;
        int font;   // of fonts()
    };
    struct Line {
        qsizetype begin = 0, end = 0;   // the characters, without the line end
        double top = 0, ascent = 0, descent = 0, leading = 0;
        double left = 0, width = 0;   // where the line starts, and how wide its characters are
        double start = 0;             // where it would start aligned left
        std::vector<Placed> placed;
        double bottom() const { return top + ascent + descent; }
    };

    TextLayout(const RichText& text, const Options& options, const FontOf& fontOf);

    const std::vector<Line>& lines() const { return m_lines; }
    const std::vector<TextFont>& fonts() const { return m_fonts; }
    // The format each font was made for.
    const std::vector<CharFormat>& formats() const { return m_formatOfFont; }
    double textWidth() const;    // of the widest line's characters
    double textHeight() const;   // of every line, leading between them

private:
    void layParagraph(const RichText& text, qsizetype begin, qsizetype end, const Options& options, const FontOf& fontOf);
    int fontFor(const CharFormat& format, const FontOf& fontOf);
    void finishLine(Line& line, const CharFormat& paragraph, double available);

    std::vector<Line> m_lines;
    std::vector<TextFont> m_fonts;
    std::vector<const CharFormat*> m_formats;   // where each font's format was found, while laying out
    std::vector<CharFormat> m_formatOfFont;
    double m_y = 0;
    bool m_alignedLinesKeepSpaces = false;
};

} // namespace swf
