#include "TextOutlines.h"

#include "CharacterLibrary.h"

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextDocumentFragment>
#include <QTextLayout>

namespace swf {

namespace {

constexpr double kGutter = 40;   // twips between a field's box and its text

QPainterPath glyphAt(const FontDefinition& font, int index, double x, double y, double height)
{
    if (index < 0 || std::size_t(index) >= font.glyphs.size())
        return QPainterPath();
    const double scale = height / font.emSize;
    return QTransform(scale, 0, 0, scale, x, y).map(font.glyphs[std::size_t(index)]);
}

QString deviceFamily(const QString& name)
{
    if (name == QLatin1String("_serif") || name == QLatin1String("Times New Roman"))
        return QStringLiteral("DejaVu Serif");
    if (name == QLatin1String("_typewriter") || name == QLatin1String("Courier New"))
        return QStringLiteral("DejaVu Sans Mono");
    return QStringLiteral("DejaVu Sans");
}

struct TextBox {
    double left, top, width;
    Qt::Alignment align;
    bool wrap;
};

TextBox boxOf(const EditTextDefinition& field)
{
    using Align = EditTextDefinition::Align;
    const Qt::Alignment align = field.align == Align::Right    ? Qt::AlignRight
                                : field.align == Align::Center ? Qt::AlignHCenter
                                : field.align == Align::Justify ? Qt::AlignJustify
                                                                : Qt::AlignLeft;
    const double left = field.bounds.xMin + kGutter + field.leftMargin;
    const double width = std::max(0.0, field.bounds.xMax - kGutter - field.rightMargin - left);
    return {left, field.bounds.yMin + kGutter, width, align, field.wordWrap};
}

// Device fonts are laid out by Qt at one twip a pixel, so their outlines come out in twips.
QPainterPath deviceText(const QString& text, const QString& fontName, const EditTextDefinition& field,
                        const TextBox& box, bool bold, bool italic)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QPainterPath();   // no font database without a GUI application
    QFont font(deviceFamily(fontName));
    font.setPixelSize(std::clamp(int(field.height), 1, 20000));
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    QTextLayout layout(text, font);
    QTextOption option(box.align);
    option.setWrapMode(box.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = box.top;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width);
        line.setPosition(QPointF(box.left, y));
        y += line.height() + field.leading;
    }
    layout.endLayout();
    QPainterPath path;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            path.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i]));
    }
    return path;
}

double advanceOf(const FontDefinition& font, int glyph, double scale)
{
    return glyph >= 0 && std::size_t(glyph) < font.advances.size() ? font.advances[std::size_t(glyph)] * scale : 0;
}

// Lines of glyph numbers, broken at the box's width between words when the field wraps.
std::vector<std::vector<int>> embeddedLines(const FontDefinition& font, const QString& text, const TextBox& box,
                                            double scale)
{
    std::vector<std::vector<int>> lines;
    for (const QString& paragraph : text.split(QChar::LineSeparator)) {
        std::vector<int> line;
        double width = 0;
        std::size_t lastSpace = 0;
        for (const QChar c : paragraph) {
            const int glyph = font.glyphOfCode.value(c.unicode(), -1);
            width += advanceOf(font, glyph, scale);
            line.push_back(glyph);
            if (c == QLatin1Char(' '))
                lastSpace = line.size();
            if (box.wrap && width > box.width && lastSpace > 0 && lastSpace < line.size()) {
                lines.emplace_back(line.begin(), line.begin() + qsizetype(lastSpace));
                line.erase(line.begin(), line.begin() + qsizetype(lastSpace));
                width = 0;
                for (int g : line)
                    width += advanceOf(font, g, scale);
                lastSpace = 0;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

QPainterPath embeddedText(const FontDefinition& font, const QString& text, const EditTextDefinition& field,
                          const TextBox& box)
{
    const double scale = field.height / font.emSize;
    QPainterPath path;
    double baseline = box.top + font.ascent * scale;
    for (const std::vector<int>& line : embeddedLines(font, text, box, scale)) {
        double width = 0;
        for (int glyph : line)
            width += advanceOf(font, glyph, scale);
        double x = box.left;
        if (box.align & Qt::AlignRight)
            x += box.width - width;
        else if (box.align & Qt::AlignHCenter)
            x += (box.width - width) / 2;
        for (int glyph : line) {
            path.addPath(glyphAt(font, glyph, x, baseline, field.height));
            x += advanceOf(font, glyph, scale);
        }
        baseline += (font.ascent + font.descent) * scale + field.leading;
    }
    return path;
}

QString shownText(const EditTextDefinition& field, const QString& text)
{
    QString shown = field.html ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    if (field.password)
        shown.fill(QLatin1Char('*'));
    return shown;
}

} // namespace

std::vector<ColoredPath> staticTextOutlines(const StaticText& text, CharacterLibrary& library)
{
    std::vector<ColoredPath> outlines;
    for (const TextRun& run : text.runs) {
        const FontDefinition* font = library.font(run.fontId);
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

std::vector<ColoredPath> editTextOutlines(const EditTextDefinition& field, const QString& text,
                                          CharacterLibrary& library)
{
    std::vector<ColoredPath> outlines;
    const QString shown = shownText(field, text);
    const TextBox box = boxOf(field);
    const FontDefinition* font = library.font(field.fontId);
    if (font && font->hasGlyphs() && field.useOutlines)
        outlines.push_back({embeddedText(*font, shown, field, box), field.color});
    else
        outlines.push_back({deviceText(shown, font ? font->name : QString(), field, box, font && font->bold,
                                       font && font->italic),
                            field.color});
    return outlines;
}

} // namespace swf
