#include "FunctionObject.h"

namespace swf {

FunctionObject::FunctionObject(Object* prototype, NativeFunction native)
    : Object(prototype), m_native(std::move(native))
{
}

FunctionObject::FunctionObject(Object* prototype, ScriptFunction script)
    : Object(prototype), m_script(std::move(script))
{
}

void FunctionObject::appendReferences(std::vector<Object*>& found) const
{
    Object::appendReferences(found);
    found.insert(found.end(), m_script.scope.begin(), m_script.scope.end());
    if (m_script.timeline)
        found.push_back(m_script.timeline);
}

} // namespace swf
