#pragma once

namespace swf {

class Avm;

// The Array class: its constructor and sort constants, and the methods of Array.prototype.
void installArray(Avm& avm);

} // namespace swf
