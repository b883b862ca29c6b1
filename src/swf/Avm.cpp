/*
 * Runs a movie's scripts: it owns the movie definition, the prototypes and _global made at
 * construction, the level clips, a registry of clips by serial and a heap of objects reclaimed by
 * mark and sweep. Conversions follow the movie's version, and member reads and writes walk
 * prototype chains with getters, setters, watches and __resolve. call runs native functions
 * directly; script functions get an ExecContext, an activation and registers in callScript, and
 * finishCall recycles both. Frame scripts, events and constructions wait in m_actions until
 * runQueue or runConstruction drains them, each through runGuarded, which resets the instruction
 * budget and turns SwfError and ScriptThrow into reports. HostCall brackets entry from the host:
 * the outermost one resets both budgets, and leaving it collects garbage once the heap passes its
 * threshold.
 */
#include "Avm.h"

#include "ActionBlock.h"
#include "ActionRunner.h"
#include "Activation.h"
#include "ArgumentLists.h"
#include "ArrayObject.h"
#include "Builtins.h"
#include "ClipBounds.h"
#include "ClipObject.h"
#include "MovieClip.h"
#include "MovieDefinition.h"
#include "NumberFormat.h"
#include "NumberParse.h"
#include "ScopedChange.h"
#include "ScriptThrow.h"
#include "SwfError.h"
#include "SwfText.h"
#include "TextFieldClass.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>
#include <cmath>

