#pragma once

namespace swf {

class Avm;

// The Key object: the key code constants, its listener list and the state queries, which answer
// "no key" until keyboard input reaches the runtime.
void installKey(Avm& avm);

} // namespace swf
