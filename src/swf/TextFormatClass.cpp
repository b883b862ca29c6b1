#include "TextFormatClass.h"

#include "ArrayObject.h"
#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <cmath>
#include <limits>

namespace swf {

namespace {

using Args = std::vector<Value>;

enum class Kind { Text, Whole, Margin, Color, Flag, Align, Number, List };

struct Field {
    const char* name;
    Kind kind;
};

// In the order of the constructor's arguments, then the rest.
const Field kFields[] = {
    {"font", Kind::Text}, {"size", Kind::Whole}, {"color", Kind::Color}, {"bold", Kind::Flag},
    {"italic", Kind::Flag}, {"underline", Kind::Flag}, {"url", Kind::Text}, {"target", Kind::Text},
    {"align", Kind::Align}, {"leftMargin", Kind::Margin}, {"rightMargin", Kind::Margin}, {"indent", Kind::Whole},
    {"leading", Kind::Whole}, {"blockIndent", Kind::Whole}, {"bullet", Kind::Flag}, {"kerning", Kind::Flag},
    {"letterSpacing", Kind::Number}, {"tabStops", Kind::List}, {"display", Kind::Text}};

QString slotOf(const char* name)
{
    return QStringLiteral("__") + QLatin1String(name);
}

// Rounds half to even; what does not fit 32 bits becomes -2^31.
double whole(double number)
{
    if (!std::isfinite(number) || number >= 2147483647.5 || number < -2147483648.5)
        return std::numeric_limits<qint32>::min();
    return std::nearbyint(number);
}

Value converted(Avm& avm, Kind kind, const Value& value, const Value& old)
{
    if (value.isNullish())
        return Value::null();
    switch (kind) {
    case Kind::Text: return Value(avm.toString(value));
    case Kind::Whole: return Value(whole(avm.toNumber(value)));
    case Kind::Margin: {   // in range, margins are never negative
        const double margin = whole(avm.toNumber(value));
        return Value(margin == std::numeric_limits<qint32>::min() ? margin : std::max(0.0, margin));
    }
    case Kind::Color: return Value(double(quint32(avm.toInt32(value))));
    case Kind::Flag: return Value(avm.toBoolean(value));
    case Kind::Number: return Value(avm.toNumber(value));
    case Kind::Align: {
        const QString align = avm.toString(value).toLower();
        const bool known = align == QLatin1String("left") || align == QLatin1String("center")
                           || align == QLatin1String("right") || align == QLatin1String("justify");
        return known ? Value(align) : old;
    }
    case Kind::List: {
        ArrayObject* stops = avm.newArray();
        const qint32 count = std::min(avm.toInt32(avm.getMember(value, QStringLiteral("length"))), 1 << 16);
        for (qint32 i = 0; i < count; ++i)
            stops->push(Value(whole(avm.toNumber(avm.getMember(value, QString::number(i))))));
        return Value(stops);
    }
    }
    return Value::null();
}

Value stored(const Value& self, const char* name)
{
    const Value value = self.object() ? self.object()->getOwn(slotOf(name), true).value_or(Value::null()) : Value();
    return value;
}

void store(Avm& avm, const Value& self, const Field& field, const Value& value)
{
    if (self.object())
        self.object()->setHidden(slotOf(field.name), converted(avm, field.kind, value, stored(self, field.name)));
}

} // namespace

Value makeTextFormat(Avm& avm, const std::vector<std::pair<const char*, Value>>& fields)
{
    const Value textFormat = avm.getMember(Value(avm.global()), QStringLiteral("TextFormat"));
    const Value format = avm.construct(textFormat, {});
    for (const auto& [name, value] : fields)
        avm.setMember(format, QLatin1String(name), value);
    return format;
}

void installTextFormat(Avm& avm)
{
    Object* proto = avm.newObject();
    defineClass(avm, "TextFormat", proto, [](Avm& a, const Value& self, const Args& args) {
        for (std::size_t i = 0; i < std::size(kFields); ++i)
            store(a, self, kFields[i], i < 13 ? arg(args, i) : Value::null());
        return Value();
    });
    for (const Field& field : kFields) {
        nativeProperty(proto, field.name, avm, [name = field.name](Avm&, const Value& self, const Args&) { return stored(self, name); },
                       [field](Avm& a, const Value& self, const Args& args) {
                           store(a, self, field, arg(args, 0));
                           return Value();
                       });
    }
}

} // namespace swf
