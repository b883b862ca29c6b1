#pragma once

#include "FunctionObject.h"

#include <vector>

namespace swf {

class Avm;
class MovieClip;
class Object;

// Building blocks of the built-in classes.

using NativeArgs = std::vector<Value>;

// Adds a native method that for..in does not see.
void method(Object* owner, const char* name, Avm& avm, NativeFunction function);
// Makes a class: its constructor on _global with the prototype, which points back to it.
FunctionObject* defineClass(Avm& avm, const char* name, Object* prototype, NativeFunction constructor);
// A native constructor run by "new" gets a fresh plain object made from its prototype.
bool isNewInstance(const Value& self, Object* prototype);
// Adds a property whose value native functions compute and store.
void nativeProperty(Object* owner, const char* name, Avm& avm, NativeFunction getter, NativeFunction setter = {});
// The same, listed by for..in.
void enumerableProperty(Object* owner, const char* name, Avm& avm, NativeFunction getter, NativeFunction setter = {});

// The package object of a dotted name under _global ("flash.geom"), made where missing.
Object* package(Avm& avm, const QString& path);
// Makes a class inside a package object instead of on _global.
FunctionObject* definePackagedClass(Avm& avm, Object* package, const char* name, Object* prototype, NativeFunction constructor);
// A String, Number or Boolean object that holds the primitive.
Object* wrapPrimitive(Avm& avm, const Value& primitive);
// What a String, Number or Boolean constructor does with its value: run on an instance of its
// class ("new", or super() in a subclass) it stores the value there. Returns the value.
Value storePrimitive(const Value& self, Object* prototype, const Value& primitive);
// Whether the value's prototype chain holds the prototype.
bool inherits(const Value& value, Object* prototype);
// A number the player keeps as a 32-bit integer, cut toward zero: what does not fit (NaN and
// infinities too) becomes the smallest one.
qint32 playerInt(double value);
// A member of an object read as a number.
double numberMember(Avm& avm, const Value& object, const char* name);

// A plain object on _global that for..in does not list.
Object* globalObject(Avm& avm, const char* name);

// The clip a script names: a clip, or its path from the running timeline ("a.b", "/a/b").
MovieClip* targetClip(Avm& avm, const Value& target);
// Makes a global class with a fresh prototype that inherits from Object; returns the prototype.
Object* nativeClass(Avm& avm, const char* name, NativeFunction constructor);

} // namespace swf
