#include "AsBroadcaster.h"

#include "ArrayObject.h"
#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <algorithm>

namespace swf {

namespace {

ArrayObject* listenersOf(Avm& avm, const Value& owner)
{
    return dynamic_cast<ArrayObject*>(avm.getMember(owner, QStringLiteral("_listeners")).object());
}

// A script may set the list's length to anything: the listeners are charged before they are read.
std::vector<Value> listenersIn(Avm& avm, const ArrayObject& list)
{
    avm.countInstructions(std::max(list.length(), 0));
    return list.items();
}

// Undefined and null count as the same listener.
bool sameListener(const Value& a, const Value& b)
{
    if (a.isNullish() && b.isNullish())
        return true;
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
bool removeListener(Avm& avm, ArrayObject& list, const Value& listener)
{
    std::vector<Value> items = listenersIn(avm, list);
    const auto found = std::find_if(items.begin(), items.end(), [&](const Value& item) { return sameListener(item, listener); });
    if (found == items.end())
        return false;
    items.erase(found);
    list.assign(items);
    return true;
}

} // namespace

void installAsBroadcaster(Avm& avm)
{
    // A class whose instances are plain objects; its methods are the constructor's own.
    Object* broadcaster = defineClass(avm, "AsBroadcaster", avm.newObject(), [](Avm&, const Value&, const std::vector<Value>&) {
        return Value();
    });
    method(broadcaster, "addListener", avm, [](Avm& a, const Value& self, const std::vector<Value>& args) {
        if (ArrayObject* list = listenersOf(a, self)) {
            removeListener(a, *list, arg(args, 0));
            list->push(arg(args, 0));
        }
        return Value(true);
    });
    method(broadcaster, "removeListener", avm, [](Avm& a, const Value& self, const std::vector<Value>& args) {
        ArrayObject* list = listenersOf(a, self);
        return Value(list && removeListener(a, *list, arg(args, 0)));
    });
    method(broadcaster, "broadcastMessage", avm, [](Avm& a, const Value& self, const std::vector<Value>& args) {
        if (args.empty())
            return Value();
        // True when there was a listener to tell.
        const bool told = broadcast(a, self, a.toString(args[0]), std::vector<Value>(args.begin() + 1, args.end()));
        return told ? Value(true) : Value();
    });
    method(broadcaster, "initialize", avm, [](Avm& a, const Value&, const std::vector<Value>& args) {
        if (Object* owner = arg(args, 0).object())
            makeBroadcaster(a, owner);
        return Value();
    });
}

void makeBroadcaster(Avm& avm, Object* owner)
{
    const Value broadcaster = avm.getMember(Value(avm.global()), QStringLiteral("AsBroadcaster"));
    for (const char* name : {"addListener", "removeListener", "broadcastMessage"})
        owner->setHidden(QLatin1String(name), avm.getMember(broadcaster, QLatin1String(name)));
    owner->setHidden(QStringLiteral("_listeners"), Value(avm.newArray()));
}

// An empty message calls each listener itself, as a method call without a name does.
bool broadcast(Avm& avm, const Value& owner, const QString& message, const std::vector<Value>& args)
{
    ArrayObject* list = listenersOf(avm, owner);
    if (!list)
        return false;
    const std::vector<Value> listeners = listenersIn(avm, *list);
    for (const Value& listener : listeners) {
        if (message.isEmpty())
            avm.call(listener, Value(), args);
        else
            avm.call(avm.getMember(listener, message), listener, args);
    }
    return !listeners.empty();
}

} // namespace swf