namespace swf {

namespace {

// Bits of a DefineFunction2 flag word. A preload bit puts the value in a register and a suppress
// bit keeps it out; isLocal in callScript gives a local only when neither bit of a pair is set.
enum PreloadFlag : quint16 {
    PreloadThis = 0x01,
    PreloadArguments = 0x04,
    PreloadSuper = 0x10,
    PreloadRoot = 0x40,
    PreloadParent = 0x80,
    PreloadGlobal = 0x100,
    SuppressThis = 0x02,
    SuppressArguments = 0x08,
    SuppressSuper = 0x20,
};

} // namespace

// Each prototype is made before installBuiltins, which fills them and _global. The root clip is
// made last, once builtins exist.
Avm::Avm(std::shared_ptr<const MovieDefinition> movie)
    : m_movie(std::move(movie)), m_version(m_movie->version()), m_clipBounds(std::make_unique<ClipBounds>())
{
    m_embeddedFonts = std::make_unique<EmbeddedFonts>(*m_movie);
    m_clipBounds->noteMeasuringVersion(m_version);
    m_clock.start();
    // The movie's own limit counts the frame script as the first level.
    if (const int limit = m_movie->maxRecursionDepth(); limit > 0)
        m_maxCallDepth = std::min(limit - 1, kMaxCallDepth);
    // Object.prototype ends every chain: it has no prototype, and the other prototypes inherit
    // from it.
    m_objectPrototype = make<Object>(nullptr);
    m_functionPrototype = make<Object>(m_objectPrototype);
    m_arrayPrototype = make<Object>(m_objectPrototype);
    m_stringPrototype = make<Object>(m_objectPrototype);
    m_numberPrototype = make<Object>(m_objectPrototype);
    m_booleanPrototype = make<Object>(m_objectPrototype);
    m_clipPrototype = make<Object>(m_objectPrototype);
    m_global = make<Object>(nullptr);   // _global inherits nothing, not even toString
    installBuiltins(*this);
    // Level 0 is held apart from m_levels; level(0) answers with this clip.
    m_root = std::make_unique<MovieClip>(*this, nullptr, 0, &m_movie->root());
}

Avm::~Avm()
{
    // Level clips are destroyed before the root clip, in this order, rather than in member
    // destruction order.
    m_levels.clear();
    m_root.reset();
}

MovieClip* Avm::level(int number) const
{
    // Any other number must be in m_levels; an absent one gives nullptr.
    if (number == 0)
        return m_root.get();
    const auto it = m_levels.find(number);
    return it == m_levels.end() ? nullptr : it->second.get();
}

// Replaces any clip already at that number, which is destroyed when the map slot is overwritten.
MovieClip& Avm::makeLevel(int number)
{
    auto clip = std::make_unique<MovieClip>(*this, nullptr, 0, nullptr);
    clip->setLevel(number);
    // The reference is taken before the move, which empties clip; the map now owns the object.
    MovieClip& made = *clip;
    m_levels[number] = std::move(clip);
    return made;
}

void Avm::removeLevel(int number)
{
    // Erasing an absent number does nothing, and 0 is never in m_levels, so the root stays.
    m_levels.erase(number);
}

// Accepts "_level" or "_flash" (case-insensitive unless the movie is case sensitive), an optional
// sign, then reads digits up to the first non-digit. "_level12abc" gives 12, "_level" alone gives
// 0, and any other name gives nullopt.
std::optional<qint32> Avm::levelNumberOfName(const QString& name) const
{
    const Qt::CaseSensitivity cs = caseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (!name.startsWith(QLatin1String("_level"), cs) && !name.startsWith(QLatin1String("_flash"), cs))
        return std::nullopt;
    constexpr qsizetype kPrefix = 6;
    qsizetype at = kPrefix;
    const bool negative = at < name.size() && name.at(at) == u'-';
    if (negative || (at < name.size() && name.at(at) == u'+'))
        ++at;
    // Unsigned arithmetic wraps modulo 2^32 on long digit runs. A sign is applied by negating in
    // unsigned form: "_level-3" gives 0u - 3, which is -3 once cast to qint32.
    quint32 number = 0;
    for (; at < name.size() && name.at(at) >= u'0' && name.at(at) <= u'9'; ++at)
        number = number * 10 + quint32(name.at(at).unicode() - u'0');
    return static_cast<qint32>(negative ? 0u - number : number);
}

// The first name must be a level name, as in "_level0.a.b"; each following name is a child of the
// clip so far. An empty path splits to one empty name, which is not a level, so it yields nullptr.
MovieClip* Avm::clipAtPath(const QString& dotPath) const
{
    const QStringList names = dotPath.split(QLatin1Char('.'));
    const std::optional<qint32> number = levelNumberOfName(names.front());
    MovieClip* clip = number ? level(*number) : nullptr;
    for (qsizetype i = 1; clip && i < names.size(); ++i) {
        clip = clip->childByName(names.at(i), caseSensitive());
        // A child that is not scriptable ends the walk with nullptr, even when more names follow.
        if (clip && !clip->isScriptable())
            return nullptr;
    }
    return clip;
}

Object* Avm::newObject()
{
    return make<Object>(m_objectPrototype);
}

ArrayObject* Avm::newArray(const std::vector<Value>& items)
{
    auto* array = make<ArrayObject>(m_arrayPrototype);
    for (const Value& item : items)
        array->push(item);
    return array;
}

FunctionObject* Avm::newFunction(NativeFunction native)
{
    return make<FunctionObject>(m_functionPrototype, std::move(native));
}

// Each script function gets a fresh prototype object whose hidden "constructor" points back to it;
// native functions get none.
FunctionObject* Avm::newFunction(ScriptFunction script)
{
    auto* function = make<FunctionObject>(m_functionPrototype, std::move(script));
    Object* prototype = newObject();
    prototype->setHidden(QStringLiteral("constructor"), Value(function));
    function->setHidden(QStringLiteral("prototype"), Value(prototype));
    return function;
}

ClipObject* Avm::makeClipObject(MovieClip* clip)
{
    // Clips that makeTextFieldObject answers for get that object; every other clip gets a plain
    // ClipObject on the clip prototype.
    if (ClipObject* field = makeTextFieldObject(*this, clip))
        return field;
    return make<ClipObject>(*this, m_clipPrototype, clip);
}

// Counts nesting: only the outermost HostCall resets the budgets, so nested host calls draw on the
// outer one's budget.
Avm::HostCall::HostCall(Avm& avm) : m_avm(avm)
{
    if (m_avm.m_hostCallDepth++ == 0) {
        m_avm.m_budget = kInstructionBudget;
        m_avm.m_hostCallBudget = kHostCallBudget;
    }
}

Avm::HostCall::~HostCall()
{
    // Collection waits for the outermost exit, so it never runs while an enclosing host call is
    // still in progress.
    if (--m_avm.m_hostCallDepth == 0 && m_avm.m_heap.size() >= m_avm.m_collectionThreshold)
        m_avm.collectGarbage();
}

// Marks everything reachable from the roots, then frees the rest.
void Avm::collectGarbage()
{
    m_spareActivations.clear();   // unreferenced ones are freed with the rest
    // Marking uses an explicit worklist, not recursion, so deep object graphs cannot overflow the
    // native stack.
    std::vector<Object*> pending = roots();
    while (!pending.empty()) {
        Object* object = pending.back();
        pending.pop_back();
        // Roots and references may be null (no running function, a value that is not an object);
        // these are skipped.
        if (!object || object->isMarked())
            continue;
        object->setMarked(true);
        object->appendReferences(pending);
    }
    // The sweep destroys every unmarked object. Clearing the marks afterwards leaves the next
    // collection starting clean.
    std::erase_if(m_heap, [](const std::unique_ptr<Object>& object) { return !object->isMarked(); });
    for (const auto& object : m_heap)
        object->setMarked(false);
    // The next collection waits until the heap doubles: 3000 survivors set the threshold to 6000,
    // unless kMinCollectionThreshold is higher.
    m_collectionThreshold = std::max(kMinCollectionThreshold, 2 * m_heap.size());
}

// The prototypes and globals, every clip's object (a removed clip's object lives on only while
// something references it), the pending frame scripts and whatever a script is running on.
std::vector<Object*> Avm::roots() const
{
    std::vector<Object*> roots = {m_objectPrototype, m_functionPrototype, m_arrayPrototype,
                                  m_stringPrototype, m_numberPrototype,   m_booleanPrototype,
                                  m_clipPrototype,   m_global,            m_runningTimeline,
                                  m_runningFunction};
    for (const auto& [serial, clip] : m_clips)
        roots.push_back(clip->objectIfMade());
    m_actions.appendReferences(roots);
    m_classes.appendReferences(roots);
    m_natives.appendReferences(roots);
    // Values on the stack that are not objects give null here, which marking skips.
    for (const Value& value : m_stack)
        roots.push_back(value.object());
    m_timers.appendReferences(roots);
    m_requests.appendReferences(roots);
    m_deferredEvents.appendReferences(roots);
    m_sounds.appendReferences(roots);
    return roots;
}

QString Avm::nextInstanceName()
{
    // The counter is incremented first, so names count up from one past its current value, e.g.
    // "instance1" from zero.
    return QStringLiteral("instance%1").arg(++m_instanceCounter);
}

// Version 4 reads the longest leading decimal number (0 when there is none).
double Avm::parseNumber(const QString& text) const
{
    // The pattern reads a sign, digits, an optional point and fraction, or a leading point, then
    // an exponent only when digits follow the e. " 12.5abc" gives 12.5, ".5e2x" gives 50, "1e"
    // gives 1 and "abc" gives 0.
    if (m_version < 5) {
        static const QRegularExpression prefix(QStringLiteral("^[-+]?(\\d+\\.?\\d*([eE][-+]?\\d+)?|\\.\\d+([eE][-+]?\\d+)?)"));
        const auto match = prefix.match(text.trimmed());
        return match.hasMatch() ? match.captured(0).toDouble() : 0;
    }
    return scriptTextToNumber(text, m_version);
}

// Decoding depends on version (below 6 and from 6 on), so short byte strings of up to 64 bytes are
// cached per group. After 4096 entries in a group, new texts are decoded each time and not stored.
QString Avm::codeText(QByteArrayView bytes, int version)
{
    constexpr qsizetype kLongestShared = 64;
    constexpr qsizetype kMostShared = 4096;
    if (bytes.size() > kLongestShared)
        return decodeText(bytes.toByteArray(), version);
    QHash<QByteArray, QString>& texts = m_codeTexts[version >= 6 ? 1 : 0];
    // fromRawData wraps the caller's bytes without copying for the lookup; the insert below stores
    // a deep copy, since the key only borrows those bytes.
    const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
    if (auto it = texts.constFind(key); it != texts.constEnd())
        return *it;
    QString text = decodeText(key, version);
    if (texts.size() < kMostShared)
        texts.insert(bytes.toByteArray(), text);
    return text;
}

// Undefined and null give NaN from version 7 and 0 before it. Objects go through valueOf; a
// primitive result is converted in turn.
double Avm::toNumber(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Undefined:
    case Value::Type::Null:
        return m_version >= 7 ? std::nan("") : 0;
    case Value::Type::Boolean:
        return value.boolean() ? 1 : 0;
    case Value::Type::Number:
        return value.number();
    case Value::Type::String:
        return parseNumber(value.string());
    case Value::Type::Object: {
        const Value primitive = toPrimitive(value);
        if (!primitive.isObject())
            return toNumber(primitive);
        // A clip reference stays an object after toPrimitive, so it gives NaN even in version 4,
        // where other objects give 0.
        return m_version < 5 && !value.object()->refersToClip() ? 0 : std::nan("");   // version 4 reads objects as 0
    }
    }
    return 0;
}

