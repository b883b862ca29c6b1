#pragma once

namespace swf {

class Avm;

// The Object class: its constructor, the methods of Object.prototype (property attributes,
// accessors, watches, prototype tests) and the global ASSetPropFlags.
void installObjectClass(Avm& avm);

} // namespace swf
