#include "EmptyMovie.h"
#include "swf/Avm.h"
#include "swf/BitmapSurface.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using swf::Value;
using Args = std::vector<Value>;

struct Runtime {
    explicit Runtime(int version = 8) : avm(emptyMovie(version)), call(avm) {}

    Value member(const Value& object, const char* name) { return avm.getMember(object, QLatin1String(name)); }
    Value classOf(const char* package, const char* name)
    {
        Value current(avm.global());
        for (const QString& part : QString::fromLatin1(package).split(QLatin1Char('.')))
            current = avm.getMember(current, part);
        return avm.getMember(current, QLatin1String(name));
    }
    Value bitmap(const Args& args) { return avm.construct(classOf("flash.display", "BitmapData"), args); }
    Value make(const char* package, const char* name, const Args& args)
    {
        return avm.construct(classOf(package, name), args);
    }
    Value invoke(const Value& object, const char* name, const Args& args = {})
    {
        return avm.call(member(object, name), object, args);
    }
    Value rectangle(double x, double y, double w, double h) { return make("flash.geom", "Rectangle", {Value(x), Value(y), Value(w), Value(h)}); }
    Value point(double x, double y) { return make("flash.geom", "Point", {Value(x), Value(y)}); }
    quint32 pixel(const Value& bitmap, int x, int y)
    {
        return quint32(qint32(invoke(bitmap, "getPixel32", {Value(x), Value(y)}).number()));
    }

    swf::Avm avm;
    swf::Avm::HostCall call;
};

} // namespace

// Pixels are stored premultiplied with the Flash Player's rounding, so a translucent colour
// reads back slightly changed; opaque bitmaps ignore alpha.
TEST(SwfBitmapData, PremultipliedStorageRounding)
{
    const struct {
        quint32 stored;
        quint32 readBack;
    } cases[] = {
        {0xaabbccdd, 0xaabbccdc}, {0x12345678, 0x12395571}, {0xff102030, 0xff102030}, {0x00ffffff, 0x00000000},
        {0x45112233, 0x45122134}, {0xa8aeaeae, 0xa8aeaeae},
    };
    for (const auto& c : cases)
        EXPECT_EQ(swf::BitmapSurface::unpremultiply(swf::BitmapSurface::premultiply(c.stored)), c.readBack) << std::hex << c.stored;

    Runtime r;
    const Value opaque = r.bitmap({Value(2), Value(2), Value(false), Value(0x11223344)});
    EXPECT_EQ(r.pixel(opaque, 1, 1), 0xff223344u);
    r.invoke(opaque, "setPixel32", {Value(0), Value(0), Value(0x10abcdef)});
    EXPECT_EQ(r.pixel(opaque, 0, 0), 0xffabcdefu);
}

// The size limits by version refuse the bitmap ("new" gives undefined); a disposed bitmap answers
// -1 to everything.
TEST(SwfBitmapData, SizeLimitsAndDisposal)
{
    Runtime v8(8);
    EXPECT_TRUE(v8.bitmap({Value(2880), Value(2880)}).isObject());
    EXPECT_TRUE(v8.bitmap({Value(2881), Value(1)}).isUndefined());
    EXPECT_TRUE(v8.bitmap({Value(0), Value(5)}).isUndefined());
    EXPECT_TRUE(v8.bitmap({Value(5)}).isUndefined());

    Runtime v10(10);
    EXPECT_TRUE(v10.bitmap({Value(8191), Value(1)}).isObject());
    EXPECT_TRUE(v10.bitmap({Value(4096), Value(4096)}).isUndefined());

    const Value bitmap = v8.bitmap({Value(3), Value(3)});
    v8.invoke(bitmap, "dispose");
    EXPECT_EQ(v8.member(bitmap, "width").number(), -1);
    EXPECT_EQ(v8.invoke(bitmap, "getPixel", {Value(0), Value(0)}).number(), -1);
    EXPECT_EQ(v8.invoke(bitmap, "fillRect", {v8.rectangle(0, 0, 1, 1), Value(0)}).number(), -1);
}

