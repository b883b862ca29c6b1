/*
 * Measures and outlines the characters of one font at one size, in twips. An embedded font scales
 * its definition's em-square values by size/emSize and floors them. A device font is a QRawFont
 * sized at one pixel per twip, and its metrics are rounded to multiples of 20 twips. An invalid
 * device font falls back to fixed fractions of the size and to empty outlines.
 */
#include "TextFont.h"

#include <QTransform>
#include <cmath>

namespace swf {

namespace {

// Device fonts rise, fall and advance whole pixels.
double wholePixels(double twips)
{
    // For example, 27 twips gives round(1.35) = 1 pixel, which is 20 twips.
    return std::round(twips / 20) * 20;
}

} // namespace

TextFont::TextFont(std::shared_ptr<const FontDefinition> embedded, double size)
    : m_embedded(std::move(embedded)), m_size(size)
{
}

TextFont::TextFont(const QRawFont& device, double size) : m_device(device), m_size(size)
{
    // Sizes below one twip still get a pixel size of 1.
    if (m_device.isValid())
        m_device.setPixelSize(std::max(1.0, size));
}

// An embedded font rises and falls whole twips, as its advances are.
double TextFont::ascent() const
{
    if (m_embedded)
        return std::floor(m_embedded->ascent * m_size / m_embedded->emSize);
    return m_device.isValid() ? wholePixels(m_device.ascent()) : m_size * 0.9;
}

double TextFont::descent() const
{
    if (m_embedded)
        return std::floor(m_embedded->descent * m_size / m_embedded->emSize);
    return m_device.isValid() ? wholePixels(m_device.descent()) : m_size * 0.2;
}

// Advances are whole twips, as the player lays text out.
double TextFont::advance(QChar c) const
{
    if (m_embedded) {
        const int glyph = m_embedded->glyphOfCode.value(c.unicode(), -1);
        const bool known = glyph >= 0 && std::size_t(glyph) < m_embedded->advances.size();
        // A code with no glyph, or with a glyph past the advance table, advances 0.
        return known ? std::floor(m_embedded->advances[std::size_t(glyph)] * m_size / m_embedded->emSize) : 0;
    }
    if (!m_device.isValid())
        return m_size / 2;
    const QList<quint32> glyphs = m_device.glyphIndexesForString(QString(c));
    if (glyphs.isEmpty())
        return 0;
    const QList<QPointF> advances = m_device.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    return advances.isEmpty() ? 0 : wholePixels(advances.first().x());
}

QPainterPath TextFont::outline(QChar c, QPointF origin) const
{
    if (m_embedded) {
        const int glyph = m_embedded->glyphOfCode.value(c.unicode(), -1);
        if (glyph < 0 || std::size_t(glyph) >= m_embedded->glyphs.size())
            return QPainterPath();
        const double scale = m_size / m_embedded->emSize;
        // The glyph is scaled from em units to the size, then moved to the origin.
        return QTransform(scale, 0, 0, scale, origin.x(), origin.y()).map(m_embedded->glyphs[std::size_t(glyph)]);
    }
    if (!m_device.isValid())
        return QPainterPath();
    const QList<quint32> glyphs = m_device.glyphIndexesForString(QString(c));
    return glyphs.isEmpty() ? QPainterPath() : m_device.pathForGlyph(glyphs.first()).translated(origin);
}

} // namespace swf
