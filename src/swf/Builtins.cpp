#include "Builtins.h"

#include "ArrayObject.h"
#include "Avm.h"
#include "ClipObject.h"
#include "FunctionClass.h"
#include "GlobalFunctions.h"
#include "MathObject.h"
#include "MovieClipMethods.h"
#include "NativeHelpers.h"
#include "ObjectClass.h"
#include "PrimitiveObject.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <typeinfo>

namespace swf {

namespace {

using Args = std::vector<Value>;

ArrayObject* arrayOf(const Value& self)
{
    return self.object() ? dynamic_cast<ArrayObject*>(self.object()) : nullptr;
}

QString join(Avm& avm, ArrayObject* array, const QString& separator)
{
    QStringList parts;
    qsizetype length = 0;
    for (int i = 0; i < array->length(); ++i) {
        avm.countInstruction();
        const Value item = array->at(i);
        parts << (item.isUndefined() ? QStringLiteral("undefined") : avm.toString(item));
        length += parts.back().size() + separator.size();
        if (length > Avm::kMaxTextLength)
            avm.chargeText(length);   // stops the script before the text is built
    }
    avm.chargeText(length);
    return parts.join(separator);
}

void installArray(Avm& avm)
{
    Object* proto = avm.arrayPrototype();
    defineClass(avm, "Array", proto, [](Avm& a, const Value&, const Args& args) {
        ArrayObject* array = a.newArray();
        if (args.size() == 1 && args[0].isNumber())
            array->setOwn(QStringLiteral("length"), args[0], true);
        else
            for (const Value& item : args)
                array->push(item);
        return Value(array);
    });
    method(proto, "push", avm, [](Avm&, const Value& self, const Args& args) {
        ArrayObject* array = arrayOf(self);
        if (!array)
            return Value();
        for (const Value& item : args)
            array->push(item);
        return Value(array->length());
    });
    method(proto, "pop", avm, [](Avm&, const Value& self, const Args&) {
        ArrayObject* array = arrayOf(self);
        if (!array || array->length() == 0)
            return Value();
        const Value last = array->at(array->length() - 1);
        array->setOwn(QStringLiteral("length"), Value(array->length() - 1), true);
        return last;
    });
    method(proto, "join", avm, [](Avm& a, const Value& self, const Args& args) {
        ArrayObject* array = arrayOf(self);
        const QString separator = arg(args, 0).isUndefined() ? QStringLiteral(",") : a.toString(args[0]);
        return array ? Value(join(a, array, separator)) : Value();
    });
    method(proto, "toString", avm, [](Avm& a, const Value& self, const Args&) {
        ArrayObject* array = arrayOf(self);
        return array ? Value(join(a, array, QStringLiteral(","))) : Value();
    });
}

// A native constructor run by "new" gets a fresh plain object made from its prototype.
bool isNewInstance(const Value& self, Object* prototype)
{
    Object* object = self.object();
    return object && object->prototype() == prototype && typeid(*object) == typeid(Object);
}

// The text of a string or String object; other objects have none (their toString may be this one).
QString textOf(Avm& avm, const Value& self)
{
    const Value value = PrimitiveObject::unwrap(self);
    return value.isObject() ? QString() : avm.toString(value);
}

void installString(Avm& avm)
{
    Object* proto = avm.stringPrototype();
    defineClass(avm, "String", proto, [](Avm& a, const Value& self, const Args& args) {
        const Value text(args.empty() ? QString() : a.toString(args[0]));
        if (isNewInstance(self, a.stringPrototype()))
            return Value(a.make<PrimitiveObject>(a.stringPrototype(), text));
        return text;
    });
    method(proto, "toString", avm, [](Avm& a, const Value& self, const Args&) { return Value(textOf(a, self)); });
    method(proto, "valueOf", avm, [](Avm& a, const Value& self, const Args&) { return Value(textOf(a, self)); });
    method(proto, "charAt", avm, [](Avm& a, const Value& self, const Args& args) {
        return Value(a.toString(self).mid(std::max(0, a.toInt32(arg(args, 0))), 1));
    });
    method(proto, "charCodeAt", avm, [](Avm& a, const Value& self, const Args& args) {
        const QString text = a.toString(self);
        const double index = a.toNumber(arg(args, 0));
        if (!(index >= 0 && index < text.size()))
            return Value(std::nan(""));
        return Value(static_cast<int>(text.at(static_cast<qsizetype>(index)).unicode()));
    });
    method(proto, "indexOf", avm, [](Avm& a, const Value& self, const Args& args) {
        return Value(static_cast<int>(a.toString(self).indexOf(a.toString(arg(args, 0)))));
    });
    method(proto, "substr", avm, [](Avm& a, const Value& self, const Args& args) {
        const QString text = a.toString(self);
        qsizetype from = a.toInt32(arg(args, 0));
        if (from < 0)
            from = std::max<qsizetype>(0, text.size() + from);
        const qsizetype count = arg(args, 1).isUndefined() ? -1 : a.toInt32(args[1]);
        return Value(text.mid(from, count));
    });
    method(proto, "toUpperCase", avm, [](Avm& a, const Value& self, const Args&) { return Value(a.toString(self).toUpper()); });
    method(proto, "toLowerCase", avm, [](Avm& a, const Value& self, const Args&) { return Value(a.toString(self).toLower()); });
}

// Digits of the integer part in another base, as Number.toString(radix) writes them.
QString integerInBase(double number, int radix)
{
    if (!std::isfinite(number))
        return number > 0 ? QStringLiteral("Infinity") : number < 0 ? QStringLiteral("-Infinity") : QStringLiteral("NaN");
    // Beyond 2^63 the digits are not exact anyway; clamping keeps the conversion defined.
    constexpr double kLimit = 9.2e18;
    return QString::number(static_cast<qint64>(std::trunc(std::clamp(number, -kLimit, kLimit))), radix);
}

void installNumberAndBoolean(Avm& avm)
{
    Object* number = avm.numberPrototype();
    defineClass(avm, "Number", number, [](Avm& a, const Value&, const Args& args) {
        return Value(args.empty() ? 0.0 : a.toNumber(args[0]));
    });
    method(number, "toString", avm, [](Avm& a, const Value& self, const Args& args) {
        const double value = a.toNumber(PrimitiveObject::unwrap(self));
        const int radix = arg(args, 0).isUndefined() ? 10 : a.toInt32(args[0]);
        if (radix == 10 || radix < 2 || radix > 36)
            return Value(a.toString(Value(value)));
        return Value(integerInBase(value, radix));
    });
    method(number, "valueOf", avm, [](Avm& a, const Value& self, const Args&) {
        return Value(a.toNumber(PrimitiveObject::unwrap(self)));
    });
    Object* boolean = avm.booleanPrototype();
    defineClass(avm, "Boolean", boolean, [](Avm& a, const Value&, const Args& args) {
        return Value(a.toBoolean(arg(args, 0)));
    });
    method(boolean, "toString", avm, [](Avm& a, const Value& self, const Args&) {
        return Value(a.toBoolean(PrimitiveObject::unwrap(self)) ? QStringLiteral("true") : QStringLiteral("false"));
    });
    method(boolean, "valueOf", avm, [](Avm& a, const Value& self, const Args&) {
        return Value(a.toBoolean(PrimitiveObject::unwrap(self)));
    });
}

} // namespace

void installBuiltins(Avm& avm)
{
    installObjectClass(avm);
    installFunctionClass(avm);
    installArray(avm);
    installString(avm);
    installNumberAndBoolean(avm);
    installMathObject(avm);
    installGlobalFunctions(avm);
    installMovieClipMethods(avm);
}

} // namespace swf
