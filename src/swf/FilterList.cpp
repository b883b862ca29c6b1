#include "FilterList.h"

#include "ByteReader.h"
#include "SwfError.h"

#include <algorithm>

namespace swf {

namespace {

double fixed(ByteReader& in)
{
    return in.s32() / 65536.0;
}

QColor rgba(ByteReader& in)
{
    const int r = in.u8(), g = in.u8(), b = in.u8();
    return QColor(r, g, b, in.u8());
}

// The flags byte that ends the shadow, glow and bevel records; bevels keep one bit for "on top".
void readFlags(ByteReader& in, Filter& filter, bool bevel)
{
    const quint8 flags = in.u8();
    filter.inner = flags & 0x80;
    filter.knockout = flags & 0x40;
    filter.compositeSource = flags & 0x20;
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
    filter.distance = std::clamp(fixed(in), -1000.0, 1000.0);
    filter.strength = std::clamp(in.fixed8(), 0.0, 255.0);
    readFlags(in, filter, bevel);
}

Filter readFilter(ByteReader& in)
{
    Filter filter;
    const int type = in.u8();
    switch (type) {
    case 0: filter.kind = Filter::Kind::DropShadow; filter.color = rgba(in); readShadow(in, filter, false); break;
    case 1: filter.kind = Filter::Kind::Blur; readBlur(in, filter); filter.passes = std::max(1, in.u8() >> 3); break;
    case 2:
        filter.kind = Filter::Kind::Glow;
        filter.color = rgba(in);
        readBlur(in, filter);
        filter.strength = std::clamp(in.fixed8(), 0.0, 255.0);
        readFlags(in, filter, false);
        break;
    case 3: filter.kind = Filter::Kind::Bevel; filter.color = rgba(in); in.skip(4); readShadow(in, filter, true); break;
    case 4:
    case 7: {   // gradient glow and bevel: the outermost colour stands for the gradient
        filter.kind = type == 4 ? Filter::Kind::GradientGlow : Filter::Kind::GradientBevel;
        const int colors = in.u8();
        for (int i = 0; i < colors; ++i)
            filter.color = rgba(in);
        in.skip(colors);
        readShadow(in, filter, true);
        break;
    }
    case 5: {
        filter.kind = Filter::Kind::Convolution;
        const int cols = in.u8();
        const int rows = in.u8();
        in.skip(8 + 4 * cols * rows + 5);
        break;
    }
    case 6:
        filter.kind = Filter::Kind::ColorMatrix;
        for (float& v : filter.matrix)
            v = in.f32();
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
