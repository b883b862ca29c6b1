#include "NativeClass.h"

#include "ArrayObject.h"
#include "Avm.h"
#include "ClipObject.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"

#include <QRegularExpression>
#include <algorithm>
#include <typeinfo>

namespace swf {

void method(Object* owner, const char* name, Avm& avm, NativeFunction function)
{
    owner->setHidden(QLatin1String(name), Value(avm.newFunction(std::move(function))));
}

FunctionObject* defineClass(Avm& avm, const char* name, Object* prototype, NativeFunction constructor)
{
    return definePackagedClass(avm, avm.global(), name, prototype, std::move(constructor));
}

FunctionObject* definePackagedClass(Avm& avm, Object* package, const char* name, Object* prototype, NativeFunction constructor)
{
    FunctionObject* function = avm.newFunction(std::move(constructor));
    function->setHidden(QStringLiteral("prototype"), Value(prototype));
    prototype->setHidden(QStringLiteral("constructor"), Value(function));
    package->setHidden(QLatin1String(name), Value(function));
    return function;
}

Object* package(Avm& avm, const QString& path)
{
    Object* current = avm.global();
    for (const QString& part : path.split(QLatin1Char('.'))) {
        Object* next = current->getOwn(part, true).value_or(Value()).object();
        if (!next) {
            next = avm.newObject();
            current->setHidden(part, Value(next));
        }
        current = next;
    }
    return current;
}

bool inherits(const Value& value, Object* prototype)
{
    Object* object = value.object() ? value.object()->prototype() : nullptr;
    for (int hops = 0; object && hops < 256; ++hops, object = object->prototype()) {
        if (object == prototype)
            return true;
    }
    return false;
}

double numberMember(Avm& avm, const Value& object, const char* name)
{
    return avm.toNumber(avm.getMember(object, QLatin1String(name)));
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

namespace {

ArrayObject* listenersOf(Avm& avm, const Value& owner)
{
    return dynamic_cast<ArrayObject*>(avm.getMember(owner, QStringLiteral("_listeners")).object());
}

bool sameListener(const Value& a, const Value& b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Value::Type::Object: return a.object() == b.object();
    case Value::Type::Number: return a.number() == b.number();
    case Value::Type::String: return a.string() == b.string();
    case Value::Type::Boolean: return a.boolean() == b.boolean();
    default: return true;
    }
}

// Takes the listener out of the list; whether it was there.
bool removeListener(ArrayObject& list, const Value& listener)
{
    std::vector<Value> items = list.items();
    const auto found = std::find_if(items.begin(), items.end(), [&](const Value& item) { return sameListener(item, listener); });
    if (found == items.end())
        return false;
    items.erase(found);
    list.assign(items);
    return true;
}

} // namespace

void installListenerMethods(Avm& avm, Object* owner)
{
    owner->setHidden(QStringLiteral("_listeners"), Value(avm.newArray()));
    method(owner, "addListener", avm, [](Avm& a, const Value& self, const std::vector<Value>& args) {
        if (ArrayObject* list = listenersOf(a, self)) {
            removeListener(*list, arg(args, 0));
            list->push(arg(args, 0));
        }
        return Value(true);
    });
    method(owner, "removeListener", avm, [](Avm& a, const Value& self, const std::vector<Value>& args) {
        ArrayObject* list = listenersOf(a, self);
        return Value(list && removeListener(*list, arg(args, 0)));
    });
    method(owner, "broadcastMessage", avm, [](Avm& a, const Value& self, const std::vector<Value>& args) {
        if (args.empty())
            return Value();
        broadcast(a, self, a.toString(args[0]), std::vector<Value>(args.begin() + 1, args.end()));
        return Value();
    });
}

void broadcast(Avm& avm, const Value& owner, const QString& message, const std::vector<Value>& args)
{
    ArrayObject* list = listenersOf(avm, owner);
    if (!list)
        return;
    for (const Value& listener : list->items())
        avm.call(avm.getMember(listener, message), listener, args);
}

Object* globalObject(Avm& avm, const char* name)
{
    Object* object = avm.newObject();
    avm.global()->setHidden(QLatin1String(name), Value(object));
    return object;
}

MovieClip* targetClip(Avm& avm, const Value& target)
{
    if (MovieClip* clip = target.object() ? target.object()->asClip() : nullptr)
        return clip;
    if (!target.isString())
        return nullptr;
    static const QRegularExpression separators(QStringLiteral("[./:]"));
    const bool absolute = target.string().startsWith(QLatin1Char('/')) || target.string().startsWith(QLatin1String("_level"));
    Value current = absolute || !avm.runningTimeline() ? Value(avm.root().object()) : Value(avm.runningTimeline());
    for (const QString& part : target.string().split(separators, Qt::SkipEmptyParts)) {
        if (!part.startsWith(QLatin1String("_level")))
            current = avm.getMember(current, part);
    }
    return current.object() ? current.object()->asClip() : nullptr;
}

} // namespace swf