QString Avm::toString(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Undefined:
        // Before version 7 undefined converts to the empty string.
        return m_version >= 7 ? QStringLiteral("undefined") : QString();
    case Value::Type::Null:
        return QStringLiteral("null");
    case Value::Type::Boolean:
        if (m_version < 5)
            return value.boolean() ? QStringLiteral("1") : QStringLiteral("0");
        return value.boolean() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Type::Number:
        return formatNumber(value.number());
    case Value::Type::String:
        return value.string();
    case Value::Type::Object:
        break;
    }
    Object* object = value.object();
    // A clip reference is named by its dot path, such as "_level0.a", and never calls toString.
    if (object->refersToClip()) {   // a clip that is gone has no path
        const MovieClip* clip = object->asClip();
        return clip ? clip->dotPath() : QString();
    }
    // A toString that returns anything but a string is ignored. Conversions never ask __resolve.
    const Value method = lookup(object, QStringLiteral("toString")).value_or(Value());
    if (method.object() && method.object()->asFunction()) {
        const Value result = call(method, value, {});
        if (result.isString())
            return result.string();
    }
    return object->asFunction() ? QStringLiteral("[type Function]") : QStringLiteral("[type Object]");
}

// NaN and infinities give 0. Otherwise the number is truncated and reduced modulo 2^32 keeping its
// sign, then wrapped into 32 bits: 4294967297 gives 1, -1 stays -1, and 2147483648 becomes
// -2147483648.
qint32 Avm::toInt32(const Value& value)
{
    const double n = toNumber(value);
    if (!std::isfinite(n))
        return 0;
    return static_cast<qint32>(static_cast<quint32>(static_cast<qint64>(std::fmod(std::trunc(n), 4294967296.0))));
}

bool Avm::toBoolean(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Undefined:
    case Value::Type::Null:
        return false;
    case Value::Type::Boolean:
        return value.boolean();
    case Value::Type::Number:
        return !std::isnan(value.number()) && value.number() != 0;
    case Value::Type::String:
        // From version 7 only the empty string is false. Earlier a string is false when it parses
        // to 0 or NaN, so "0" is false and "1" true.
        if (m_version >= 7)
            return !value.string().isEmpty();
        return toBoolean(Value(parseNumber(value.string())));
    case Value::Type::Object:
        return true;
    }
    return false;
}

