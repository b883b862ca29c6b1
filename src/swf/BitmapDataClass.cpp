/*
 * Installs flash.display.BitmapData: a constructor that attaches a new surface as the object's
 * native state, getters for its size, transparency and rectangle, and the pixel and whole-surface
 * methods, then hands the same prototype to the copying and drawing installers. Each method goes
 * through surfaceMethod, so its body sees a live surface and at least its needed arguments; the
 * getters check liveness themselves and give -1 for a disposed or foreign object. Refused
 * constructor arguments make the "new" give undefined through refuseConstruction.
 */
#include "BitmapDataClass.h"

#include "Avm.h"
#include "BitmapDataArgs.h"
#include "BitmapDataCopying.h"
#include "BitmapDataDrawing.h"
#include "BitmapDataState.h"
#include "BitmapOperations.h"
#include "BitmapSurface.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

// The largest BitmapData a movie of this version may make: 2880 pixels a side up to version 9,
// then less than 8192 a side and 2^24 pixels.
bool sizeAllowed(int version, int width, int height)
{
    // Zero and negative sizes, including the 0 that NaN converts to, are never allowed.
    if (width <= 0 || height <= 0)
        return false;
    if (version <= 9)
        return width <= 2880 && height <= 2880;
    // From version 10: 4096 by 4096 makes 16777216 pixels, not below 2^24, so it is refused, while
    // 4096 by 4095 passes; the qint64 product cannot overflow.
    return width < 8192 && height < 8192 && qint64(width) * height < (1 << 24)
           && BitmapSurface::allowedSize(width, height);
}

void construct(Avm& a, const Value& self, const Args& args)
{
    // The sizes and options are converted before the checks, so conversion methods of the
    // arguments run even when construction is then refused.
    const int width = pixelNumber(a, arg(args, 0));
    const int height = pixelNumber(a, arg(args, 1));
    // Without a third argument the bitmap is transparent; an undefined third argument counts as
    // given and converts to false. Without a fourth the fill is 0xffffffff.
    const bool transparent = args.size() < 3 || a.toBoolean(args[2]);
    const quint32 fill = args.size() < 4 ? 0xffffffffu : colorNumber(a, args[3]);
    Object* object = self.object();
    // Fewer than two arguments, a size the version refuses, or a call whose self is no object all
    // refuse construction.
    if (args.size() < 2 || !sizeAllowed(a.version(), width, height) || !object) {
        a.refuseConstruction();
        return;
    }
    if (!object->nativeState())   // constructing twice keeps the first bitmap
        object->setNativeState(std::make_unique<BitmapDataState>(std::make_shared<BitmapSurface>(width, height, transparent, fill)));
}

void installProperties(Avm& avm, Object* proto)
{
    // One getter per side; a disposed bitmap reports -1 for both width and height.
    auto sizeGetter = [](bool width) {
        return [width](Avm&, const Value& self, const Args&) {
            const BitmapSurface* surface = liveSurface(self);
            return Value(!surface ? kBitmapMisuse : width ? surface->width() : surface->height());
        };
    };
    enumerableProperty(proto, "width", avm, sizeGetter(true));
    enumerableProperty(proto, "height", avm, sizeGetter(false));
    enumerableProperty(proto, "transparent", avm, [](Avm&, const Value& self, const Args&) {
        const BitmapSurface* surface = liveSurface(self);
        return surface ? Value(surface->transparent()) : Value(kBitmapMisuse);
    });
    // Each read builds a new Rectangle, so changing it leaves the bitmap as it was.
    enumerableProperty(proto, "rectangle", avm, [](Avm& a, const Value& self, const Args&) {
        const BitmapSurface* surface = liveSurface(self);
        return surface ? makeRectangleValue(a, surface->rect()) : Value(kBitmapMisuse);
    });
}

void installPixelAccess(Avm& avm, Object* proto)
{
    surfaceMethod(proto, "getPixel", avm, 2, [](Avm& a, BitmapSurface& s, const Args& args) {
        // The alpha byte is masked off, so getPixel lies in 0..0xffffff.
        return Value(int(s.pixel(pixelNumber(a, args[0]), pixelNumber(a, args[1])) & 0xffffff));
    });
    surfaceMethod(proto, "getPixel32", avm, 2, [](Avm& a, BitmapSurface& s, const Args& args) {
        // All 32 bits are returned as a signed number: opaque white 0xffffffff reads -1.
        return Value(qint32(s.pixel(pixelNumber(a, args[0]), pixelNumber(a, args[1]))));
    });
    // The pixel keeps its alpha: on 0x80112233, a colour of 0xaabbcc gives 0x80aabbcc.
    surfaceMethod(proto, "setPixel", avm, 3, [](Avm& a, BitmapSurface& s, const Args& args) {
        const int x = pixelNumber(a, args[0]), y = pixelNumber(a, args[1]);
        const quint32 rgb = colorNumber(a, args[2]) & 0xffffff;
        s.setPixel(x, y, (s.pixel(x, y) & 0xff000000u) | rgb);
        return Value();
    });
    surfaceMethod(proto, "setPixel32", avm, 3, [](Avm& a, BitmapSurface& s, const Args& args) {
        // All 32 bits are written as given, alpha included: 0x00ff0000 writes red with alpha 0.
        s.setPixel(pixelNumber(a, args[0]), pixelNumber(a, args[1]), colorNumber(a, args[2]));
        return Value();
    });
}

