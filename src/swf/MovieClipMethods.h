#pragma once

#include "Value.h"

#include <functional>
#include <vector>

namespace swf {

class Avm;
class MovieClip;

// The MovieClip class: its constructor and the methods of MovieClip.prototype (timeline control,
// depths, attaching, duplicating and removing clips, drawing and masks).
void installMovieClipMethods(Avm& avm);

// The argument at an index, undefined past the end.
Value arg(const std::vector<Value>& args, std::size_t index);

// A clip named by a clip or by a path from another one ("a.b", "a:b", "../a", "/a", "_root.a");
// anything else names it by its text. Null when there is none.
MovieClip* namedClip(Avm& avm, MovieClip& from, const Value& target);

// Adds a method to MovieClip.prototype; called on anything but a live clip it does nothing and
// returns undefined.
using ClipMethod = std::function<Value(Avm&, MovieClip&, const std::vector<Value>&)>;
void clipMethod(Avm& avm, const char* name, ClipMethod body);

// getBounds, getRect, localToGlobal, globalToLocal and hitTest.
void installGeometryMethods(Avm& avm);

// The display properties of MovieClip.prototype (blendMode, cacheAsBitmap, enabled, useHandCursor).
void installDisplayProperties(Avm& avm);

// The drawing methods (beginFill, lineStyle, moveTo, ...) and setMask.
void installDrawingMethods(Avm& avm);

} // namespace swf
