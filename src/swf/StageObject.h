#pragma once

namespace swf {

class Avm;

// The Stage object: the movie's size, its scale mode and alignment as scripts set them, the
// context menu switch and its listener list.
void installStage(Avm& avm);

} // namespace swf
