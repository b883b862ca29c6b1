/*
 * Turns text into filled outlines grouped by colour. For static text, each run's glyphs are placed
 * from the run's position by their advances and scaled from the font's em square to the run
 * height, one path per run. For laid-out field text, each placed character's outline is asked of
 * its TextFont at its pen position on the line's baseline, and all outlines of one colour are
 * merged into one path.
 */
#include "TextOutlines.h"

#include "CharacterLibrary.h"

#include <map>

namespace swf {

namespace {

QPainterPath glyphAt(const FontDefinition& font, int index, double x, double y, double height)
{
    // A glyph index outside the font gives an empty path.
    if (index < 0 || std::size_t(index) >= font.glyphs.size())
        return QPainterPath();
    // For example, a height of 240 twips in a 1024-unit em gives a scale of about 0.234.
    const double scale = height / font.emSize;
    return QTransform(scale, 0, 0, scale, x, y).map(font.glyphs[std::size_t(index)]);
}

} // namespace

std::vector<ColoredPath> staticTextOutlines(const StaticText& text, CharacterLibrary& library)
{
    std::vector<ColoredPath> outlines;
    for (const TextRun& run : text.runs) {
        const FontDefinition* font = library.font(run.fontId);
        // Runs whose font is not in the library draw nothing.
        if (!font)
            continue;
        QPainterPath path;
        double x = run.x;
        for (const TextRun::Glyph& glyph : run.glyphs) {
            path.addPath(glyphAt(*font, glyph.index, x, run.y, run.height));
            x += glyph.advance;
        }
        outlines.push_back({path, run.color});
    }
    return outlines;
}

std::vector<ColoredPath> layoutOutlines(const TextLayout& layout, QPointF origin)
{
    // An ordered map lists the colours in ascending value, so the output order is fixed.
    std::map<quint32, QPainterPath> byColor;
    for (const TextLayout::Line& line : layout.lines()) {
        const double baseline = origin.y() + line.top + line.ascent;
        for (const TextLayout::Placed& placed : line.placed) {
            const TextFont& font = layout.fonts()[std::size_t(placed.font)];
            // The colour comes from the format the font was made for, since fonts and formats
            // share indices; an unset colour is 0.
            const quint32 color = layout.formats()[std::size_t(placed.font)].color.value_or(0);
            byColor[color].addPath(font.outline(placed.character, QPointF(origin.x() + line.left + placed.x, baseline)));
        }
    }
    std::vector<ColoredPath> outlines;
    for (const auto& [color, path] : byColor)
        outlines.push_back({path, QColor::fromRgb(QRgb(color))});
    return outlines;
}

} // namespace swf
