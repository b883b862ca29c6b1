/*
 * Decodes three text tag bodies into plain structs: static glyph runs, edit text field
 * definitions, and text smoothing settings. Each parse walks one ByteReader from the start of the
 * body in the tag's field order. Only StaticText throws SwfError here, when its runs claim too
 * many glyphs.
 */
#include "TextDefinitions.h"

#include "ByteReader.h"
#include "ShapeStyles.h"
#include "SwfError.h"
#include "SwfText.h"

namespace swf {

namespace {

// A text whose runs claim more glyphs than this is damaged.
constexpr std::size_t kMaxGlyphs = 65536;

enum RunFlags : quint8 {
    HasX = 0x01,
    HasY = 0x02,
    HasColor = 0x04,
    HasFont = 0x08,
};

} // namespace

StaticText StaticText::parse(TagCode code, const QByteArray& body)
{
    StaticText text;
    ByteReader in(body);
    // The character id is read and dropped.
    in.u16();
    text.bounds = in.rect();
    text.matrix = in.matrix();
    // These are the widths, in bits, of each glyph index and advance field in every run below.
    const int glyphBits = in.u8();
    const int advanceBits = in.u8();
    // style carries font, colour, position and height from run to run. A run's record sets only
    // the fields its flags name, and the rest stay as the previous run left them.
    TextRun style;
    std::size_t total = 0;
    while (true) {
        const quint8 flags = in.u8();
        // A zero flags byte ends the list of runs.
        if (flags == 0)
            break;
        if (flags & HasFont)
            style.fontId = in.u16();
        if (flags & HasColor)
            style.color = readColor(in, code == TagCode::DefineText2);
        if (flags & HasX)
            style.x = in.s16();
        if (flags & HasY)
            style.y = in.s16();
        // The height comes after the position fields in the record, which is why it is read here
        // and not next to the font id.
        if (flags & HasFont)
            style.height = in.u16();
        TextRun run = style;
        run.glyphs.resize(in.u8());
        // The count is summed over all runs, so many small runs are caught as well as one large
        // one; for example, 300 runs of 255 glyphs reach 76500 and throw.
        total += run.glyphs.size();
        if (total > kMaxGlyphs)
            throw SwfError(QStringLiteral("Damaged SWF data: a text has too many glyphs"));
        for (TextRun::Glyph& glyph : run.glyphs) {
            glyph.index = int(in.ubits(glyphBits));
            glyph.advance = in.sbits(advanceBits);
            style.x += glyph.advance;   // the next run goes on from here unless it moves
        }
        // Glyph entries are bit-packed, so the next run's flags byte starts on a byte boundary.
        in.alignBits();
        text.runs.push_back(std::move(run));
    }
    return text;
}

EditTextDefinition EditTextDefinition::parse(const QByteArray& body, int version)
{
    EditTextDefinition field;
    ByteReader in(body);
    in.u16();
    field.bounds = in.rect();
    const quint8 first = in.u8();
    const quint8 second = in.u8();
    field.wordWrap = first & 0x40;
    field.multiline = first & 0x20;
    field.password = first & 0x10;
    field.border = second & 0x08;
    field.html = second & 0x02;
    field.useOutlines = second & 0x01;
    // The font id comes with bit 0x01 of the first byte, and a font class name with bit 0x80 of
    // the second. Either one brings a height, so the height read below needs either flag.
    if (first & 0x01)
        field.fontId = in.u16();
    if (second & 0x80)
        in.cString();   // font class: no fonts are loaded from other movies
    if (first & 0x01 || second & 0x80)
        field.height = in.u16();
    if (first & 0x04)
        field.color = readColor(in, true);
    if (first & 0x02)
        in.u16();   // maximum length: only typing needs it
    if (second & 0x20) {
        // Alignment codes above 3 are clamped to Justify, the last enum value.
        field.align = EditTextDefinition::Align(std::min(3, int(in.u8())));
        field.leftMargin = in.u16();
        field.rightMargin = in.u16();
        field.indent = in.u16();
        // Leading is signed, while the margins and indent are not.
        field.leading = in.s16();
    }
    // The variable name is read on every path, even when empty, and it comes before the optional
    // initial text.
    field.variable = decodeText(in.cString(), version);
    if (first & 0x80)
        field.initialText = decodeText(in.cString(), version);
    return field;
}

TextRendering TextRendering::parse(const QByteArray& body)
{
    ByteReader in(body);
    TextRendering rendering;
    const int flags = in.u8();
    // The top two bits hold the anti-alias kind, and only the value 1 counts as advanced; for
    // example, flags 0x48 give advanced, while 2 or 3 read as normal.
    rendering.advanced = (flags >> 6) == 1;
    // Bits 3 to 5 hold the grid fit, and values above 2 are clamped to Subpixel; for example, 0x48
    // gives (0x48 >> 3) & 7 = 1, which is Pixel.
    rendering.gridFit = TextRendering::GridFit(std::min((flags >> 3) & 7, 2));
    rendering.thickness = in.f32();
    rendering.sharpness = in.f32();
    return rendering;
}

} // namespace swf
