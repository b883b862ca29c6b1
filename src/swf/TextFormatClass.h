#pragma once

#include "CharFormat.h"
#include "Value.h"

namespace swf {

class Avm;

// The TextFormat class: every field a property of the prototype that converts what scripts
// store the way the player does (sizes to whole numbers rounding half to even, colours to
// unsigned 32 bits, null for "not set"), the constructor's argument order.
void installTextFormat(Avm& avm);

// A new TextFormat with its fields set from name/value pairs (null when missing).
Value makeTextFormat(Avm& avm, const std::vector<std::pair<const char*, Value>>& fields);

// A new TextFormat showing a format (null for what it leaves unset).
Value makeTextFormat(Avm& avm, const CharFormat& format);
// The fields a TextFormat (or any object with such members) sets.
CharFormat charFormatOf(Avm& avm, const Value& textFormat);

} // namespace swf
