/*
 * Helpers that native classes use to put functions, classes, packages and accessors on script
 * objects through the Avm, and to convert and check script values. defineClass and
 * definePackagedClass link a new constructor and its prototype both ways and store the constructor
 * under a name; package finds or creates the objects along a dotted path to hold it. The rest read
 * numbers, wrap or store primitive values, test prototype chains and resolve clip targets.
 */
#include "NativeClass.h"

#include "Avm.h"
#include "ClipObject.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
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
    // Prototype and constructor point at each other, so objects built from the class can reach the
    // constructor.
    function->setHidden(QStringLiteral("prototype"), Value(prototype));
    prototype->setHidden(QStringLiteral("constructor"), Value(function));
    package->setHidden(QLatin1String(name), Value(function));
    return function;
}

Object* package(Avm& avm, const QString& path)
{
    Object* current = avm.global();
    // "a.b.c" walks or creates a, then b, then c; a member that is not an object is replaced by a
    // new one.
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
    // Starts at the value's prototype, not the value itself; the 256-hop bound ends the walk even
    // if a chain loops back on itself.
    Object* object = value.object() ? value.object()->prototype() : nullptr;
    for (int hops = 0; object && hops < 256; ++hops, object = object->prototype()) {
        if (object == prototype)
            return true;
    }
    return false;
}

qint32 playerInt(double value)
{
    // NaN, infinities and anything outside the signed 32-bit range give the minimum; the rest
    // truncate toward zero, e.g. 3.9 gives 3 and -3.9 gives -3.
    if (!(std::abs(value) < 2147483648.0))
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(value);
}

double numberMember(Avm& avm, const Value& object, const char* name)
{
    return avm.toNumber(avm.getMember(object, QLatin1String(name)));
}

Object* wrapPrimitive(Avm& avm, const Value& primitive)
{
    Object* wrapper = avm.make<Object>(avm.primitivePrototype(primitive));
    wrapper->setPrimitive(primitive);
    return wrapper;
}

Value storePrimitive(const Value& self, Object* prototype, const Value& primitive)
{
    Object* object = self.object();
    // The primitive goes only into plain objects made from the class, never a clip; it is returned
    // whether stored or not.
    if (object && !object->asClip() && inherits(self, prototype))
        object->setPrimitive(primitive);
    return primitive;
}

bool isNewInstance(const Value& self, Object* prototype)
{
    Object* object = self.object();
    // True only when the prototype is the direct one and the object is exactly an Object, not a
    // subclass.
    return object && object->prototype() == prototype && typeid(*object) == typeid(Object);
}

void nativeProperty(Object* owner, const char* name, Avm& avm, NativeFunction getter, NativeFunction setter)
{
    owner->setHidden(QLatin1String(name), Value());
    enumerableProperty(owner, name, avm, std::move(getter), std::move(setter));
}

void enumerableProperty(Object* owner, const char* name, Avm& avm, NativeFunction getter, NativeFunction setter)
{
    // Without a setter function no setter is added.
    owner->addAccessor(QLatin1String(name), avm.newFunction(std::move(getter)),
                       setter ? avm.newFunction(std::move(setter)) : nullptr);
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
    // A path starting with "/" or "_level" resolves from the root clip, as does any path when no
    // timeline is running.
    const bool absolute = target.string().startsWith(QLatin1Char('/')) || target.string().startsWith(QLatin1String("_level"));
    Value current = absolute || !avm.runningTimeline() ? Value(avm.root().object()) : Value(avm.runningTimeline());
    for (const QString& part : target.string().split(separators, Qt::SkipEmptyParts)) {
        // "_level" parts are skipped, so "_level0.a.b" reads a, then b, starting from the root;
        // "a/b" reads a, then b, from the running timeline.
        if (!part.startsWith(QLatin1String("_level")))
            current = avm.getMember(current, part);
    }
    // Null when the path ends on anything that is not a clip.
    return current.object() ? current.object()->asClip() : nullptr;
}

Object* nativeClass(Avm& avm, const char* name, NativeFunction constructor)
{
    Object* prototype = avm.newObject();
    defineClass(avm, name, prototype, std::move(constructor));
    return prototype;
}

} // namespace swf
