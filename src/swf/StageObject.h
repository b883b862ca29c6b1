#pragma once

#include <QSize>

namespace swf {

class Avm;

// The Stage object: the movie's size, its scale mode and alignment as scripts set them, the
// context menu switch and its listener list.
void installStage(Avm& avm);
// The host's area for the movie, in pixels: in the noScale mode the stage has its size, and the
// Stage's listeners hear onResize when the stage's size changes.
void resizeStage(Avm& avm, QSize viewport);

} // namespace swf
