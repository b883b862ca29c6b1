#pragma once

namespace swf {

class Avm;
class Object;

// The BitmapData methods that combine two bitmaps or a bitmap and a rectangle of another:
// copyPixels, copyChannel, colorTransform, merge, paletteMap, threshold, compare and hitTest.
void installBitmapDataCopying(Avm& avm, Object* prototype);

} // namespace swf
