#pragma once

namespace swf {

class Avm;

// XMLSocket of a player that never reaches the network: connect() passes the request to the
// host and the connection is refused quietly (onConnect(false) after the frame's scripts);
// send() and close() on a socket that never connected do nothing.
void installXmlSocket(Avm& avm);

} // namespace swf
