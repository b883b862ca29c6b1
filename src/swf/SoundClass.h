#pragma once

namespace swf {

class Avm;

// The Sound class: the volume and speaker mix of a clip's sounds (or the whole movie's), and
// sounds attached from the library or loaded from MP3 files, played on a silent clock.
void installSound(Avm& avm);

} // namespace swf
