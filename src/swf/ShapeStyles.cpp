/*
 * Reads the fill and line style arrays of shape and morph shape tags, and blends morph styles. For
 * a morph, readPair reads each value twice, start into index 0 and end into index 1 of a
 * two-element array, and values stored once are copied to both. interpolate mixes a start style
 * and an end style at a fraction t.
 */
#include "ShapeStyles.h"

#include "ByteReader.h"

namespace swf {

namespace {

enum FillType : quint8 {
    SolidFill = 0x00,
    LinearGradientFill = 0x10,
    RadialGradientFill = 0x12,
    FocalGradientFill = 0x13,
    RepeatingBitmapFill = 0x40,
    ClippedBitmapFill = 0x41,
    RepeatingHardBitmapFill = 0x42,
    ClippedHardBitmapFill = 0x43,
};

// Reads a value once, or twice for morph styles (start into first, end into second).
template <typename Read>
void readPair(const StyleFormat& format, Read read)
{
    // The end value always follows its start value directly in the stream.
    read(false);
    if (format.morph)
        read(true);
}

int readCount(ByteReader& in, const StyleFormat& format)
{
    const int count = in.u8();
    // 0xff escapes to a following 16-bit count only from shape version 2 on or in morph tags;
    // before that it just means 255.
    return count == 0xff && (format.shapeVersion >= 2 || format.morph) ? in.u16() : count;
}

void readGradient(ByteReader& in, const StyleFormat& format, FillStyle (&fill)[2])
{
    const quint8 header = in.u8();
    for (FillStyle& f : fill) {
        // The top two bits give the spread; 3 is clamped to 2, Repeat.
        f.gradient.spread = Gradient::Spread(std::min(2, header >> 6));
        f.gradient.linearRgb = ((header >> 4) & 3) == 1;
    }
    // The low four bits are the stop count, so a gradient has at most 15 stops.
    const int count = header & 0x0f;
    for (int i = 0; i < count; ++i) {
        readPair(format, [&](bool end) {
            GradientStop stop;
            stop.ratio = in.u8() / 255.0;
            stop.color = readColor(in, format.withAlpha());
            fill[end].gradient.stops.push_back(stop);
        });
    }
    // Only focal gradients store a focal point, a signed value in 256ths, e.g. 0x0080 gives 0.5.
    if (fill[0].kind == FillStyle::Kind::Focal)
        readPair(format, [&](bool end) { fill[end].gradient.focalPoint = std::clamp(qint16(in.u16()) / 256.0, -1.0, 1.0); });
}

void readFill(ByteReader& in, const StyleFormat& format, FillStyle (&fill)[2])
{
    const quint8 type = in.u8();
    using Kind = FillStyle::Kind;
    switch (type) {
    case SolidFill:
        readPair(format, [&](bool end) { fill[end].color = readColor(in, format.withAlpha()); });
        return;
    case LinearGradientFill:
    case RadialGradientFill:
    case FocalGradientFill:
        for (FillStyle& f : fill)
            f.kind = type == LinearGradientFill ? Kind::Linear : type == RadialGradientFill ? Kind::Radial : Kind::Focal;
        readPair(format, [&](bool end) { fill[end].matrix = in.matrix(); });
        readGradient(in, format, fill);
        return;
    case RepeatingBitmapFill:
    case ClippedBitmapFill:
    case RepeatingHardBitmapFill:
    case ClippedHardBitmapFill: {
        const int id = in.u16();
        for (FillStyle& f : fill) {
            f.kind = Kind::Bitmap;
            f.bitmapId = id;
            // Types 0x40 and 0x42 repeat, and 0x40 and 0x41 smooth; the two hard kinds draw
            // without smoothing.
            f.repeat = type == RepeatingBitmapFill || type == RepeatingHardBitmapFill;
            f.smooth = type == RepeatingBitmapFill || type == ClippedBitmapFill;
        }
        readPair(format, [&](bool end) { fill[end].matrix = in.matrix(); });
        return;
    }
    default:   // unknown kinds draw as transparent
        for (FillStyle& f : fill)
            f.color = Qt::transparent;
    }
}

Qt::PenCapStyle capStyle(int code)
{
    static const Qt::PenCapStyle caps[] = {Qt::RoundCap, Qt::FlatCap, Qt::SquareCap, Qt::RoundCap};
    // Codes 0..2 give round, flat and square caps; the fourth value falls back to round.
    return caps[code & 3];
}

void readLine(ByteReader& in, const StyleFormat& format, LineStyle (&line)[2])
{
    // The width comes first in every format; older formats then hold only a colour.
    readPair(format, [&](bool end) { line[end].width = in.u16(); });
    if (!format.extendedLines()) {
        readPair(format, [&](bool end) { line[end].color = readColor(in, format.withAlpha()); });
        return;
    }
    const quint8 flags = in.u8();
    in.u8();   // no-close flag and end cap: Qt strokes with one cap style
    const int startCap = (flags >> 6) & 3;
    const int join = (flags >> 4) & 3;
    const bool hasFill = flags & 0x08;
    const bool noHScale = flags & 0x04;
    const bool noVScale = flags & 0x02;
    for (LineStyle& l : line) {
        l.cap = capStyle(startCap);
        // Join code 0 is round, 1 bevel, and 2 or 3 miter.
        l.join = join == 0 ? Qt::RoundJoin : join == 1 ? Qt::BevelJoin : Qt::MiterJoin;
        l.hasFill = hasFill;
        l.scaleX = !noHScale;
        l.scaleY = !noVScale;
    }
    // Only miter joins carry a limit field.
    if (join == 2) {
        const double limit = in.fixed8();
        for (LineStyle& l : line)
            l.miterLimit = limit;
    }
    if (!hasFill) {
        // An extended line's colour is always RGBA, whatever the shape version.
        readPair(format, [&](bool end) { line[end].color = readColor(in, true); });
        return;
    }
    FillStyle fill[2];
    // A filled line reads a whole fill style, and its colour is copied as the line colour too.
    readFill(in, format, fill);
    for (int i = 0; i < 2; ++i) {
        line[i].fill = fill[i];
        line[i].color = fill[i].color;
    }
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    // Each channel is rounded, e.g. 0 to 255 at t = 0.5 gives 127.5, rounded to 128.
    auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

double mix(double a, double b, double t) { return a + (b - a) * t; }

Matrix mix(const Matrix& a, const Matrix& b, double t)
{
    return Matrix{mix(a.a, b.a, t), mix(a.b, b.b, t), mix(a.c, b.c, t), mix(a.d, b.d, t), mix(a.tx, b.tx, t),
                  mix(a.ty, b.ty, t)};
}

} // namespace

QColor readColor(ByteReader& in, bool withAlpha)
{
    // Three bytes of RGB, then an alpha byte only when asked; otherwise the colour is fully
    // opaque.
    const int r = in.u8(), g = in.u8(), b = in.u8();
    return QColor(r, g, b, withAlpha ? in.u8() : 255);
}

void readStyles(ByteReader& in, const StyleFormat& format, StyleTables& tables)
{
    const int fills = readCount(in, format);
    for (int i = 0; i < fills; ++i) {
        FillStyle fill[2];
        readFill(in, format, fill);
        tables.fills.push_back(fill[0]);
        // Morph tags keep the end styles in parallel lists, at the same index as their start.
        if (format.morph)
            tables.endFills.push_back(fill[1]);
    }
    const int lines = readCount(in, format);
    for (int i = 0; i < lines; ++i) {
        LineStyle line[2];
        readLine(in, format, line);
        tables.lines.push_back(line[0]);
        if (format.morph)
            tables.endLines.push_back(line[1]);
    }
}

FillStyle interpolate(const FillStyle& start, const FillStyle& end, double t)
{
    // Kind, spread, bitmap settings and the other fields stay as in the start style.
    FillStyle fill = start;
    fill.color = mix(start.color, end.color, t);
    fill.matrix = mix(start.matrix, end.matrix, t);
    fill.gradient.focalPoint = mix(start.gradient.focalPoint, end.gradient.focalPoint, t);
    // Stops are paired by index, and the extra stops of the longer gradient are dropped.
    const std::size_t stops = std::min(start.gradient.stops.size(), end.gradient.stops.size());
    fill.gradient.stops.resize(stops);
    for (std::size_t i = 0; i < stops; ++i) {
        fill.gradient.stops[i].ratio = mix(start.gradient.stops[i].ratio, end.gradient.stops[i].ratio, t);
        fill.gradient.stops[i].color = mix(start.gradient.stops[i].color, end.gradient.stops[i].color, t);
    }
    return fill;
}

LineStyle interpolate(const LineStyle& start, const LineStyle& end, double t)
{
    LineStyle line = start;
    // Only the width, colour and fill are blended; caps, joins and scaling stay as at the start.
    line.width = mix(start.width, end.width, t);
    line.color = mix(start.color, end.color, t);
    line.fill = interpolate(start.fill, end.fill, t);
    return line;
}

} // namespace swf
