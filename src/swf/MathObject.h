#pragma once

namespace swf {

class Avm;

// The Math object: its constants and functions.
void installMathObject(Avm& avm);

} // namespace swf
