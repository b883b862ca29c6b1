#pragma once

namespace swf {

class Avm;
class Object;

// Drawing into a BitmapData and out of it: draw (a clip through the engine's renderer, or
// another bitmap), applyFilter and generateFilterRect, BitmapData.loadBitmap from the movie's
// library, and MovieClip.attachBitmap, which shows a bitmap in a clip.
void installBitmapDataDrawing(Avm& avm, Object* prototype, Object* constructor);

} // namespace swf
