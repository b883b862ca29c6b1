#include "TextLayout.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

constexpr double kTwips = 20;
constexpr double kBulletIndent = 36 * kTwips;   // the text of a bulleted paragraph starts this far right
constexpr double kDefaultTabStop = 36 * kTwips;
// Text beyond this many characters is not laid out: no field shows that much.
constexpr qsizetype kMaxLaidOut = 1 << 20;

double twipsOf(const std::optional<double>& points)
{
    return points.value_or(0) * kTwips;
}

bool breaksAfter(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('-');
}

double nextTabStop(double x, const CharFormat& format)
{
    for (double stop : format.tabStops.value_or(std::vector<double>())) {
        if (stop * kTwips > x)
            return stop * kTwips;
    }
    return (std::floor(x / kDefaultTabStop) + 1) * kDefaultTabStop;
}

} // namespace

TextLayout::TextLayout(const RichText& text, const Options& options, const FontOf& fontOf)
    : m_alignedLinesKeepSpaces(options.alignedLinesKeepSpaces)
{
    const qsizetype size = std::min(text.size(), kMaxLaidOut);
    // Each "\r" ends a paragraph; the text after the last one is a paragraph when there is any,
    // or when the text is empty (an empty field has one line).
    qsizetype begin = 0;
    do {
        qsizetype end = text.text().indexOf(QLatin1Char('\r'), begin);
        end = end < 0 || end > size ? size : end;
        layParagraph(text, begin, end, options, fontOf);
        begin = end + 1;
    } while (begin < size);
}

int TextLayout::fontFor(const CharFormat& format, const FontOf& fontOf)
{
    for (std::size_t i = 0; i < m_formats.size(); ++i) {
        if (m_formats[i] == &format)
            return int(i);
    }
    m_formats.push_back(&format);
    m_formatOfFont.push_back(format);
    m_fonts.push_back(fontOf(format));
    return int(m_fonts.size() - 1);
}

void TextLayout::layParagraph(const RichText& text, qsizetype begin, qsizetype end, const Options& options, const FontOf& fontOf)
{
    const CharFormat& paragraph = begin < text.size() ? text.formatAt(begin) : options.emptyFormat;
    const double blockLeft = twipsOf(paragraph.leftMargin) + twipsOf(paragraph.blockIndent)
                             + (paragraph.bullet.value_or(false) ? kBulletIndent : 0);
    const double available = options.width - blockLeft - twipsOf(paragraph.rightMargin);
    Line line;
    line.begin = begin;
    line.left = blockLeft + twipsOf(paragraph.indent);
    double x = 0;
    std::size_t breakAt = 0;   // placed characters before the last place the line may break
    for (qsizetype i = begin; i < end; ++i) {
        const CharFormat& format = text.formatAt(i);
        const int font = fontFor(format, fontOf);
        const QChar c = options.password ? QLatin1Char('*') : text.text().at(i);
        const double advance = c == QLatin1Char('\t') ? nextTabStop(line.left + x, format) - line.left - x
                                                      : m_fonts[std::size_t(font)].advance(c) + twipsOf(format.letterSpacing);
        // A space may run past the edge of a left-aligned line, not of an aligned one.
        const bool hangs = c == QLatin1Char(' ') && paragraph.align.value_or(CharFormat::Align::Left) == CharFormat::Align::Left;
        const bool overflows = options.wordWrap && x + advance > available - (line.left - blockLeft) && !line.placed.empty() && !hangs;
        if (overflows) {
            const std::size_t keep = breakAt > 0 ? breakAt : line.placed.size();
            std::vector<Placed> rest(line.placed.begin() + qsizetype(keep), line.placed.end());
            line.placed.resize(keep);
            line.end = rest.empty() ? i : rest.front().index;
            finishLine(line, paragraph, available);
            line = Line();
            line.begin = rest.empty() ? i : rest.front().index;
            line.left = blockLeft;
            const double shift = rest.empty() ? 0 : rest.front().x;
            for (Placed& placed : rest)
                placed.x -= shift;
            x = rest.empty() ? 0 : x - shift;
            line.placed = std::move(rest);
            breakAt = 0;
        }
        line.placed.push_back({i, c, x, font});
        x += advance;
        line.width = x;
        if (breaksAfter(c))
            breakAt = line.placed.size();
    }
    line.end = end;
    if (line.placed.empty())
        fontFor(paragraph, fontOf);   // an empty line is as high as its format's font
    finishLine(line, paragraph, available);
}

void TextLayout::finishLine(Line& line, const CharFormat& paragraph, double available)
{
    double ascent = 0, descent = 0;
    std::vector<int> used;
    for (const Placed& placed : line.placed)
        used.push_back(placed.font);
    if (used.empty())
        used.push_back(int(m_fonts.size()) - 1);
    for (int font : used) {
        ascent = std::max(ascent, m_fonts[std::size_t(font)].ascent());
        descent = std::max(descent, m_fonts[std::size_t(font)].descent());
    }
    const CharFormat::Align align = paragraph.align.value_or(CharFormat::Align::Left);
    // Trailing spaces count in a left-aligned line's width, not in an aligned one's.
    const bool keepsSpaces = align == CharFormat::Align::Left || m_alignedLinesKeepSpaces;
    double width = 0;
    for (const Placed& placed : line.placed) {
        if (keepsSpaces || placed.character != QLatin1Char(' '))
            width = std::max(width, placed.x + m_fonts[std::size_t(placed.font)].advance(placed.character));
    }
    line.width = width;
    const double room = available - (line.left - twipsOf(paragraph.leftMargin) - twipsOf(paragraph.blockIndent)) - width;
    line.start = line.left;
    if (align == CharFormat::Align::Right)
        line.left += std::max(0.0, room);
    else if (align == CharFormat::Align::Center)
        line.left += std::max(0.0, room / 2);
    line.ascent = ascent;
    line.descent = descent;
    line.leading = twipsOf(paragraph.leading);
    line.top = m_y;
    m_y += ascent + descent + line.leading;
    m_lines.push_back(std::move(line));
}

double TextLayout::textWidth() const
{
    double widest = 0;
    for (const Line& line : m_lines) {
        if (!line.placed.empty())
            widest = std::max(widest, line.width);
    }
    return widest;
}

// Leading goes between lines; a single line counts its own. A lone empty line has no height.
double TextLayout::textHeight() const
{
    if (m_lines.empty() || (m_lines.size() == 1 && m_lines.front().placed.empty()))
        return 0;
    return m_lines.back().bottom() + (m_lines.size() == 1 ? m_lines.front().leading : 0);
}

} // namespace swf
