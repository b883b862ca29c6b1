#pragma once

namespace swf {

class Avm;

// flash.geom.ColorTransform: the eight terms as plain properties, rgb computed from and into the
// offsets, concat and toString.
void installColorTransform(Avm& avm);

} // namespace swf
