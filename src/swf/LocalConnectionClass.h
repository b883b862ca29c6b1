#pragma once

namespace swf {

class Avm;

// LocalConnection between the movies of this player: a receiver connects to a channel, a sender's
// send() is delivered after the frame's scripts, reported to the sender's onStatus ("status" when
// a receiver took it, "error" when none was connected) before the receiver's method runs.
// Channel names are case-insensitive; names without a leading underscore live under the
// "localhost:" domain, which a sender may also name.
void installLocalConnection(Avm& avm);

} // namespace swf
