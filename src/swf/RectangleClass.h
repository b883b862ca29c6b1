#pragma once

namespace swf {

class Avm;

// flash.geom.Rectangle: x, y, width and height as plain properties, the edges and corners as
// properties computed from them, and the methods that test and combine rectangles.
void installRectangle(Avm& avm);

} // namespace swf
