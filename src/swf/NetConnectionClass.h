#pragma once

namespace swf {

class Avm;

// NetConnection of a player that never reaches the network: connect(null) opens the local
// connection that NetStream plays files over (onStatus NetConnection.Connect.Success at once),
// close() reports NetConnection.Connect.Closed, and a connection to a server is never made: it
// waits quietly until closed.
void installNetConnection(Avm& avm);

} // namespace swf
