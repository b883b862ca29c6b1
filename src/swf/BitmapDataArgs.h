#pragma once

#include "Value.h"

#include <QPoint>
#include <functional>
#include <QRect>
#include <memory>
#include <optional>
#include <vector>

namespace swf {

class Avm;
class BitmapSurface;
class Object;

// How BitmapData methods read their arguments and answer. A method called on something that is
// not a live BitmapData, or with fewer arguments than it needs, answers -1 and does nothing.
constexpr int kBitmapMisuse = -1;

// The surface of a BitmapData that has not been disposed, or null.
BitmapSurface* liveSurface(const Value& value);
std::shared_ptr<BitmapSurface> sharedSurface(const Value& value);
// Makes a BitmapData object of the class installed on the runtime around a surface.
Value makeBitmapData(Avm& avm, std::shared_ptr<BitmapSurface> surface);

// Whole pixels of a number: NaN and infinities give 0, as the Flash Player converts them.
int pixelNumber(Avm& avm, const Value& value);
quint32 colorNumber(Avm& avm, const Value& value);
// A rectangle or point argument: any object with the members of its own; none when one is missing.
std::optional<QRect> rectangleArgument(Avm& avm, const Value& value);
std::optional<QPoint> pointArgument(Avm& avm, const Value& value);
// A new flash.geom.Rectangle.
Value makeRectangleValue(Avm& avm, const QRect& rect);

} // namespace swf

namespace swf {

class Avm;
using BitmapArgs = std::vector<Value>;
// Adds a BitmapData method that runs only on a live BitmapData given at least `needed`
// arguments, and otherwise answers kBitmapMisuse. A method without a result answers 0.
using SurfaceMethod = std::function<Value(Avm&, BitmapSurface&, const BitmapArgs&)>;
void surfaceMethod(Object* prototype, const char* name, Avm& avm, std::size_t needed, SurfaceMethod body);

} // namespace swf