// Rectangles and points far outside, huge or negative, are cut to the bitmaps: nothing is
// touched outside them and nothing crashes.
TEST(SwfBitmapData, HostileCoordinatesAreClipped)
{
    Runtime r;
    const double huge = std::numeric_limits<double>::max(), low = -2147483648.0;
    const Value target = r.bitmap({Value(4), Value(4), Value(true), Value(0)});
    const Value source = r.bitmap({Value(4), Value(4), Value(true), Value(double(0xff00ff00u))});
    const Value rects[] = {r.rectangle(low, low, huge, huge), r.rectangle(2, 2, 2147483647.0, 2147483647.0),
                           r.rectangle(-3, -3, 4, 4), r.rectangle(3, 3, -8, -8)};
    const Value points[] = {r.point(low, low), r.point(2147483647.0, 0), r.point(-2, -2), r.point(3, 3)};
    for (const Value& rect : rects) {
        r.invoke(target, "fillRect", {rect, Value(double(0xff0000ffu))});
        r.invoke(target, "colorTransform", {rect, r.make("flash.geom", "ColorTransform", {})});
        for (const Value& point : points) {
            r.invoke(target, "copyPixels", {source, rect, point, source, point, Value(true)});
            r.invoke(target, "copyChannel", {source, rect, point, Value(1), Value(8)});
            r.invoke(target, "merge", {source, rect, point, Value(128), Value(128), Value(128), Value(128)});
            r.invoke(target, "threshold", {source, rect, point, Value(QStringLiteral(">")), Value(0), Value(0)});
            r.invoke(target, "pixelDissolve", {source, rect, point, Value(7), Value(100)});
        }
    }
    r.invoke(target, "scroll", {Value(low), Value(2147483647.0)});
    EXPECT_EQ(r.invoke(target, "getPixel32", {Value(low), Value(low)}).number(), 0);
    EXPECT_EQ(r.member(target, "width").number(), 4);
}

// copyPixels lands the part of the source inside both bitmaps where the point says, moved
// along when the source rectangle starts outside the source.
TEST(SwfBitmapData, CopyPixelsPlacesTheOverlap)
{
    Runtime r;
    const Value target = r.bitmap({Value(4), Value(4), Value(false), Value(0)});
    const Value source = r.bitmap({Value(2), Value(2), Value(false), Value(double(0xffff0000u))});
    r.invoke(target, "copyPixels", {source, r.rectangle(-1, -1, 3, 3), r.point(1, 1)});
    EXPECT_EQ(r.pixel(target, 1, 1), 0xff000000u);   // the part of the rectangle outside the source
    EXPECT_EQ(r.pixel(target, 2, 2), 0xffff0000u);
    EXPECT_EQ(r.pixel(target, 3, 3), 0xffff0000u);
    EXPECT_EQ(r.pixel(target, 0, 3), 0xff000000u);
}

// copyPixels: a transparent alpha bitmap fades the source and limits the copy to what it
// covers, an opaque one changes nothing; an opaque target or mergeAlpha blends the source over
// the target, dropping fractions, where otherwise it replaces it.
TEST(SwfBitmapData, CopyPixelsAlphaBitmapAndBlending)
{
    Runtime r;
    const Value source = r.bitmap({Value(2), Value(1), Value(true), Value(double(0x80ff0000u))});
    const Value halfMask = r.bitmap({Value(1), Value(1), Value(true), Value(double(0x80000000u))});
    const Value opaqueMask = r.bitmap({Value(1), Value(1), Value(false), Value(0)});
    const struct {
        bool transparentTarget;
        Value mask;
        bool merge;
        quint32 first, second;
    } cases[] = {
        {true, Value(), false, 0x80ff0000u, 0x80ff0000u},
        {true, halfMask, false, 0x40ff0000u, 0xff0000ffu},
        {true, opaqueMask, false, 0x80ff0000u, 0x80ff0000u},
        {true, Value(), true, 0xff80007fu, 0xff80007fu},
        {false, Value(), false, 0xff80007fu, 0xff80007fu},
        {false, halfMask, false, 0xff4000bfu, 0xff0000ffu},
    };
    for (const auto& c : cases) {
        const Value target = r.bitmap({Value(2), Value(1), Value(c.transparentTarget), Value(double(0xff0000ffu))});
        r.invoke(target, "copyPixels", {source, r.rectangle(0, 0, 2, 1), r.point(0, 0), c.mask, r.point(0, 0), Value(c.merge)});
        EXPECT_EQ(r.pixel(target, 0, 0), c.first) << c.transparentTarget << c.merge;
        EXPECT_EQ(r.pixel(target, 1, 0), c.second) << c.transparentTarget << c.merge;
    }
}

