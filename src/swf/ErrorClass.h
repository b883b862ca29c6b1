#pragma once

namespace swf {

class Avm;

// Error: "name" and "message" on the prototype (both "Error"), a message given to the
// constructor on the instance, and toString giving the message.
void installError(Avm& avm);

} // namespace swf
