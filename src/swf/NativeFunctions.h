#pragma once

namespace swf {

class Avm;

// The table of native functions by category and index, filled from the installed classes, and
// the global functions that use it: ASnative, ASSetNative, ASSetNativeAccessor. Runs after
// every class is installed.
void installNativeFunctions(Avm& avm);

} // namespace swf
