#pragma once

#include "RegisterFile.h"
#include "Value.h"

#include <QString>
#include <memory>
#include <vector>

namespace swf {

class Activation;
class Object;

// A constant pool, shared by the functions defined while it was in force.
using ConstantPool = std::shared_ptr<const std::vector<QString>>;

// What one piece of running bytecode sees: its timeline (the target of unqualified names and
// timeline actions, changed by SetTarget), "this", the scope chain, registers and constants.
struct ExecContext {
    Object* timeline = nullptr;
    Object* originalTimeline = nullptr;
    Value thisValue;
    std::vector<Object*> scope;         // innermost last
    Activation* activation = nullptr;   // locals of a function call
    RegisterFile registers;
    RegisterFile* frameRegisters = nullptr;   // where registers past a function's own count go
    ConstantPool constants;
};

} // namespace swf
