#pragma once

namespace swf {

class Avm;

// The System object: capabilities as a standalone Flash Player 8 on Linux reports them,
// useCodepage, IME (never enabled), and the clipboard and settings calls (which do nothing here).
void installSystem(Avm& avm);

} // namespace swf
