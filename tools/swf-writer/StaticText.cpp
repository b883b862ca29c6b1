#include "StaticText.h"

#include "BitWriter.h"
#include "EmbeddedFont.h"
#include "TagEncoding.h"

#include <cmath>

namespace swfwriter {

namespace {

constexpr char kStyle = char(0x80 | 0x08 | 0x04 | 0x02 | 0x01);   // style record with font, colour, x and y
constexpr int kGlyphBits = 8;
constexpr int kAdvanceBits = 16;

} // namespace

QByteArray StaticText::body(int id, const EmbeddedFont& glyphs) const
{
    BitWriter bounds;
    bounds.rect(QRect(at.x(), at.y() - height, int(text.size()) * height, height * 2));
    BitWriter identity;
    identity.translation(0, 0);
    QByteArray record = kStyle + u16(font) + rgba(color) + u16(at.x() * kTwipsPerPixel) + u16(at.y() * kTwipsPerPixel)
                        + u16(height * kTwipsPerPixel);
    BitWriter entries;
    int count = 0;
    for (const QChar c : text) {
        const int glyph = glyphs.glyphOf(c);
        if (glyph < 0 || glyph > 255 || count == 255)
            continue;
        entries.ubits(quint32(glyph), kGlyphBits);
        entries.sbits(qint32(std::lround(glyphs.advance(c, height))), kAdvanceBits);
        ++count;
    }
    record += char(count) + entries.bytes();
    return u16(id) + bounds.bytes() + identity.bytes() + char(kGlyphBits) + char(kAdvanceBits) + record + char(0);
}

} // namespace swfwriter
