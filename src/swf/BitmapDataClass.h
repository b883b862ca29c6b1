#pragma once

namespace swf {

class Avm;

// flash.display.BitmapData: a script-made bitmap of at most the size the movie's version allows,
// its pixel methods, drawing into it, and BitmapData.loadBitmap from the library.
void installBitmapData(Avm& avm);

} // namespace swf
