#pragma once

#include "Object.h"

#include <vector>

namespace swf {

class Avm;
class FunctionObject;

// The locals of one function call. "arguments" and "super" are made only when the function
// first reads them, so most calls never build either object.
class Activation : public Object {
public:
    struct Call {
        FunctionObject* callee = nullptr;
        FunctionObject* caller = nullptr;
        Value self;
        std::vector<Value> args;
        Object* home = nullptr;   // the prototype the function was found on
    };
    Activation(Avm& avm, Call call, bool argumentsLocal, bool superLocal);
    // Makes the activation of a finished call that nothing captured ready for another call.
    void reuse(Call call, bool argumentsLocal, bool superLocal);

    // A closure defined in the call, or a call with the activation as "this", keeps it beyond
    // the call; other activations are reused.
    void capture() { m_captured = true; }
    bool captured() const { return m_captured; }

    // The objects themselves, made on first use.
    Object* arguments();
    Object* super();
    // The super object if one was made, for telling calls through it apart.
    Object* madeSuper() const { return m_super; }
    const Value& self() const { return m_call.self; }
    const std::vector<Value>& args() const { return m_call.args; }

    std::optional<Value> getOwn(const QString& name, bool caseSensitive) const override;
    bool removeOwn(const QString& name, bool caseSensitive) override;
    void appendReferences(std::vector<Object*>& found) const override;
    Activation* asActivation() override { return this; }

private:
    Avm& m_avm;
    Call m_call;
    bool m_argumentsLocal;   // the names are locals unless DefineFunction2 flags say otherwise
    bool m_superLocal;
    Object* m_arguments = nullptr;
    Object* m_super = nullptr;
    bool m_captured = false;
};

} // namespace swf