// Non-objects and clip references come back unchanged. An object without a callable valueOf gives
// undefined, and a valueOf that returns an object passes that object on.
Value Avm::toPrimitive(const Value& value)
{
    Object* object = value.object();
    if (!object || object->refersToClip())
        return value;
    // Whatever valueOf returns counts, objects included; an object without one has no value.
    const Value method = lookup(object, QStringLiteral("valueOf")).value_or(Value());
    if (method.object() && method.object()->asFunction())
        return call(method, value, {});
    return Value();
}

QString Avm::typeOf(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Undefined: return QStringLiteral("undefined");
    case Value::Type::Null: return QStringLiteral("null");
    case Value::Type::Boolean: return QStringLiteral("boolean");
    case Value::Type::Number: return QStringLiteral("number");
    case Value::Type::String: return QStringLiteral("string");
    case Value::Type::Object: break;
    }
    // This holds for a reference to a removed clip too, since the test is refersToClip, not
    // asClip.
    if (value.object()->refersToClip())
        return QStringLiteral("movieclip");
    return value.object()->asFunction() ? QStringLiteral("function") : QStringLiteral("object");
}

// Prototype chains made by scripts may loop; the walks are bounded. A getter runs on the object
// the lookup started from.
std::optional<Value> Avm::lookup(Object* object, const QString& name)
{
    auto found = lookupWithHolder(object, name);
    return found ? std::optional<Value>(std::move(found->first)) : std::nullopt;
}

// At each object of the chain an accessor wins over a plain value of the same name, and the first
// object holding either ends the walk. The holder returned is that object, not the one the walk
// started from.
std::optional<std::pair<Value, Object*>> Avm::lookupWithHolder(Object* object, const QString& name)
{
    const Value self(object);
    constexpr int kMaxPrototypeHops = 256;
    for (int hops = 0; object; ++hops, object = object->prototype()) {
        if (hops == kMaxPrototypeHops)   // a chain that loops ends the script, as in the Flash Player
            throw SwfError(QStringLiteral("Script stopped: a prototype chain longer than %1 objects").arg(kMaxPrototypeHops));
        if (const Object::Property* property = object->accessor(name, caseSensitive())) {
            // Past the depth limit a getter is not called: the value stored under it is read.
            const bool callsGetter = property->getter && m_accessorDepth < kMaxAccessorDepth;
            return std::pair{callsGetter ? callAccessor(property->getter, self, {}) : property->value, object};
        }
        if (auto value = object->getOwn(name, caseSensitive()))
            return std::pair{std::move(*value), object};
    }
    return std::nullopt;
}

Value Avm::callAccessor(Object* function, const Value& self, const std::vector<Value>& args)
{
    // Past the depth limit the call is skipped and yields undefined; the ScopedChange restores the
    // depth on return and on throw.
    if (m_accessorDepth >= kMaxAccessorDepth)
        return Value();
    const ScopedChange depth(m_accessorDepth, m_accessorDepth + 1);
    return call(Value(function), self, args);
}

namespace {

// The value a property of the chain holds, without calling getters: a watch function gets it as
// the old value.
Value storedValue(Object* object, const QString& name, bool caseSensitive)
{
    constexpr int kMaxPrototypeHops = 256;
    for (int hops = 0; object && hops < kMaxPrototypeHops; ++hops, object = object->prototype()) {
        if (auto value = object->getOwn(name, caseSensitive))
            return *value;
    }
    return Value();
}

} // namespace

// The value a watched property gets: what its watch function returns for the old and new value.
Value Avm::watched(Object* object, const QString& name, const Value& value)
{
    // No watch, or a watch whose function is already running, stores the value unchanged. This
    // stops a watch function that sets its own property from calling itself again.
    Object::Watch* watch = object->watchOf(name, caseSensitive());
    if (!watch || watch->running)
        return value;
    // The callback is copied before the call, since the callback may unwatch the name and so
    // remove the Watch it lives in.
    const Value callback = watch->callback;
    const Value oldValue = storedValue(object, name, caseSensitive());
    watch->running = true;
    struct Finish {   // the callback may have unwatched or rewatched the name
        Avm& avm;
        Object* object;
        const QString& name;
        ~Finish()
        {
            // The Watch is looked up again rather than reused through the old pointer; it runs on
            // return and on throw.
            if (Object::Watch* again = object->watchOf(name, avm.caseSensitive()))
                again->running = false;
        }
    } finish{*this, object, name};
    try {
        // The callback gets the name, the old stored value, the new value and the watch's user
        // data; its result is what gets stored.
        return call(callback, Value(object), {Value(name), oldValue, value, watch->userData});
    } catch (const ScriptThrow&) {   // a watch function that throws leaves the property undefined
        object->setOwn(name, Value(), caseSensitive());
        throw;
    }
}

