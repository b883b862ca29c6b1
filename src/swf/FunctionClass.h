#pragma once

namespace swf {

class Avm;

// The Function class: Function.prototype.call and apply.
void installFunctionClass(Avm& avm);

} // namespace swf
