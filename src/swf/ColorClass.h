#pragma once

namespace swf {

class Avm;

// The Color class: reads and sets the colour transform of the clip it was made for.
void installColor(Avm& avm);

} // namespace swf