// A member no object of the chain has comes from the object's __resolve function, when it has one.
Value Avm::resolveMissing(Object* object, const QString& name)
{
    // __resolve is found through the ordinary lookup, getters included, and gets the object as
    // "this" and the missing name as its only argument.
    const Value resolver = lookup(object, QStringLiteral("__resolve")).value_or(Value());
    if (!resolver.object() || !resolver.object()->asFunction())
        return Value();
    return call(resolver, Value(object), {Value(name)});
}

// Gives the nearest accessor of the chain, or nullptr; like storedValue it stops quietly after 256
// objects.
const Object::Property* Avm::inheritedAccessor(Object* object, const QString& name) const
{
    for (int hops = 0; object && hops < 256; ++hops, object = object->prototype()) {
        if (const Object::Property* property = object->accessor(name, caseSensitive()))
            return property;
    }
    return nullptr;
}

Object* Avm::primitivePrototype(const Value& value) const
{
    switch (value.type()) {
    case Value::Type::String: return m_stringPrototype;
    case Value::Type::Number: return m_numberPrototype;
    case Value::Type::Boolean: return m_booleanPrototype;
    // Undefined, null and objects have no prototype here; getMember then yields undefined.
    default: return nullptr;
    }
}

Value Avm::getMember(const Value& target, const QString& name)
{
    Object* object = target.object();
    if (!object) {
        // A string's length is its count of UTF-16 units, e.g. "abc" gives 3; other names on a
        // primitive are looked up on its prototype.
        if (target.isString() && name == QLatin1String("length"))
            return Value(static_cast<int>(target.string().size()));
        object = primitivePrototype(target);
        if (!object)
            return Value();
    }
    if (name == QLatin1String("__proto__"))   // an object without one has no __proto__ at all
        return object->scriptPrototype() ? Value(object->scriptPrototype()) : Value();
    // A getter reached from a primitive runs with its prototype object as "this", since lookup is
    // given the prototype.
    if (auto found = lookup(object, name))
        return *found;
    // __resolve is asked only for objects and only from version 6 on; a primitive's missing member
    // is undefined.
    return target.isObject() && m_version >= 6 ? resolveMissing(object, name) : Value();
}

void Avm::setMember(const Value& target, const QString& name, const Value& value)
{
    Object* object = target.object();
    // Writes to primitives and to undefined are dropped.
    if (!object)
        return;
    if (name == QLatin1String("__proto__")) {
        // A value that is not an object sets a null prototype.
        object->setPrototype(value.object());
        return;
    }
    // The watch runs first, so a setter or the plain store receives what the watch function
    // returned.
    const Value stored = watched(object, name, value);
    if (const Object::Property* property = inheritedAccessor(object, name)) {
        // The watch function has already run even when the write is then dropped here.
        if (!property->setter)   // no setter: read-only
            return;
        callAccessor(property->setter, target, {stored});
        // An accessor of the object itself then stores the value under it, where a getter past
        // the depth limit reads it.
        if (Object::Property* own = object->accessor(name, caseSensitive()) ? object->find(name, caseSensitive()) : nullptr)
            own->value = stored;
        return;
    }
    object->setOwn(name, stored, caseSensitive());
}

Value Avm::call(const Value& function, const Value& self, std::vector<Value> args, Object* home)
{
    // The flag is read and cleared at once, so only the call made directly by construct counts as
    // a construction.
    const bool constructing = std::exchange(m_constructionStarting, false);
    FunctionObject* callee = function.object() ? function.object()->asFunction() : nullptr;
    if (!callee)
        return Value();
    // Exceeding the depth ends the whole script, not just this call.
    if (m_callDepth >= m_maxCallDepth)
        throw SwfError(QStringLiteral("Script stopped: more than %1 nested function calls").arg(m_maxCallDepth));
    const ScopedChange depth(m_callDepth, m_callDepth + 1);
    if (Activation* activation = self.object() ? self.object()->asActivation() : nullptr)
        activation->capture();   // "this" may be kept beyond the call that made it
    if (const NativeFunction* native = callee->native()) {
        Value result = (*native)(*this, self, args);
        // The argument vector is returned to ArgumentLists once the native function is done with
        // it.
        ArgumentLists::give(std::move(args));
        return result;
    }
    // Only script functions see m_runningConstruction; the ScopedChange restores the outer value
    // when the call ends.
    const ScopedChange construction(m_runningConstruction, constructing);
    return callScript(callee, self, std::move(args), home);
}

Value Avm::construct(const Value& constructor, const std::vector<Value>& args)
{
    // The instance is made before the call so the constructor runs with it as "this"; a prototype
    // that is not an object leaves the instance with none.
    Object* instance = newObject();
    if (constructor.object())
        instance->setPrototype(getMember(constructor, QStringLiteral("prototype")).object());
    // The object remembers its constructor, which super() in methods of a prototype made by
    // "new" finds; before version 7 also as its own "constructor".
    instance->setHidden(QStringLiteral("__constructor__"), constructor);
    if (m_version < 7)
        instance->setHidden(QStringLiteral("constructor"), constructor);
    // The refusal flag of any outer construction is saved and cleared; if this call sets it,
    // construct yields undefined, and the outer value is restored either way.
    const bool refusedBefore = std::exchange(m_constructionRefused, false);
    m_constructionStarting = true;
    const Value result = call(constructor, Value(instance), args, instance->prototype());
    if (std::exchange(m_constructionRefused, refusedBefore))
        return Value();
    // A constructor returning an object replaces the instance; any other result, such as 5 or
    // undefined, yields the instance.
    return result.isObject() ? result : Value(instance);
}

