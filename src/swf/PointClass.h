#pragma once

#include "Value.h"

namespace swf {

class Avm;
class Object;

// flash.geom.Point: x and y as plain properties, the arithmetic methods and the static helpers.
void installPoint(Avm& avm);

// A new Point of the class installed on the runtime.
Value makePoint(Avm& avm, const Value& x, const Value& y);

} // namespace swf
