#pragma once

#include "FunctionObject.h"

namespace swf {

class Avm;
class Object;

// Building blocks of the built-in classes.

// Adds a native method that for..in does not see.
void method(Object* owner, const char* name, Avm& avm, NativeFunction function);
// Makes a class: its constructor on _global with the prototype, which points back to it.
FunctionObject* defineClass(Avm& avm, const char* name, Object* prototype, NativeFunction constructor);
// A native constructor run by "new" gets a fresh plain object made from its prototype.
bool isNewInstance(const Value& self, Object* prototype);
// Adds a property whose value native functions compute and store.
void nativeProperty(Object* owner, const char* name, Avm& avm, NativeFunction getter, NativeFunction setter = {});

} // namespace swf