// copyChannel from a channel that is none of the four clears the target channel; threshold
// stores its colour and the copied pixels as they are, so an opaque bitmap can hold translucent
// pixels and answers them unchanged.
TEST(SwfBitmapData, ChannelAndThresholdOddCases)
{
    Runtime r;
    const Value source = r.bitmap({Value(1), Value(1), Value(true), Value(double(0x12345678u))});
    for (const Value& channel : {Value(3), Value(-1), Value(), Value(16)}) {
        const Value target = r.bitmap({Value(1), Value(1), Value(false), Value(double(0xffbbccddu))});
        r.invoke(target, "copyChannel", {source, r.rectangle(0, 0, 1, 1), r.point(0, 0), channel, Value(4)});
        EXPECT_EQ(r.pixel(target, 0, 0), 0xffbbcc00u);
    }
    const Value opaque = r.bitmap({Value(2), Value(1), Value(false), Value(double(0xffbbccddu))});
    const Value pair = r.bitmap({Value(2), Value(1), Value(true), Value(double(0x12345678u))});
    r.invoke(pair, "setPixel32", {Value(1), Value(0), Value(0)});
    r.invoke(opaque, "threshold", {pair, r.rectangle(0, 0, 2, 1), r.point(0, 0), Value(QStringLiteral("==")), Value(0),
                                   Value(double(0xaaaaaaaau)), Value(double(0xffffffffu)), Value(true)});
    EXPECT_EQ(r.pixel(opaque, 0, 0), 0x12040608u);   // the source's premultiplied pixel
    EXPECT_EQ(r.pixel(opaque, 1, 0), 0xaa717171u);   // the colour, premultiplied
}

// noise: a seed of 0 or less draws what 1 minus it would; limits are clamped to 0..255; an
// opaque bitmap draws no alpha, so its colours match those of a noise without alpha.
TEST(SwfBitmapData, NoiseSeedsLimitsAndAlpha)
{
    Runtime r;
    auto drawn = [&r](bool transparent, const Args& args) {
        const Value bitmap = r.bitmap({Value(3), Value(1), Value(transparent)});
        r.invoke(bitmap, "noise", args);
        return std::vector<quint32>{r.pixel(bitmap, 0, 0), r.pixel(bitmap, 1, 0), r.pixel(bitmap, 2, 0)};
    };
    const Value gray(true);
    EXPECT_EQ(drawn(true, {Value(0), Value(0), Value(255), Value(1), gray}), drawn(true, {Value(1), Value(0), Value(255), Value(1), gray}));
    EXPECT_EQ(drawn(true, {Value(-1), Value(0), Value(255), Value(1), gray}), drawn(true, {Value(2), Value(0), Value(255), Value(1), gray}));
    EXPECT_EQ(drawn(true, {Value(5), Value(-7), Value(300), Value(1), gray}), drawn(true, {Value(5), Value(0), Value(255), Value(1), gray}));
    EXPECT_EQ(drawn(false, {Value(5), Value(0), Value(255), Value(15)}), drawn(false, {Value(5), Value(0), Value(255), Value(7)}));
}

// pixelDissolve does the seed's pixel and numPixels more, and returns the last as the next
// seed: calls that go on from each other reach every pixel of the area once before any again.
TEST(SwfBitmapData, PixelDissolveReachesEveryPixelOnce)
{
    Runtime r;
    const int width = 5, height = 7;
    const Value bitmap = r.bitmap({Value(width), Value(height), Value(false), Value(0)});
    const Value rect = r.member(bitmap, "rectangle");
    auto filled = [&] {
        int count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                count += r.pixel(bitmap, x, y) == 0xffff0000u;
        }
        return count;
    };
    Value seed(12345);
    for (int round = 1; round <= width * height + 3; ++round) {
        seed = r.invoke(bitmap, "pixelDissolve", {bitmap, rect, r.point(0, 0), seed, Value(1), Value(double(0xffff0000u))});
        EXPECT_EQ(filled(), std::min(round + 1, width * height)) << round;
    }
    EXPECT_EQ(r.invoke(bitmap, "pixelDissolve", {Value(5), rect, r.point(0, 0)}).number(), -1);
}

// Filter properties clamp and round as the Flash Player stores them, and clone copies them.
TEST(SwfFilters, PropertiesClampAndCloneCopies)
{
    Runtime r;
    const Value glow = r.make("flash.filters", "GlowFilter", {});
    const struct {
        const char* name;
        Value set;
        double expected;
    } cases[] = {
        {"blurX", Value(300), 255}, {"blurY", Value(-4), 0}, {"quality", Value(2.7), 2}, {"quality", Value(99), 15},
        {"strength", Value(-1), 0}, {"alpha", Value(0.5), 127 / 255.0}, {"color", Value(-1), 0xffffff},
    };
    for (const auto& c : cases) {
        r.avm.setMember(glow, QLatin1String(c.name), c.set);
        EXPECT_DOUBLE_EQ(r.member(glow, c.name).number(), c.expected) << c.name;
    }
    const Value copy = r.invoke(glow, "clone");
    EXPECT_NE(copy.object(), glow.object());
    EXPECT_EQ(r.member(copy, "blurX").number(), 255);
}
