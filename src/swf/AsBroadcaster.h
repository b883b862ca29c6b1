#pragma once

#include "Value.h"

#include <vector>

namespace swf {

class Avm;
class Object;

// AsBroadcaster: initialize(object) gives an object a _listeners array and the addListener,
// removeListener and broadcastMessage functions, the very ones AsBroadcaster holds.
void installAsBroadcaster(Avm& avm);

// What initialize does, for the runtime's own broadcasters (Key, Mouse, Stage, Selection, …).
void makeBroadcaster(Avm& avm, Object* owner);

// Calls the method of that name on each of the owner's listeners; whether there were any.
bool broadcast(Avm& avm, const Value& owner, const QString& message, const std::vector<Value>& args);

} // namespace swf
