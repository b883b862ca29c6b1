#pragma once

namespace swf {

class Avm;

// The Selection object: focus and text selection queries, which report no focus and no
// selection until input reaches the runtime, and its listener list.
void installSelection(Avm& avm);

} // namespace swf
