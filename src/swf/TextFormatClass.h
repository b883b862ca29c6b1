#pragma once

#include "Value.h"

namespace swf {

class Avm;

// The TextFormat class: every field a property of the prototype that converts what scripts
// store the way the player does (sizes to whole numbers rounding half to even, colours to
// unsigned 32 bits, null for "not set"), the constructor's argument order.
void installTextFormat(Avm& avm);

// A new TextFormat with its fields set from name/value pairs (null when missing).
Value makeTextFormat(Avm& avm, const std::vector<std::pair<const char*, Value>>& fields);

} // namespace swf
