/*
 * Parses the body of a font definition tag into a FontDefinition: the glyph offset table, each
 * glyph's shape records turned into a path, and for the later tag forms the name, style flags,
 * character codes and layout metrics. parse picks the reader by tag code, and both readers share
 * readGlyphs, which cuts each glyph out between consecutive offsets.
 */
#include "FontDefinition.h"

#include "ByteReader.h"
#include "DrawableShape.h"
#include "SwfError.h"
#include "SwfText.h"

namespace swf {

namespace {

enum FontFlags : quint8 {
    Bold = 0x01,
    Italic = 0x02,
    WideCodes = 0x04,
    WideOffsets = 0x08,
    HasLayout = 0x80,
};

// The outline of one glyph: the filled side of its edges, whichever side that is.
QPainterPath glyphPath(const QByteArray& body, qsizetype start, qsizetype end)
{
    // An offset outside the body or an empty range gives an empty outline instead of a read past
    // the data.
    if (start < 0 || end > body.size() || start >= end)
        return QPainterPath();
    ByteReader in(body.constData() + start, end - start);
    ShapeRecords records;
    // One fill style is supplied for the glyph's records; the first layer the shape builds is the
    // outline.
    records.styles.fills.resize(1);
    records.read(in, StyleFormat{});
    const DrawableShape shape = DrawableShape::build(records);
    return shape.layers.empty() ? QPainterPath() : shape.layers.front().path;
}

std::vector<qsizetype> readOffsets(ByteReader& in, int count, bool wide)
{
    std::vector<qsizetype> offsets;
    for (int i = 0; i < count; ++i)
        offsets.push_back(wide ? qsizetype(in.u32()) : in.u16());
    return offsets;
}

void readGlyphs(FontDefinition& font, const QByteArray& body, qsizetype tableStart,
                const std::vector<qsizetype>& offsets, qsizetype glyphsEnd)
{
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const qsizetype end = i + 1 < offsets.size() ? offsets[i + 1] : glyphsEnd;
        font.glyphs.push_back(glyphPath(body, tableStart + offsets[i], tableStart + end));
    }
}

FontDefinition parseFont1(const QByteArray& body)
{
    FontDefinition font;
    ByteReader in(body);
    in.u16();
    // Offsets take two bytes each, so a first offset of 6 means three glyphs.
    std::vector<qsizetype> offsets{in.u16()};   // the first offset tells the table's length
    for (qsizetype i = 1; i < offsets.front() / 2; ++i)
        offsets.push_back(in.u16());
    // Offsets count from byte 2, after the font id; body.size() - 2 from there ends the last glyph
    // at the end of the body.
    readGlyphs(font, body, 2, offsets, body.size() - 2);
    return font;
}

FontDefinition parseFont2(TagCode code, const QByteArray& body, int version)
{
    FontDefinition font;
    ByteReader in(body);
    in.u16();
    const quint8 flags = in.u8();
    in.u8();   // language
    font.name = decodeText(in.bytes(in.u8()), version).section(QChar(0), 0, 0);
    font.bold = flags & Bold;
    font.italic = flags & Italic;
    if (code == TagCode::DefineFont3)
        font.emSize = 1024 * 20;
    const int count = in.u16();
    const qsizetype tableStart = in.position();
    const std::vector<qsizetype> offsets = readOffsets(in, count, flags & WideOffsets);
    // The code table offset follows the offset table and also ends the last glyph.
    const qsizetype codeTable = count > 0 || in.remaining() > 0 ? ((flags & WideOffsets) ? qsizetype(in.u32()) : in.u16()) : 0;
    readGlyphs(font, body, tableStart, offsets, codeTable);
    if (count == 0)
        return font;
    // Moves to the code table, whose offset counts from tableStart.
    in.skip(tableStart + codeTable - in.position());
    for (int i = 0; i < count; ++i)
        font.glyphOfCode.insert(char16_t((flags & WideCodes) ? in.u16() : in.u8()), i);
    if (!(flags & HasLayout))
        return font;
    font.ascent = in.u16();
    font.descent = in.u16();
    font.leading = in.s16();
    for (int i = 0; i < count; ++i)
        font.advances.push_back(in.s16());
    return font;
}

} // namespace

FontDefinition FontDefinition::parse(TagCode code, const QByteArray& body, int version)
{
    return code == TagCode::DefineFont ? parseFont1(body) : parseFont2(code, body, version);
}

} // namespace swf
