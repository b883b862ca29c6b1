#pragma once

namespace swf {

class Avm;

// The String class: its constructor with fromCharCode, and the methods of String.prototype.
void installString(Avm& avm);

} // namespace swf
