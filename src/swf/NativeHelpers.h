#pragma once

#include "FunctionObject.h"

#include <vector>

namespace swf {

class Avm;
class Object;

using NativeArgs = std::vector<Value>;

// Adds a native method to an object, left out of for..in as built-in members are.
void method(Object* owner, const char* name, Avm& avm, NativeFunction function);

// Makes a native class: the constructor function, linked both ways with its prototype, as a
// global of that name.
FunctionObject* defineClass(Avm& avm, const char* name, Object* prototype, NativeFunction constructor);

} // namespace swf