Value Avm::callScript(FunctionObject* function, const Value& self, std::vector<Value> args, Object* home)
{
    const ScriptFunction& script = *function->script();
    ExecContext context;
    context.timeline = script.timeline;
    // Without closures, or once the clip that defined it is gone, the function runs on the clip
    // it is called on, else on the caller's timeline.
    const bool timelineGone = script.timeline && script.timeline->refersToClip() && !script.timeline->asClip();
    // A function called on a clip runs on that clip; otherwise it runs on the caller's timeline.
    if (m_version < 6 || timelineGone)
        context.timeline = self.object() && self.object()->asClip() ? self.object() : m_runningTimeline;
    if (!context.timeline)
        context.timeline = script.timeline;
    context.originalTimeline = context.timeline;
    context.constants = script.constants;
    // Flags count only for DefineFunction2 bodies; other functions behave as if none were set.
    const quint16 flags = script.isFunction2 ? script.flags : 0;
    auto isLocal = [flags](quint16 preload, quint16 suppress) { return !(flags & (preload | suppress)); };
    context.activation = newActivation(Activation::Call{function, m_runningFunction, self, std::move(args), home},
                                       isLocal(PreloadArguments, SuppressArguments), isLocal(PreloadSuper, SuppressSuper));
    // Reusing a spare vector keeps its storage.
    if (!m_spareScopes.empty()) {
        context.scope = std::move(m_spareScopes.back());
        m_spareScopes.pop_back();
    }
    // From version 6 the function sees the scope chain it was defined in; version 5 functions see
    // only their activation.
    if (m_version >= 6)
        context.scope.assign(script.scope.begin(), script.scope.end());
    context.scope.push_back(context.activation);
    if (script.isFunction2)   // other bodies have the four registers the context starts with
        context.registers.reset(std::max<std::size_t>(script.registerCount, 1));
    context.frameRegisters = m_frameRegisters;

    bindSelf(script, context, self);
    const std::vector<Value>& passed = context.activation->args();
    // A parameter with a register in range goes there, any other becomes a named local; missing
    // arguments are undefined. With params (1,"a") and (0,"b") and one argument, register 1 gets
    // it and b is an undefined local.
    for (size_t i = 0; i < script.params.size(); ++i) {
        const Value arg = i < passed.size() ? passed[i] : Value();
        const auto& [reg, name] = script.params[i];
        if (reg > 0 && reg < static_cast<int>(context.registers.size()))
            context.registers[reg] = arg;
        else
            context.activation->setOwn(name, arg, caseSensitive());
    }
    Value result;
    {
        const ScopedChange running(m_runningFunction, function);
        // A function body runs as version 5 at least, and the movie's version is restored
        // afterwards.
        const ScopedChange version(m_version, std::max(m_version, 5));   // functions came with version 5
        result = ActionRunner(*this, context).run(script.code);
    }
    finishCall(context);
    return result;
}

Activation* Avm::newActivation(Activation::Call call, bool argumentsLocal, bool superLocal)
{
    // Spare activations are reused before new ones are made; collectGarbage empties the spare
    // list.
    if (m_spareActivations.empty())
        return make<Activation>(*this, std::move(call), argumentsLocal, superLocal);
    Activation* activation = m_spareActivations.back();
    m_spareActivations.pop_back();
    activation->reuse(std::move(call), argumentsLocal, superLocal);
    return activation;
}

// After a call returned, its activation is kept for the next call unless something captured
// it, and its scope chain's storage too; until then it references nothing.
void Avm::finishCall(ExecContext& context)
{
    // Scope vectors are cleared before being kept, so a spare vector references nothing.
    if (m_spareScopes.size() < kMaxSpareActivations) {
        context.scope.clear();
        m_spareScopes.push_back(std::move(context.scope));
    }
    Activation* activation = context.activation;
    if (activation->captured() || m_spareActivations.size() >= kMaxSpareActivations)
        return;
    // Resetting with an empty call drops every reference the activation held before it waits as a
    // spare.
    activation->reuse({}, false, false);
    m_spareActivations.push_back(activation);
}

