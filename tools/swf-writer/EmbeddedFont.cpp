#include "EmbeddedFont.h"

#include "BitWriter.h"
#include "TagEncoding.h"
#include "VectorShape.h"

#include <QFont>
#include <QFontDatabase>
#include <cmath>

namespace swfwriter {

namespace {

enum FontFlag : char { kWideCodes = 0x04, kWideOffsets = 0x08, kHasLayout = char(0x80) };

quint32 glyphIndex(const QRawFont& font, QChar c)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(c));
    return glyphs.isEmpty() ? 0 : glyphs.front();
}

} // namespace

QRawFont EmbeddedFont::rawFont() const
{
    return QRawFont::fromFont(QFont(family), QFontDatabase::Any);
}

double EmbeddedFont::advance(QChar c, int height) const
{
    QRawFont font = rawFont();
    font.setPixelSize(kEmSize);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{glyphIndex(font, c)});
    return advances.isEmpty() ? 0 : advances.front().x() * height * kTwipsPerPixel / kEmSize;
}

QByteArray EmbeddedFont::body(int id) const
{
    QRawFont font = rawFont();
    font.setPixelSize(kEmSize);
    QList<QByteArray> shapes;
    QByteArray advances;
    for (const QChar c : characters) {
        const quint32 glyph = glyphIndex(font, c);
        shapes << VectorShape::records(font.pathForGlyph(glyph), 1);
        const QList<QPointF> advance = font.advancesForGlyphIndexes(QList<quint32>{glyph});
        advances += u16(int(std::lround(advance.isEmpty() ? 0 : advance.front().x())));
    }
    const quint32 tableSize = quint32(shapes.size() + 1) * 4;
    QByteArray offsets, glyphs;
    for (const QByteArray& shape : shapes) {
        offsets += u32(tableSize + quint32(glyphs.size()));
        glyphs += shape;
    }
    offsets += u32(tableSize + quint32(glyphs.size()));   // where the code table starts
    QByteArray codes;
    for (const QChar c : characters)
        codes += u16(c.unicode());
    const QByteArray name = family.toUtf8();
    BitWriter emptyRect;
    emptyRect.rect(QRect());
    QByteArray bounds;
    for (qsizetype i = 0; i < characters.size(); ++i)
        bounds += emptyRect.bytes();
    return u16(id) + char(kHasLayout | kWideOffsets | kWideCodes) + char(1) + char(name.size()) + name
           + u16(int(characters.size())) + offsets + glyphs + codes + u16(int(font.ascent())) + u16(int(font.descent()))
           + u16(int(font.leading())) + advances + bounds + u16(0);
}

} // namespace swfwriter
