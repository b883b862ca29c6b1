#include "NativeClass.h"

#include "Avm.h"

#include <typeinfo>

namespace swf {

void method(Object* owner, const char* name, Avm& avm, NativeFunction function)
{
    owner->setHidden(QLatin1String(name), Value(avm.newFunction(std::move(function))));
}

FunctionObject* defineClass(Avm& avm, const char* name, Object* prototype, NativeFunction constructor)
{
    FunctionObject* function = avm.newFunction(std::move(constructor));
    function->setHidden(QStringLiteral("prototype"), Value(prototype));
    prototype->setHidden(QStringLiteral("constructor"), Value(function));
    avm.global()->setHidden(QLatin1String(name), Value(function));
    return function;
}

bool isNewInstance(const Value& self, Object* prototype)
{
    Object* object = self.object();
    return object && object->prototype() == prototype && typeid(*object) == typeid(Object);
}

void nativeProperty(Object* owner, const char* name, Avm& avm, NativeFunction getter, NativeFunction setter)
{
    owner->setHidden(QLatin1String(name), Value());
    owner->addAccessor(QLatin1String(name), avm.newFunction(std::move(getter)),
                       setter ? avm.newFunction(std::move(setter)) : nullptr);
}

} // namespace swf
