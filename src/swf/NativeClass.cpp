#include "NativeClass.h"

#include "Avm.h"

namespace swf {

void nativeMethod(Object* owner, const char* name, Avm& avm, NativeFunction function)
{
    owner->setHidden(QLatin1String(name), Value(avm.newFunction(std::move(function))));
}

Object* nativeClass(Avm& avm, const char* name, NativeFunction constructor)
{
    Object* prototype = avm.newObject();
    FunctionObject* function = avm.newFunction(std::move(constructor));
    function->setHidden(QStringLiteral("prototype"), Value(prototype));
    prototype->setHidden(QStringLiteral("constructor"), Value(function));
    avm.global()->setHidden(QLatin1String(name), Value(function));
    return prototype;
}

} // namespace swf
