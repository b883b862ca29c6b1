#pragma once

namespace swf {

class Avm;

// The Mouse object: show and hide the pointer, and its listener list.
void installMouse(Avm& avm);

} // namespace swf