void installWholeSurfaceMethods(Avm& avm, Object* proto)
{
    // A rectangle lacking any of its own x, y, width or height answers -1 without filling.
    surfaceMethod(proto, "fillRect", avm, 2, [](Avm& a, BitmapSurface& s, const Args& args) {
        const auto rect = rectangleArgument(a, args[0]);
        if (!rect)
            return Value(kBitmapMisuse);
        fillRect(s, *rect, colorNumber(a, args[1]));
        return Value();
    });
    surfaceMethod(proto, "floodFill", avm, 3, [](Avm& a, BitmapSurface& s, const Args& args) {
        // floodFill's boolean result is answered as 1 or 0.
        return Value(floodFill(s, QPoint(pixelNumber(a, args[0]), pixelNumber(a, args[1])), colorNumber(a, args[2])) ? 1 : 0);
    });
    surfaceMethod(proto, "getColorBoundsRect", avm, 2, [](Avm& a, BitmapSurface& s, const Args& args) {
        // findColor is true when the third argument is absent.
        const bool findColor = args.size() < 3 || a.toBoolean(args[2]);
        return makeRectangleValue(a, colorBoundsRect(s, colorNumber(a, args[0]), colorNumber(a, args[1]), findColor));
    });
    surfaceMethod(proto, "scroll", avm, 2, [](Avm& a, BitmapSurface& s, const Args& args) {
        scroll(s, pixelNumber(a, args[0]), pixelNumber(a, args[1]));
        return Value();
    });
    surfaceMethod(proto, "noise", avm, 1, [](Avm& a, BitmapSurface& s, const Args& args) {
        // low and high are clamped to 0..255; channels defaults to 7, that is RED_CHANNEL,
        // GREEN_CHANNEL and BLUE_CHANNEL (1, 2, 4) without ALPHA_CHANNEL (8).
        const int low = args.size() > 1 ? std::clamp(pixelNumber(a, args[1]), 0, 255) : 0;
        const int high = args.size() > 2 ? std::clamp(pixelNumber(a, args[2]), 0, 255) : 255;
        const int channels = args.size() > 3 ? pixelNumber(a, args[3]) : 7;
        const bool gray = args.size() > 4 && a.toBoolean(args[4]);
        noise(s, pixelNumber(a, args[0]), low, high, channels, gray);
        return Value();
    });
    surfaceMethod(proto, "perlinNoise", avm, 6, [](Avm& a, BitmapSurface& s, const Args& args) {
        PerlinSettings p;
        // The base sizes stay fractional numbers, while octaves, seed and channels are truncated
        // whole numbers with NaN as 0.
        p.baseX = a.toNumber(args[0]);
        p.baseY = a.toNumber(args[1]);
        p.octaves = pixelNumber(a, args[2]);
        p.seed = pixelNumber(a, args[3]);
        p.stitch = a.toBoolean(args[4]);
        p.fractal = a.toBoolean(args[5]);
        p.channels = args.size() > 6 ? pixelNumber(a, args[6]) : 7;
        p.grayScale = args.size() > 7 && a.toBoolean(args[7]);
        perlinNoise(s, p);
        return Value();
    });
    surfaceMethod(proto, "clone", avm, 0, [](Avm& a, BitmapSurface& s, const Args&) {
        // A second surface is built from this one and wrapped by makeBitmapData, so the clone gets
        // no size check.
        return makeBitmapData(a, std::make_shared<BitmapSurface>(s));
    });
    surfaceMethod(proto, "dispose", avm, 0, [](Avm&, BitmapSurface& s, const Args&) {
        // Afterwards liveSurface gives null for this bitmap, so its methods and getters answer -1;
        // sharedSurface still finds the surface.
        s.dispose();
        return Value();
    });
}

} // namespace

void installBitmapData(Avm& avm)
{
    Object* proto = avm.newObject();
    FunctionObject* constructor = definePackagedClass(avm, package(avm, QStringLiteral("flash.display")), "BitmapData", proto,
                        [](Avm& a, const Value& self, const Args& args) {
                            construct(a, self, args);
                            return Value();
                        });
    // One bit per channel, so channel arguments combine them: RED_CHANNEL with BLUE_CHANNEL is 5.
    for (const auto& [name, bit] : {std::pair("RED_CHANNEL", 1), {"GREEN_CHANNEL", 2}, {"BLUE_CHANNEL", 4}, {"ALPHA_CHANNEL", 8}})
        constructor->setOwn(QLatin1String(name), Value(bit), true);   // plain: enumerable, writable, deletable
    installProperties(avm, proto);
    installPixelAccess(avm, proto);
    installWholeSurfaceMethods(avm, proto);
    // Both installers add to this same prototype; the drawing one also receives the constructor.
    installBitmapDataCopying(avm, proto);
    installBitmapDataDrawing(avm, proto, constructor);
}

} // namespace swf
