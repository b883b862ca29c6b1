#pragma once

namespace swf {

class Avm;

// flash.geom.Matrix: a, b, c, d, tx and ty as plain properties and the methods that combine,
// invert and apply the transform.
void installMatrix(Avm& avm);

} // namespace swf
