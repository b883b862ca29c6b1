#include "Builtins.h"

#include "ArrayClass.h"
#include "AsBroadcaster.h"
#include "Avm.h"
#include "ClipObject.h"
#include "ColorClass.h"
#include "ColorTransformClass.h"
#include "DateClass.h"
#include "KeyObject.h"
#include "MatrixClass.h"
#include "MouseObject.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"
#include "PointClass.h"
#include "PrimitiveObject.h"
#include "RectangleClass.h"
#include "SelectionObject.h"
#include "StageObject.h"
#include "StringClass.h"
#include "SystemObject.h"
#include "TextFieldClass.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace swf {

namespace {

using Args = std::vector<Value>;

// call and apply run a function on _global when given no object.
Value receiver(Avm& avm, const Value& self)
{
    return self.isNullish() ? Value(avm.global()) : self;
}

// The items of an array or of any object with a length (at most kMaxListLength of them).
Args listOf(Avm& avm, const Value& arrayLike)
{
    constexpr int kMaxListLength = 1 << 16;
    Args list;
    if (!arrayLike.isObject())
        return list;
    const int length = std::min(avm.toInt32(avm.getMember(arrayLike, QStringLiteral("length"))), kMaxListLength);
    for (int i = 0; i < length; ++i)
        list.push_back(avm.getMember(arrayLike, QString::number(i)));
    return list;
}

void installObject(Avm& avm)
{
    Object* proto = avm.objectPrototype();
    defineClass(avm, "Object", proto, [](Avm& a, const Value&, const Args& args) {
        const Value value = arg(args, 0);
        return value.isNullish() ? Value(a.newObject()) : value;
    });
    method(proto, "toString", avm, [](Avm&, const Value& self, const Args&) {
        const bool function = self.object() && self.object()->asFunction();
        return Value(function ? QStringLiteral("[type Function]") : QStringLiteral("[object Object]"));
    });
    method(proto, "valueOf", avm, [](Avm&, const Value& self, const Args&) { return self; });
    method(proto, "addProperty", avm, [](Avm& a, const Value& self, const Args& args) {
        const QString name = a.toString(arg(args, 0));
        FunctionObject* getter = arg(args, 1).object() ? args[1].object()->asFunction() : nullptr;
        FunctionObject* setter = arg(args, 2).object() ? args[2].object()->asFunction() : nullptr;
        if (!self.object() || name.isEmpty() || !getter || (!setter && !arg(args, 2).isNull()))
            return Value(false);
        self.object()->addAccessor(name, getter, setter);
        return Value(true);
    });
    method(proto, "hasOwnProperty", avm, [](Avm& a, const Value& self, const Args& args) {
        return Value(self.object() && self.object()->getOwn(a.toString(arg(args, 0)), a.caseSensitive()).has_value());
    });
    method(avm.functionPrototype(), "call", avm, [](Avm& a, const Value& self, const Args& args) {
        return a.call(self, receiver(a, arg(args, 0)), Args(args.size() > 1 ? args.begin() + 1 : args.end(), args.end()));
    });
    method(avm.functionPrototype(), "apply", avm, [](Avm& a, const Value& self, const Args& args) {
        return a.call(self, receiver(a, arg(args, 0)), listOf(a, arg(args, 1)));
    });
    defineClass(avm, "Function", avm.functionPrototype(), [](Avm&, const Value&, const Args&) { return Value(); });
    method(avm.global(), "ASSetPropFlags", avm, [](Avm&, const Value&, const Args&) { return Value(); });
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

void installMath(Avm& avm)
{
    Object* math = avm.newObject();
    avm.global()->setHidden(QStringLiteral("Math"), Value(math));
    using Unary = double (*)(double);
    const std::pair<const char*, Unary> unary[] = {
        {"abs", std::fabs}, {"floor", std::floor}, {"ceil", std::ceil}, {"sqrt", std::sqrt},
        {"sin", std::sin}, {"cos", std::cos}, {"tan", std::tan}, {"atan", std::atan},
        {"exp", std::exp}, {"log", std::log}, {"round", [](double x) { return std::floor(x + 0.5); }}};
    for (const auto& [name, function] : unary) {
        method(math, name, avm, [function = function](Avm& a, const Value&, const Args& args) {
            return Value(function(a.toNumber(arg(args, 0))));
        });
    }
    using Binary = double (*)(double, double);
    const std::pair<const char*, Binary> binary[] = {
        {"min", [](double x, double y) { return std::isnan(x) || std::isnan(y) ? std::nan("") : std::min(x, y); }},
        {"max", [](double x, double y) { return std::isnan(x) || std::isnan(y) ? std::nan("") : std::max(x, y); }},
        {"pow", std::pow}, {"atan2", std::atan2}};
    for (const auto& [name, function] : binary) {
        method(math, name, avm, [function = function](Avm& a, const Value&, const Args& args) {
            return Value(function(a.toNumber(arg(args, 0)), a.toNumber(arg(args, 1))));
        });
    }
    method(math, "random", avm, [](Avm&, const Value&, const Args&) { return Value(QRandomGenerator::global()->generateDouble()); });
    math->setHidden(QStringLiteral("PI"), Value(std::numbers::pi));
    math->setHidden(QStringLiteral("E"), Value(std::numbers::e));
}

void installGlobals(Avm& avm)
{
    Object* global = avm.global();
    if (avm.version() >= 5) {   // version 4 movies read these names as plain, unset variables
        global->setHidden(QStringLiteral("NaN"), Value(std::nan("")));
        global->setHidden(QStringLiteral("Infinity"), Value(std::numeric_limits<double>::infinity()));
    }
    method(global, "isNaN", avm, [](Avm& a, const Value&, const Args& args) { return Value(std::isnan(a.toNumber(arg(args, 0)))); });
    method(global, "isFinite", avm, [](Avm& a, const Value&, const Args& args) { return Value(std::isfinite(a.toNumber(arg(args, 0)))); });
    method(global, "parseFloat", avm, [](Avm& a, const Value&, const Args& args) {
        static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*([eE][-+]?\\d+)?|\\.\\d+([eE][-+]?\\d+)?)"));
        const auto match = number.match(a.toString(arg(args, 0)));
        return Value(match.hasMatch() ? match.captured(0).trimmed().toDouble() : std::nan(""));
    });
    method(global, "parseInt", avm, [](Avm& a, const Value&, const Args& args) {
        QString text = a.toString(arg(args, 0)).trimmed();
        int radix = arg(args, 1).isUndefined() ? 10 : a.toInt32(args[1]);
        const bool negative = text.startsWith(QLatin1Char('-'));
        if (negative || text.startsWith(QLatin1Char('+')))
            text = text.mid(1);
        if (arg(args, 1).isUndefined() && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
            radix = 16;
            text = text.mid(2);
        }
        if (radix < 2 || radix > 36)
            return Value(std::nan(""));
        double result = 0;
        qsizetype used = 0;
        for (; used < text.size(); ++used) {
            const int digit = text.at(used).isDigit() ? text.at(used).digitValue()
                              : text.at(used).isLetter() ? text.at(used).toLower().unicode() - 'a' + 10 : 99;
            if (digit >= radix)
                break;
            result = result * radix + digit;
        }
        if (used == 0)
            return Value(std::nan(""));
        return Value(negative ? -result : result);
    });
}

} // namespace

void installBuiltins(Avm& avm)
{
    installObject(avm);
    installArray(avm);
    installString(avm);
    installNumberAndBoolean(avm);
    installMath(avm);
    installGlobals(avm);
    installMovieClipMethods(avm);
    installDate(avm);
    installPoint(avm);
    installRectangle(avm);
    installMatrix(avm);
    installColorTransform(avm);
    installColor(avm);
    installAsBroadcaster(avm);
    installStage(avm);
    installSystem(avm);
    installKey(avm);
    installMouse(avm);
    installSelection(avm);
    installTextField(avm);
}

} // namespace swf
