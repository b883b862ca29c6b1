#include "NativeFunctions.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <limits>

namespace swf {

namespace {

// Methods (or accessors: a getter index and the setter index after it) of one object, numbered
// from the first index on in the order of the names.
struct NativeGroup {
    int category;
    const char* owner;   // dotted path from _global; empty for _global itself
    int first;
    const char* names;
    bool accessors = false;
};

const NativeGroup kGroups[] = {
    {100, "", 0, "escape,unescape,parseInt,parseFloat"},
    {101, "Object.prototype", 0, "watch,unwatch,addProperty,valueOf,toString,hasOwnProperty,isPrototypeOf,isPropertyEnumerable"},
    {101, "Object", 8, "registerClass"},
    {103, "Date.prototype", 0,
     "getFullYear,getYear,getMonth,getDate,getDay,getHours,getMinutes,getSeconds,getMilliseconds,setFullYear,setMonth,"
     "setDate,setHours,setMinutes,setSeconds,setMilliseconds,getTime,setTime,getTimezoneOffset,toString,setYear"},
    {103, "Date.prototype", 128,
     "getUTCFullYear,getUTCYear,getUTCMonth,getUTCDate,getUTCDay,getUTCHours,getUTCMinutes,getUTCSeconds,"
     "getUTCMilliseconds,setUTCFullYear,setUTCMonth,setUTCDate,setUTCHours,setUTCMinutes,setUTCSeconds,setUTCMilliseconds"},
    {103, "", 256, "Date"},
    {103, "Date", 257, "UTC"},
    {106, "Number.prototype", 0, "valueOf,toString"},
    {107, "Boolean.prototype", 0, "valueOf,toString"},
    {200, "Math", 0, "abs,min,max,sin,cos,atan2,tan,exp,log,sqrt,round,random,floor,ceil,atan,asin,acos,pow"},
    {251, "String.prototype", 0,
     "valueOf,toString,toUpperCase,toLowerCase,charAt,charCodeAt,concat,indexOf,lastIndexOf,slice,substring,split,substr"},
    {251, "String", 14, "fromCharCode"},
    {252, "", 0, "Array"},
    {252, "Array.prototype", 1, "push,pop,concat,shift,unshift,slice,join,splice,toString,sort,reverse,sortOn"},
    {1109, "flash.filters.ConvolutionFilter.prototype", 1, "matrixX,matrixY,matrix,divisor,bias,preserveAlpha,clamp,color,alpha", true},
};

// The version bits of a name's prefix: a name may start with the lowest version that sees it,
// "6" to "9" or "10". A "1" not followed by "0" drops out and restricts nothing.
quint16 takeVersionPrefix(QString& name)
{
    if (name.startsWith(QLatin1String("10"))) {
        name.remove(0, 2);
        return Object::OnlyVersion10Up;
    }
    const QChar first = name.isEmpty() ? QChar() : name.at(0);
    const quint16 flags = first == QLatin1Char('6') ? Object::OnlyVersion6Up
                          : first == QLatin1Char('7') ? Object::OnlyVersion7Up
                          : first == QLatin1Char('8') ? Object::OnlyVersion8Up
                          : first == QLatin1Char('9') ? Object::OnlyVersion9Up
                                                      : 0;
    if (flags || first == QLatin1Char('1'))
        name.remove(0, 1);
    return flags;
}

// Calls back for each name of a comma-separated list with its version bits and its index;
// every entry, an empty one too, takes the next index (two with accessors). Indices wrap at
// 32 bits.
void forEachNativeName(const QString& names, qint32 first, int step,
                       const std::function<void(const QString&, quint16, qint32)>& visit)
{
    qint64 index = first;
    for (const QStringView entry : names.tokenize(QLatin1Char(','))) {
        QString name = entry.toString();
        const quint16 flags = takeVersionPrefix(name);
        if (!name.isEmpty())
            visit(name, flags, static_cast<qint32>(index));
        index += step;
    }
}

Object* ownerObject(Avm& avm, const char* path)
{
    Value owner(avm.global());
    for (const QString& part : QString::fromLatin1(path).split(QLatin1Char('.'), Qt::SkipEmptyParts))
        owner = owner.object() ? owner.object()->getOwn(part, true).value_or(Value()) : Value();
    return owner.object();
}

void addGroup(Avm& avm, const NativeGroup& group)
{
    Object* owner = ownerObject(avm, group.owner);
    if (!owner)
        return;
    NativeTable& table = avm.natives();
    forEachNativeName(QLatin1String(group.names), group.first, group.accessors ? 2 : 1,
                      [&](const QString& name, quint16, qint32 index) {
        if (!group.accessors) {
            table.add(group.category, index, owner->getOwn(name, true).value_or(Value()).object());
        } else if (const Object::Property* property = owner->accessor(name, true)) {
            table.add(group.category, index, property->getter);
            table.add(group.category, index + 1, property->setter);
        }
    });
}

// The Math slots without a function still read their first two arguments as numbers, as every
// Math function does, and give NaN.
Value unassignedMathSlot(Avm& avm, const Value&, const NativeArgs& args)
{
    for (std::size_t i = 0; i < std::min<std::size_t>(args.size(), 2); ++i)
        avm.toNumber(args[i]);
    return Value(std::numeric_limits<double>::quiet_NaN());
}

void addUnlistedFunctions(Avm& avm)
{
    NativeTable& table = avm.natives();
    table.add(2, 0, avm.newFunction([](Avm& a, const Value&, const NativeArgs&) { return Value(a.runningConstruction()); }));
    table.add(100, 4, avm.newFunction([](Avm& a, const Value&, const NativeArgs& args) {
        a.trace(arg(args, 0).isUndefined() ? QStringLiteral("undefined") : a.toString(args[0]));
        return Value();
    }));
    table.setFallback(200, avm.newFunction(unassignedMathSlot));
}

// ASnative(category, index): the function, or undefined. The index wraps at 32 bits.
Value nativeFunction(Avm& avm, const NativeArgs& args)
{
    if (args.size() != 2)
        return Value();
    Object* function = avm.natives().find(avm.toInt32(args[0]), avm.toInt32(args[1]));
    return function ? Value(function) : Value();
}

// ASSetNative and ASSetNativeAccessor: (object, category, names, first index). A new property
// gets the version bits of its name; a method stored over an existing property keeps its bits,
// an accessor replaces them.
Value attachNatives(Avm& avm, const NativeArgs& args, bool accessors)
{
    Object* object = arg(args, 0).object();
    if (!object || args.size() < 3)
        return Value();
    const int category = avm.toInt32(args[1]);
    const QString names = avm.toString(args[2]);
    const qint32 first = avm.toInt32(arg(args, 3));
    const bool caseSensitive = avm.caseSensitive();
    forEachNativeName(names, first, accessors ? 2 : 1, [&](const QString& name, quint16 flags, qint32 index) {
        avm.countInstructions(1);
        const auto selects = [&](const QString& other) {
            return other.compare(name, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
        };
        const NativeTable& table = avm.natives();
        if (accessors) {
            const auto setterIndex = static_cast<qint32>(static_cast<qint64>(index) + 1);
            object->addAccessor(name, table.find(category, index), table.find(category, setterIndex));
            object->changeFlags(selects, flags, 0xFFFF, avm.version());
            return;
        }
        Object* function = table.find(category, index);
        const bool existed = object->getOwn(name, caseSensitive).has_value();
        object->setOwn(name, function ? Value(function) : Value(), caseSensitive);
        if (!existed)
            object->changeFlags(selects, flags, 0, avm.version());
    });
    return Value();
}

} // namespace

void installNativeFunctions(Avm& avm)
{
    for (const NativeGroup& group : kGroups)
        addGroup(avm, group);
    addUnlistedFunctions(avm);
    Object* global = avm.global();
    method(global, "ASnative", avm, [](Avm& a, const Value&, const NativeArgs& args) { return nativeFunction(a, args); });
    method(global, "ASSetNative", avm, [](Avm& a, const Value&, const NativeArgs& args) { return attachNatives(a, args, false); });
    method(global, "ASSetNativeAccessor", avm, [](Avm& a, const Value&, const NativeArgs& args) {
        return attachNatives(a, args, true);
    });
}

} // namespace swf
