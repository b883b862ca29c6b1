#include "StringClass.h"

#include "ArrayObject.h"
#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

// The text of a string or String object; other objects have none (their toString may be this one).
QString textOf(Avm& avm, const Value& self)
{
    const Value value = Object::unwrap(self);
    return value.isObject() ? QString() : avm.toString(value);
}

// A position that stays inside the text: negative ones are 0.
qsizetype clamped(qint32 index, qsizetype length)
{
    return std::clamp<qsizetype>(index, 0, length);
}

// A position where negative ones count back from the end.
qsizetype fromEnd(qint32 index, qsizetype length)
{
    return index < 0 ? std::max<qsizetype>(0, length + index) : std::min<qsizetype>(index, length);
}

// Text that names a character: undefined searches for "undefined" in every version.
QString searchText(Avm& avm, const Value& value)
{
    return value.isUndefined() ? QStringLiteral("undefined") : avm.toString(value);
}

Value indexOf(Avm& avm, const QString& text, const Args& args)
{
    if (args.empty())
        return Value();
    const QString needle = searchText(avm, args[0]);
    const qsizetype from = clamped(avm.toInt32(arg(args, 1)), text.size() + 1);
    if (from > text.size())
        return Value(-1);
    return Value(static_cast<int>(text.indexOf(needle, from)));
}

Value lastIndexOf(Avm& avm, const QString& text, const Args& args)
{
    if (args.empty())
        return Value();
    const QString needle = searchText(avm, args[0]);
    const qint32 from = arg(args, 1).isUndefined() ? std::numeric_limits<qint32>::max() : avm.toInt32(args[1]);
    if (from < 0)
        return Value(-1);
    return Value(static_cast<int>(text.lastIndexOf(needle, std::min<qsizetype>(from, text.size()))));
}

Value slice(Avm& avm, const QString& text, const Args& args)
{
    if (args.empty())
        return Value();
    const qsizetype start = fromEnd(avm.toInt32(args[0]), text.size());
    const qsizetype end = arg(args, 1).isUndefined() ? text.size() : fromEnd(avm.toInt32(args[1]), text.size());
    return Value(end > start ? text.mid(start, end - start) : QString());
}

// A negative length counts back from the end of the text.
Value substr(Avm& avm, const QString& text, const Args& args)
{
    if (args.empty())
        return Value();
    const qsizetype start = fromEnd(avm.toInt32(args[0]), text.size());
    const qsizetype length = arg(args, 1).isUndefined() ? text.size() : fromEnd(avm.toInt32(args[1]), text.size());
    return Value(text.mid(start, length));
}

Value substring(Avm& avm, const QString& text, const Args& args)
{
    if (args.empty())
        return Value();
    qsizetype start = clamped(avm.toInt32(args[0]), text.size());
    qsizetype end = arg(args, 1).isUndefined() ? text.size() : clamped(avm.toInt32(args[1]), text.size());
    if (end < start)
        std::swap(start, end);
    return Value(text.mid(start, end - start));
}

// split(separator, limit): no separator gives the whole text, an empty one every character; a
// limit below one gives nothing.
Value split(Avm& avm, const QString& text, const Args& args)
{
    ArrayObject* parts = avm.newArray();
    if (arg(args, 0).isUndefined()) {
        parts->push(Value(text));
        return Value(parts);
    }
    const qint64 limit = arg(args, 1).isUndefined() ? std::numeric_limits<qint64>::max() : avm.toInt32(args[1]);
    const QString separator = avm.toString(args[0]);
    // Piece by piece, each charged, so that splitting a huge text runs out of budget before memory.
    qsizetype start = 0;
    for (qint64 count = 0; count < limit && start <= text.size(); ++count) {
        avm.countInstruction();
        if (separator.isEmpty()) {
            if (start == text.size())
                break;
            parts->push(Value(QString(text.at(start++))));
            continue;
        }
        qsizetype end = text.indexOf(separator, start);
        if (end < 0)
            end = text.size();
        parts->push(Value(text.mid(start, end - start)));
        start = end + separator.size();
    }
    return Value(parts);
}

// Character codes wrap to 16 bits; a code of 0 ends the text.
Value fromCharCode(Avm& avm, const Args& args)
{
    QString text;
    for (const Value& code : args) {
        const auto unit = static_cast<char16_t>(avm.toInt32(code) & 0xffff);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return Value(text);
}

// Case changes map character by character, so the text keeps its length ("ß" stays "ß").
QString mapCharacters(QString text, QChar (*map)(QChar))
{
    for (QChar& c : text) {
        if (!c.isSurrogate())
            c = map(c);
    }
    return text;
}

using TextMethod = Value (*)(Avm&, const QString&, const Args&);

void installSearchMethods(Avm& avm, Object* proto)
{
    const std::pair<const char*, TextMethod> methods[] = {
        {"indexOf", indexOf}, {"lastIndexOf", lastIndexOf}, {"slice", slice}, {"substr", substr},
        {"substring", substring}, {"split", split}};
    for (const auto& [name, body] : methods) {
        method(proto, name, avm, [body = body](Avm& a, const Value& self, const Args& args) {
            return body(a, a.toString(self), args);
        });
    }
}

void installCharacterMethods(Avm& avm, Object* proto)
{
    method(proto, "charAt", avm, [](Avm& a, const Value& self, const Args& args) {
        const QString text = a.toString(self);
        const qint32 index = a.toInt32(arg(args, 0));
        return Value(index >= 0 && index < text.size() ? QString(text.at(index)) : QString());
    });
    method(proto, "charCodeAt", avm, [](Avm& a, const Value& self, const Args& args) {
        const QString text = a.toString(self);
        const qint32 index = a.toInt32(arg(args, 0));
        if (index < 0 || index >= text.size())
            return Value(std::nan(""));
        return Value(static_cast<int>(text.at(index).unicode()));
    });
    method(proto, "concat", avm, [](Avm& a, const Value& self, const Args& args) {
        QString text = a.toString(self);
        for (const Value& more : args) {
            text += searchText(a, more);
            a.chargeText(text.size());
        }
        return Value(text);
    });
    method(proto, "toUpperCase", avm, [](Avm& a, const Value& self, const Args&) {
        return Value(mapCharacters(a.toString(self), [](QChar c) { return c.toUpper(); }));
    });
    method(proto, "toLowerCase", avm, [](Avm& a, const Value& self, const Args&) {
        return Value(mapCharacters(a.toString(self), [](QChar c) { return c.toLower(); }));
    });
}

} // namespace

void installString(Avm& avm)
{
    Object* proto = avm.stringPrototype();
    FunctionObject* constructor = defineClass(avm, "String", proto, [](Avm& a, const Value& self, const Args& args) {
        return storePrimitive(self, a.stringPrototype(), Value(args.empty() ? QString() : a.toString(args[0])));
    });
    method(constructor, "fromCharCode", avm, [](Avm& a, const Value&, const Args& args) { return fromCharCode(a, args); });
    method(proto, "toString", avm, [](Avm& a, const Value& self, const Args&) { return Value(textOf(a, self)); });
    method(proto, "valueOf", avm, [](Avm& a, const Value& self, const Args&) { return Value(textOf(a, self)); });
    installSearchMethods(avm, proto);
    installCharacterMethods(avm, proto);
}

} // namespace swf
