#include "ObjectClass.h"

#include "Avm.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "MovieDefinition.h"
#include "NativeClass.h"

namespace swf {

namespace {

FunctionObject* functionOf(const Value& value)
{
    return value.object() ? value.object()->asFunction() : nullptr;
}

// Object(value): a new object for nothing, a wrapper for a primitive, an object as it is.
// Called as a function without a value, it makes an object without a prototype.
Value toObject(Avm& avm, const Value& self, const Value& value)
{
    if (value.isNullish())
        return isNewInstance(self, avm.objectPrototype()) ? self : Value(avm.make<Object>());
    if (value.isObject() || avm.version() < 6)   // version 5 leaves primitives as they are
        return value;
    return Value(wrapPrimitive(avm, value));
}

Value addProperty(Avm& avm, const Value& self, const NativeArgs& args)
{
    const QString name = avm.toString(arg(args, 0));
    FunctionObject* getter = functionOf(arg(args, 1));
    FunctionObject* setter = functionOf(arg(args, 2));
    if (!self.object() || name.isEmpty() || !getter || (!setter && !arg(args, 2).isNull()))
        return Value(false);
    self.object()->addAccessor(name, getter, setter);
    return Value(true);
}

// A property of the object itself, invisible ones (by version) excepted.
const Object::Property* ownProperty(Avm& avm, const Value& self, const Value& name)
{
    return self.object() ? self.object()->find(avm.toString(name), avm.caseSensitive()) : nullptr;
}

Value hasOwnProperty(Avm& avm, const Value& self, const NativeArgs& args)
{
    Object* object = self.object();
    return Value(object && object->getOwn(avm.toString(arg(args, 0)), avm.caseSensitive()).has_value());
}

Value isPropertyEnumerable(Avm& avm, const Value& self, const NativeArgs& args)
{
    const Object::Property* property = ownProperty(avm, self, arg(args, 0));
    return Value(property && !(property->flags & Object::DontEnum));
}

Value isPrototypeOf(Avm&, const Value& self, const NativeArgs& args)
{
    Object* object = arg(args, 0).object();
    for (int hops = 0; object && self.object() && hops < 256; ++hops) {
        object = object->prototype();
        if (object == self.object())
            return Value(true);
    }
    return Value(false);
}

Value watch(Avm& avm, const Value& self, const NativeArgs& args)
{
    const QString name = avm.toString(arg(args, 0));
    if (!self.object() || !functionOf(arg(args, 1)))
        return Value(false);
    self.object()->watch(name, args[1], arg(args, 2), avm.caseSensitive());
    return Value(true);
}

Value unwatch(Avm& avm, const Value& self, const NativeArgs& args)
{
    const QString name = avm.toString(arg(args, 0));
    return Value(self.object() && self.object()->unwatch(name, avm.caseSensitive()));
}

// The names ASSetPropFlags works on: a comma-separated list, the items of an array, or all
// properties for null.
std::function<bool(const QString&)> selectedNames(Avm& avm, const Value& names)
{
    if (names.isNull())
        return [](const QString&) { return true; };
    QStringList list;
    if (names.isObject()) {
        const int length = avm.toInt32(avm.getMember(names, QStringLiteral("length")));
        for (int i = 0; i < std::min(length, 1 << 16); ++i)
            list << avm.toString(avm.getMember(names, QString::number(i)));
    } else {
        list = avm.toString(names).split(QLatin1Char(','));
    }
    const Qt::CaseSensitivity cs = avm.caseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return [list, cs](const QString& name) { return list.contains(name, cs); };
}

Value setPropFlags(Avm& avm, const Value&, const NativeArgs& args)
{
    Object* object = arg(args, 0).object();
    if (!object)
        return Value();
    // The bit masks convert before the names, as the Flash Player does it.
    const auto set = static_cast<quint16>(avm.toInt32(arg(args, 2)));
    const auto clear = static_cast<quint16>(avm.toInt32(arg(args, 3)));
    object->changeFlags(selectedNames(avm, arg(args, 1)), set, clear, avm.version());
    return Value();
}

// Object.registerClass(symbol, constructor): clips of symbols exported under that name are made
// as instances of the class; anything but a function unregisters it.
Value registerClass(Avm& avm, const Value&, const NativeArgs& args)
{
    if (args.size() < 2)
        return Value(false);
    const MovieClip* timeline = avm.runningTimeline() ? avm.runningTimeline()->asClip() : nullptr;
    const int version = timeline ? timeline->movie().version() : avm.version();
    avm.classes().registerClass(avm.toString(args[0]), version >= 7, functionOf(args[1]));
    return Value(true);
}

} // namespace

void installObjectClass(Avm& avm)
{
    Object* proto = avm.objectPrototype();
    FunctionObject* constructor = defineClass(avm, "Object", proto, [](Avm& a, const Value& self, const NativeArgs& args) {
        return toObject(a, self, arg(args, 0));
    });
    method(constructor, "registerClass", avm, registerClass);
    method(proto, "toString", avm, [](Avm&, const Value& self, const NativeArgs&) {
        const bool function = self.object() && self.object()->asFunction();
        return Value(function ? QStringLiteral("[type Function]") : QStringLiteral("[object Object]"));
    });
    method(proto, "toLocaleString", avm, [](Avm& a, const Value& self, const NativeArgs&) {
        return a.call(a.getMember(self, QStringLiteral("toString")), self, {});
    });
    method(proto, "valueOf", avm, [](Avm&, const Value& self, const NativeArgs&) { return self; });
    method(proto, "addProperty", avm, addProperty);
    method(proto, "hasOwnProperty", avm, hasOwnProperty);
    method(proto, "isPropertyEnumerable", avm, isPropertyEnumerable);
    method(proto, "isPrototypeOf", avm, isPrototypeOf);
    method(proto, "watch", avm, watch);
    method(proto, "unwatch", avm, unwatch);
    // The methods that came with version 6 stay hidden from older movies.
    const QStringList version6 = {QStringLiteral("hasOwnProperty"), QStringLiteral("isPropertyEnumerable"),
                                  QStringLiteral("isPrototypeOf")};
    proto->changeFlags([&](const QString& name) { return version6.contains(name); }, Object::OnlyVersion6Up, 0, avm.version());
    method(avm.global(), "ASSetPropFlags", avm, setPropFlags);
}

} // namespace swf
