/*
 * Decodes a SWF filter list into Filter values: a count byte, then for each filter a type byte and
 * that type's fields, read in file order through ByteReader. Blur sizes, distances and strengths
 * are clamped, and non-finite floats are replaced. Every record is read even past kMaxFilters, so
 * the reader ends after the list, but only the first kMaxFilters are kept. An unknown type byte
 * throws SwfError.
 */
#include "FilterList.h"

#include "ByteReader.h"
#include "SwfError.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

double fixed(ByteReader& in)
{
    // This is 16.16 fixed point: 0x00018000 reads as 1.5.
    return in.s32() / 65536.0;
}

QColor rgba(ByteReader& in)
{
    const int r = in.u8(), g = in.u8(), b = in.u8();
    return QColor(r, g, b, in.u8());
}

// The flags byte that ends the shadow, glow and bevel records; bevels and gradient glows keep
// one bit for "on top".
void readFlags(ByteReader& in, Filter& filter, bool bevel)
{
    const quint8 flags = in.u8();
    filter.inner = flags & 0x80;
    filter.knockout = flags & 0x40;
    filter.compositeSource = flags & 0x20;
    filter.onTop = bevel && (flags & 0x10);
    // Passes come from the low four bits for bevels and the low five otherwise, with zero giving
    // one. A glow's 0xA3 means inner, composite source and three passes.
    filter.passes = std::max(1, bevel ? flags & 0x0f : flags & 0x1f);
}

void readBlur(ByteReader& in, Filter& filter)
{
    filter.blurX = std::clamp(fixed(in), 0.0, 255.0);
    filter.blurY = std::clamp(fixed(in), 0.0, 255.0);
}

void readShadow(ByteReader& in, Filter& filter, bool bevel)
{
    readBlur(in, filter);
    filter.angle = fixed(in);
    // The file's distance is clamped to ±1000, far narrower than the range a script may set.
    filter.distance = std::clamp(fixed(in), -1000.0, 1000.0);
    filter.strength = std::clamp(in.fixed8(), 0.0, 255.0);
    readFlags(in, filter, bevel);
}

// The colours of a gradient glow or bevel, then their ratios.
void readGradient(ByteReader& in, Filter& filter)
{
    const int count = in.u8();
    std::vector<GradientStop>& stops = filter.gradient.stops;
    // All colours come before any ratio; a ratio byte of 255 becomes 1.0, and a count of 0 adds no
    // stops.
    for (int i = 0; i < count; ++i)
        stops.push_back({0, rgba(in)});
    for (GradientStop& stop : stops)
        stop.ratio = in.u8() / 255.0;
}

// A number of the file, or the fallback where it is not one.
float finiteOr(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

void readConvolution(ByteReader& in, Convolution& c)
{
    c.columns = in.u8();
    c.rows = in.u8();
    c.divisor = finiteOr(in.f32(), 1);
    c.bias = finiteOr(in.f32(), 0);
    // There are columns times rows weights, read row by row, so up to 255 × 255 of them.
    c.weights.resize(std::size_t(c.columns * c.rows));
    for (float& w : c.weights)
        w = finiteOr(in.f32(), 0);
    c.edgeColor = rgba(in);
    const quint8 flags = in.u8();
    // In the last byte, bit 1 is clamp and bit 0 is preserveAlpha.
    c.clamp = flags & 0x02;
    c.preserveAlpha = flags & 0x01;
}

Filter readFilter(ByteReader& in)
{
    Filter filter;
    const int type = in.u8();
    switch (type) {
    case 0: filter.kind = Filter::Kind::DropShadow; filter.color = rgba(in); readShadow(in, filter, false); break;
    // The blur's last byte keeps the passes in its top five bits: 0x18 gives 3, and 0 gives 1.
    case 1: filter.kind = Filter::Kind::Blur; readBlur(in, filter); filter.passes = std::max(1, in.u8() >> 3); break;
    case 2:
        filter.kind = Filter::Kind::Glow;
        filter.color = rgba(in);
        readBlur(in, filter);
        filter.strength = std::clamp(in.fixed8(), 0.0, 255.0);
        readFlags(in, filter, false);
        break;
    case 3:
        // The highlight comes first in the files, whatever the format's description says.
        filter.kind = Filter::Kind::Bevel;
        filter.highlight = rgba(in);
        filter.color = rgba(in);
        readShadow(in, filter, true);
        break;
    case 4:
    case 7:
        filter.kind = type == 4 ? Filter::Kind::GradientGlow : Filter::Kind::GradientBevel;
        readGradient(in, filter);
        readShadow(in, filter, true);
        break;
    case 5: filter.kind = Filter::Kind::Convolution; readConvolution(in, filter.convolution); break;
    case 6:
        filter.kind = Filter::Kind::ColorMatrix;
        for (float& v : filter.matrix)
            v = finiteOr(in.f32(), 0);
        break;
    default:
        throw SwfError(QStringLiteral("Damaged SWF data: unknown filter type %1").arg(type));
    }
    return filter;
}

} // namespace

std::vector<Filter> readFilters(ByteReader& in)
{
    const int count = in.u8();
    std::vector<Filter> filters;
    for (int i = 0; i < count; ++i) {
        Filter filter = readFilter(in);
        if (i < kMaxFilters)
            filters.push_back(filter);
    }
    return filters;
}

} // namespace swf