// "this" is a local unless a DefineFunction2 flag suppresses it or preloads it into a
// register; the preloaded values fill registers 1, 2, … in a fixed order.
void Avm::bindSelf(const ScriptFunction& script, ExecContext& context, const Value& self)
{
    const quint16 flags = script.isFunction2 ? script.flags : 0;
    // Without a local "this" the name finds the timeline, which version 5 functions do not see.
    const Value timelineThis = m_version >= 6 ? Value(context.timeline) : Value();
    // When "this" is preloaded or suppressed, the name is left to the timeline from version 6 and
    // to undefined in version 5.
    context.thisValue = (flags & (PreloadThis | SuppressThis)) ? timelineThis : self;
    if (!script.isFunction2)
        return;
    // The order is this, arguments, super, _root, _parent, _global, each taking the next free
    // register only when its flag is set. PreloadThis with PreloadGlobal puts "this" in register 1
    // and _global in register 2; a register past the count is skipped.
    size_t next = 1;
    auto preload = [&](quint16 flag, const auto& value) {
        if ((flags & flag) && next < context.registers.size())
            context.registers[next++] = value();
    };
    Activation* activation = context.activation;
    MovieClip* clip = context.timeline ? context.timeline->asClip() : nullptr;
    preload(PreloadThis, [&] { return (flags & SuppressThis) ? Value() : self; });
    preload(PreloadArguments, [&] { return Value(activation->arguments()); });
    preload(PreloadSuper, [&] { return (flags & SuppressSuper) ? Value() : Value(activation->super()); });
    preload(PreloadRoot, [&] { return Value(m_root->object()); });
    if (clip && clip->parent())   // a missing parent takes no register
        preload(PreloadParent, [&] { return Value(clip->parent()->object()); });
    preload(PreloadGlobal, [&] { return Value(m_global); });
}

quint64 Avm::registerClip(MovieClip* clip)
{
    // Serials only increase and are never reused, so a stale serial finds nothing once its clip is
    // unregistered.
    m_clips.emplace(++m_nextSerial, clip);
    return m_nextSerial;
}

void Avm::unregisterClip(quint64 serial)
{
    m_clips.erase(serial);
}

MovieClip* Avm::clipBySerial(quint64 serial) const
{
    const auto it = m_clips.find(serial);
    return it == m_clips.end() ? nullptr : it->second;
}

// Clips made during this pass have shown their first frame already and wait for the next tick.
void Avm::advanceClips()
{
    // Serials are copied first because advancing a clip may add or remove clips, which would
    // disturb iteration of m_clips.
    std::vector<quint64> serials;
    for (const auto& entry : m_clips)
        serials.push_back(entry.first);
    // Clips advance in the reverse of m_clips' iteration order; a clip removed by an earlier
    // advance is not found and is skipped.
    for (auto it = serials.rbegin(); it != serials.rend(); ++it) {
        auto clip = m_clips.find(*it);
        if (clip != m_clips.end())
            clip->second->advance();
    }
}

void Avm::queueActions(MovieClip* clip, const QByteArray& code)
{
    m_actions.pushCode(ActionQueue::Level::Frame, clip->object(), code);
}

void Avm::queueInitializeActions(MovieClip* clip, const QByteArray& code)
{
    m_actions.pushCode(ActionQueue::Level::Initialize, clip->object(), code);
}

void Avm::queueEvent(MovieClip* clip, const QString& method)
{
    m_actions.pushMethod(clip->object(), method);
}

void Avm::queueUnloadActions(MovieClip* clip, const QByteArray& code)
{
    // The trailing true lets this code run even after the clip is removed, which runQueued
    // otherwise refuses.
    m_actions.pushCode(ActionQueue::Level::Frame, clip->object(), code, true);
}

void Avm::queueUnloadEvent(MovieClip* clip)
{
    // Found now: unloading a movie clears the clip's variables before the handler runs.
    Value handler;
    // A getter that throws is reported here and leaves no handler; only a function handler is
    // queued.
    reportingErrors([&] { handler = getMember(Value(clip->object()), QStringLiteral("onUnload")); });
    if (handler.object() && handler.object()->asFunction())
        m_actions.pushUnloadHandler(clip->object(), handler.object());
}

void Avm::queueConstruction(MovieClip* clip, Object* initObject)
{
    m_actions.pushConstruction(clip->object(), initObject);
}

void Avm::runInitActions(MovieClip& timeline, const QByteArray& code)
{
    // Keyed by the address of the code's bytes, so the same buffer given again is skipped.
    if (m_initDone.contains(code.constData()))
        return;
    m_initDone.insert(code.constData());
    m_actions.pushCode(ActionQueue::Level::Initialize, timeline.object(), code);
}

// The scripts of one frame share a stack; what earlier frames left on it is gone.
void Avm::runQueue()
{
    // Each entry of the frame shares the one stack passed to runQueued.
    m_stack.clear();
    while (auto next = m_actions.takeNext()) {
        // Once the frame's budget is spent, every remaining entry is dropped without running.
        if (m_hostCallBudget <= 0) {   // the frame's scripts ran too long already
            m_actions.clear();
            return;
        }
        runQueued(*next, &m_stack);
    }
}

void Avm::runConstruction()
{
    // Drains the entries queued ahead of the Frame level, such as initialize code and
    // constructions, without a shared stack.
    while (auto next = m_actions.takeNextBefore(ActionQueue::Level::Frame))
        runQueued(*next, nullptr);
}

// A removed clip runs nothing more but its unload events.
void Avm::runQueued(const ActionQueue::Entry& entry, std::vector<Value>* stack)
{
    // entry.clip is the clip's object; ownClip gives null once the clip is gone.
    MovieClip* clip = entry.clip->ownClip();
    if (!clip && !entry.runsAfterRemoval)
        return;
    switch (entry.kind) {
    case ActionQueue::Kind::Code:
        runScript(entry.clip, entry.code, stack);
        break;
    case ActionQueue::Kind::Method:
        runGuarded([&] {
            const Value self(entry.clip);
            // The method is looked up at run time, so a handler assigned after queueing is the one
            // that runs.
            call(getMember(self, entry.method), self, {});   // anything but a function does nothing
        });
        break;
    case ActionQueue::Kind::Handler:
        // The handler found when the unload was queued runs with the clip's object as "this".
        runGuarded([&] { call(Value(entry.object), Value(entry.clip), {}); });
        break;
    case ActionQueue::Kind::Construct:
        runGuarded([&] { clip->construct(entry.object); });
        break;
    }
}

