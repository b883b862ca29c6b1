/*
 * Turns script values into the numbers, rectangles and points the BitmapData methods work on, and
 * wraps surfaces back into BitmapData objects. A BitmapData is an ordinary object whose native
 * state is a BitmapDataState holding a shared surface; liveSurface and sharedSurface both reach it
 * through that state and differ only in whether a disposed surface still counts. Rectangle and
 * point arguments are read member by member, own members only, and their numbers are clamped.
 * surfaceMethod wraps each method body in the common check for a live receiver and enough
 * arguments.
 */
#include "BitmapDataArgs.h"

#include "Avm.h"
#include "BitmapDataState.h"
#include "NativeClass.h"

#include <cmath>

namespace swf {

namespace {

// A non-object, or an object whose native state is no BitmapDataState, gives null.
BitmapDataState* stateOf(const Value& value)
{
    Object* object = value.object();
    return object ? dynamic_cast<BitmapDataState*>(object->nativeState()) : nullptr;
}

// A member the object holds itself: one it inherits does not count.
std::optional<double> member(Avm& avm, const Value& object, const char* name)
{
    // getOwn looks at the object alone, under the movie's case rule, so a rectangle whose x comes
    // from a prototype is refused; getMember may then run a getter.
    if (!object.object()->getOwn(QLatin1String(name), avm.caseSensitive()))
        return std::nullopt;
    const Value value = avm.getMember(object, QLatin1String(name));
    // An own member holding undefined counts as missing rather than converting to NaN and then 0.
    if (value.isUndefined())
        return std::nullopt;
    return avm.toNumber(value);
}

int whole(double number)
{
    // Truncates toward zero and clamps to the int range: 3.9 gives 3, -3.9 gives -3, 1e12 gives
    // 2147483647.
    if (!std::isfinite(number))
        return 0;
    return int(std::clamp(std::trunc(number), -2147483648.0, 2147483647.0));
}

// Coordinates of rectangles and points are kept where their sums cannot overflow; bitmaps are
// far smaller.
int coordinate(double number)
{
    // kFar is 2^29, so x plus width, or any two clamped coordinates added, stays within 2^30.
    constexpr int kFar = 1 << 29;
    return std::clamp(whole(number), -kFar, kFar);
}

} // namespace

BitmapSurface* liveSurface(const Value& value)
{
    BitmapDataState* state = stateOf(value);
    // A disposed surface gives null here, while sharedSurface still returns it.
    return state && !state->surface()->disposed() ? state->surface().get() : nullptr;
}

std::shared_ptr<BitmapSurface> sharedSurface(const Value& value)
{
    BitmapDataState* state = stateOf(value);
    return state ? state->surface() : nullptr;
}

Value makeBitmapData(Avm& avm, std::shared_ptr<BitmapSurface> surface)
{
    // The constructor is looked up in flash.display on every call and is never run: the new object
    // takes its prototype and gets the surface directly, so no size check applies.
    const Value constructor = avm.getMember(Value(package(avm, QStringLiteral("flash.display"))), QStringLiteral("BitmapData"));
    Object* object = avm.newObject();
    object->setPrototype(avm.getMember(constructor, QStringLiteral("prototype")).object());
    object->setNativeState(std::make_unique<BitmapDataState>(std::move(surface)));
    return Value(object);
}

int pixelNumber(Avm& avm, const Value& value)
{
    return whole(avm.toNumber(value));
}

quint32 colorNumber(Avm& avm, const Value& value)
{
    // toInt32 then reinterpretation: -1 and 4294967295 both give 0xffffffff.
    return quint32(avm.toInt32(value));
}

std::optional<QRect> rectangleArgument(Avm& avm, const Value& value)
{
    if (!value.object())
        return std::nullopt;
    // All four members are read before any is checked, so every getter among them runs even when
    // an earlier member is missing.
    const auto x = member(avm, value, "x"), y = member(avm, value, "y");
    const auto width = member(avm, value, "width"), height = member(avm, value, "height");
    if (!x || !y || !width || !height)
        return std::nullopt;
    return QRect(coordinate(*x), coordinate(*y), coordinate(*width), coordinate(*height));
}

std::optional<QPoint> pointArgument(Avm& avm, const Value& value)
{
    if (!value.object())
        return std::nullopt;
    const auto x = member(avm, value, "x"), y = member(avm, value, "y");
    if (!x || !y)
        return std::nullopt;
    return QPoint(coordinate(*x), coordinate(*y));
}

Value makeRectangleValue(Avm& avm, const QRect& rect)
{
    const Value constructor = avm.getMember(Value(package(avm, QStringLiteral("flash.geom"))), QStringLiteral("Rectangle"));
    // Built through whatever flash.geom.Rectangle currently holds, with x, y, width and height as
    // the four arguments.
    return avm.construct(constructor, {Value(rect.x()), Value(rect.y()), Value(rect.width()), Value(rect.height())});
}

} // namespace swf

namespace swf {

void surfaceMethod(Object* prototype, const char* name, Avm& avm, std::size_t needed, SurfaceMethod body)
{
    // The receiver is checked first; a method called on a disposed bitmap answers kBitmapMisuse
    // however many arguments it gets.
    method(prototype, name, avm, [needed, body = std::move(body)](Avm& a, const Value& self, const BitmapArgs& args) {
        BitmapSurface* surface = liveSurface(self);
        if (!surface || args.size() < needed)
            return Value(kBitmapMisuse);
        const Value result = body(a, *surface, args);
        return result.isUndefined() ? Value(0) : result;   // the methods without a result answer 0
    });
}

} // namespace swf
