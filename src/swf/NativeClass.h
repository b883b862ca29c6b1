#pragma once

#include "FunctionObject.h"

namespace swf {

class Avm;

// Adds a native method, hidden from for..in, to an object.
void nativeMethod(Object* owner, const char* name, Avm& avm, NativeFunction function);

// Makes a global class: a constructor with a fresh prototype that inherits from Object. Returns
// the prototype.
Object* nativeClass(Avm& avm, const char* name, NativeFunction constructor);

} // namespace swf