void Avm::runScript(Object* timeline, const QByteArray& code, std::vector<Value>* stack)
{
    ExecContext context;
    context.timeline = timeline;
    context.originalTimeline = timeline;
    context.thisValue = Value(timeline);
    // Functions called from this script copy this pointer in callScript, so they see the frame's
    // registers; it is restored when the script ends.
    const ScopedChange registers(m_frameRegisters, &context.registers);
    runGuarded([&] { ActionRunner(*this, context, stack).run(code); });
}

std::shared_ptr<ActionBlock> Avm::actionBlock(const QByteArray& code)
{
    auto& blocks = m_blocks[m_version >= 6 ? 1 : 0];
    // A hit needs the same address and the same size, and the cache is split by version group like
    // the text cache.
    if (auto it = blocks.find(code.constData()); it != blocks.end() && it->second->code().size() == code.size())
        return it->second;
    // When the next block would pass kMaxBlockBytes, both caches are emptied and counting restarts
    // from zero.
    if (m_blockBytes + code.size() > kMaxBlockBytes) {   // running blocks live on with their runners
        for (auto& decoded : m_blocks)
            decoded.clear();
        m_blockBytes = 0;
    }
    auto block = std::make_shared<ActionBlock>(code, m_version);
    blocks[code.constData()] = block;
    m_blockBytes += code.size();
    return block;
}

// Runs one script or event handler with a fresh action budget; errors end only that script.
template <class Run> void Avm::runGuarded(Run run)
{
    m_budget = kInstructionBudget;
    reportingErrors(run);
}

void Avm::reportingErrors(const std::function<void()>& work)
{
    // Only SwfError and ScriptThrow are caught; any other exception passes to the caller.
    try {
        work();
    } catch (const SwfError& error) {
        reportError(error.text());
    } catch (const ScriptThrow& thrown) {
        reportUncaught(thrown.value());
    }
}

// An exception no Try block caught ends the script with a warning in the log; a conversion of
// the value that throws again ends the warning quietly.
void Avm::reportUncaught(const Value& value)
{
    try {
        trace(QStringLiteral("Warning: Uncaught exception, ") + toString(value));
    } catch (const ScriptThrow&) {
    } catch (const SwfError& error) {
        reportError(error.text());
    }
}

void Avm::runTimers()
{
    const double frameRate = m_movie->frameRate();
    // The milliseconds one frame lasts: 24 frames a second gives about 41.7; a rate of 0 or less
    // counts as one second.
    const double frame = frameRate > 0 ? 1000.0 / frameRate : 1000.0;
    m_timers.advance(*this, frame);
    m_sounds.advance(*this, frame);
}

void Avm::countInstructions(qint64 count)
{
    // Both budgets fall together: the per-script one is checked first, then the per-frame one,
    // then the count of live objects.
    m_budget -= count;
    m_hostCallBudget -= count;
    if (m_budget < 0)
        throw SwfError(QStringLiteral("A script in this movie ran too long (more than %1 actions) and was stopped")
                           .arg(kInstructionBudget));
    if (m_hostCallBudget < 0)
        throw SwfError(QStringLiteral("The scripts of one frame of this movie ran too long (more than %1 actions) and were stopped")
                           .arg(kHostCallBudget));
    if (m_heap.size() > kMaxObjects)
        throw SwfError(QStringLiteral("A script in this movie made more than %1 objects and was stopped").arg(kMaxObjects));
}

void Avm::chargeText(qsizetype length)
{
    if (length > kMaxTextLength)
        throw SwfError(QStringLiteral("A script in this movie built a text longer than %1 characters and was stopped")
                           .arg(kMaxTextLength));
    // Long texts cost actions by integer division, so a text shorter than kCharactersPerAction
    // costs none.
    countInstructions(length / kCharactersPerAction);
}

// The player's log is UTF-8: a lone surrogate comes out as the replacement character. A
// carriage return ends a line, as a line feed does.
void Avm::trace(const QString& line)
{
    if (!onTrace)
        return;
    QString text = line;
    // A "\r\n" pair becomes two line feeds.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A valid surrogate pair is stepped over whole; a lone high or low surrogate becomes U+FFFD.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair)
            ++i;
        else if (text.at(i).isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    onTrace(text);
}

void Avm::fsCommand(const QString& command, const QString& argument)
{
    // Each host callback is optional; when it is unset the request is dropped.
    if (onFsCommand)
        onFsCommand(command, argument);
}

void Avm::request(const HostRequest& request)
{
    if (onRequest)
        onRequest(request);
}

void Avm::reportError(const QString& message)
{
    // Errors with no onError handler are discarded.
    if (onError)
        onError(message);
}

} // namespace swf
