/*
 * Attaches native functions to objects as methods and builds native classes. Every member stored
 * here goes through setHidden, so for..in skips it.
 */
#include "NativeHelpers.h"

#include "Avm.h"

namespace swf {

void method(Object* owner, const char* name, Avm& avm, NativeFunction function)
{
    owner->setHidden(QLatin1String(name), Value(avm.newFunction(std::move(function))));
}

FunctionObject* defineClass(Avm& avm, const char* name, Object* prototype, NativeFunction constructor)
{
    FunctionObject* function = avm.newFunction(std::move(constructor));
    // setHidden writes even over a ReadOnly property, so any existing prototype slot is replaced.
    function->setHidden(QStringLiteral("prototype"), Value(prototype));
    prototype->setHidden(QStringLiteral("constructor"), Value(function));
    avm.global()->setHidden(QLatin1String(name), Value(function));
    return function;
}

} // namespace swf
