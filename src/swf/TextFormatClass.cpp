/*
 * Defines the script TextFormat class and converts between its objects and CharFormat. Each field
 * in kFields is a native property whose value sits in a hidden slot of the object. The getter
 * reads that slot, and the setter passes the value through converted() with the Rounding for the
 * movie's version. The constructor stores its arguments the same way, truncating and never
 * clamping. makeTextFormat builds a script object from a CharFormat or a list of names and values,
 * and charFormatOf reads one back, leaving unset any field that is null, undefined or not finite.
 */
#include "TextFormatClass.h"

#include "ArrayObject.h"
#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swf {

namespace {

using Args = std::vector<Value>;

// Font: a name, cut short; Whole: sizes; Spacing: indents and leading, never negative before version 8; Margin: never
// negative.
enum class Kind { Text, Font, Whole, Spacing, Margin, Color, Flag, Align, Number, List };

struct Field {
    const char* name;
    Kind kind;
};

// In the order of the constructor's arguments, then the rest.
const Field kFields[] = {
    {"font", Kind::Font}, {"size", Kind::Whole}, {"color", Kind::Color}, {"bold", Kind::Flag},
    {"italic", Kind::Flag}, {"underline", Kind::Flag}, {"url", Kind::Text}, {"target", Kind::Text},
    {"align", Kind::Align}, {"leftMargin", Kind::Margin}, {"rightMargin", Kind::Margin}, {"indent", Kind::Spacing},
    {"leading", Kind::Spacing}, {"blockIndent", Kind::Spacing}, {"bullet", Kind::Flag}, {"kerning", Kind::Flag},
    {"letterSpacing", Kind::Number}, {"tabStops", Kind::List}, {"display", Kind::Text}};

// Font names are cut to this many characters.
constexpr qsizetype kMaxFontName = 64;

// For example, "size" is kept in "__size".
QString slotOf(const char* name)
{
    return QStringLiteral("__") + QLatin1String(name);
}

// How numbers become whole: the constructor cuts the fraction off and keeps negative values; the
// setters keep margins from going negative, and before version 8 cut fractions off and keep
// indents and leading from going negative too, from version 8 on round half to even.
struct Rounding {
    bool truncate;
    bool positiveSpacing;
    bool positiveMargins;
};

double atLeastZero(double number, bool clamp)
{
    return clamp ? std::max(0.0, number) : number;   // NaN becomes 0 too
}

// What does not fit 32 bits becomes -2^31.
double whole(double number, const Rounding& rounding)
{
    // Infinite, NaN and out-of-range inputs are caught before rounding. A value such as
    // -2147483648.5 passes and rounds back into range, and anything still outside is caught after
    // rounding, so 3e9 gives -2147483648. Truncation turns 3.7 into 3 and -3.7 into -3, while
    // nearbyint in the default rounding mode turns 2.5 into 2.
    if (!std::isfinite(number) || number >= 2147483648.0 || number <= -2147483649.0)
        return std::numeric_limits<qint32>::min();
    const double rounded = rounding.truncate ? std::trunc(number) : std::nearbyint(number);
    return rounded >= 2147483648.0 || rounded < -2147483648.0 ? std::numeric_limits<qint32>::min() : rounded;
}

Value converted(Avm& avm, Kind kind, const Value& value, const Value& old, const Rounding& rounding)
{
    if (value.isNullish())
        return kind == Kind::Align ? old : Value::null();   // an alignment is never unset
    switch (kind) {
    case Kind::Text: return Value(avm.toString(value));
    case Kind::Font: return Value(avm.toString(value).left(kMaxFontName));
    case Kind::Whole: return Value(whole(avm.toNumber(value), rounding));
    case Kind::Spacing: return Value(whole(atLeastZero(avm.toNumber(value), rounding.positiveSpacing), rounding));
    case Kind::Margin: return Value(whole(atLeastZero(avm.toNumber(value), rounding.positiveMargins), rounding));
    // The color is taken as a 32-bit integer and read back unsigned, so -1 becomes 4294967295;
    // nothing masks it here.
    case Kind::Color: return Value(double(quint32(avm.toInt32(value))));
    case Kind::Flag: return Value(avm.toBoolean(value));
    case Kind::Number: return Value(avm.toNumber(value));
    case Kind::Align: {
        const QString align = avm.toString(value).toLower();
        const bool known = align == QLatin1String("left") || align == QLatin1String("center")
                           || align == QLatin1String("right") || align == QLatin1String("justify");
        // The match ignores case and stores lower case, so "CENTER" becomes "center"; any other
        // name leaves the old value.
        return known ? Value(align) : old;
    }
    case Kind::List: {
        ArrayObject* stops = avm.newArray();
        // At most 65536 entries are read, and a negative length reads none; each stop is made
        // whole with the same rounding.
        const qint32 count = std::min(avm.toInt32(avm.getMember(value, QStringLiteral("length"))), 1 << 16);
        for (qint32 i = 0; i < count; ++i)
            stops->push(Value(whole(avm.toNumber(avm.getMember(value, QString::number(i))), rounding)));
        return Value(stops);
    }
    }
    return Value::null();
}

Value stored(const Value& self, const char* name)
{
    // A missing slot reads as null, and a self with no object reads as an empty Value().
    const Value value = self.object() ? self.object()->getOwn(slotOf(name), true).value_or(Value::null()) : Value();
    return value;
}

void store(Avm& avm, const Value& self, const Field& field, const Value& value, const Rounding& rounding)
{
    // The old value is passed so that an alignment can keep it.
    if (self.object())
        self.object()->setHidden(slotOf(field.name), converted(avm, field.kind, value, stored(self, field.name), rounding));
}

} // namespace

Value makeTextFormat(Avm& avm, const std::vector<std::pair<const char*, Value>>& fields)
{
    // TextFormat is looked up on the global object at each call and constructed with no arguments,
    // and then each listed field is assigned by name as a member.
    const Value textFormat = avm.getMember(Value(avm.global()), QStringLiteral("TextFormat"));
    const Value format = avm.construct(textFormat, {});
    for (const auto& [name, value] : fields)
        avm.setMember(format, QLatin1String(name), value);
    return format;
}

Value makeTextFormat(Avm& avm, const CharFormat& format)
{
    // Unset optionals become null. The display field is not passed.
    auto text = [](const std::optional<QString>& v) { return v ? Value(*v) : Value::null(); };
    auto number = [](const std::optional<double>& v) { return v ? Value(*v) : Value::null(); };
    auto flag = [](const std::optional<bool>& v) { return v ? Value(*v) : Value::null(); };
    Value stops = Value::null();
    // Tab stops are copied as they are, with no rounding here.
    if (format.tabStops) {
        ArrayObject* array = avm.newArray();
        for (double stop : *format.tabStops)
            array->push(Value(stop));
        stops = Value(array);
    }
    return makeTextFormat(
        avm, {{"font", text(format.font)}, {"size", number(format.size)},
              {"color", format.color ? Value(double(*format.color)) : Value::null()}, {"bold", flag(format.bold)},
              {"italic", flag(format.italic)}, {"underline", flag(format.underline)}, {"url", text(format.url)},
              {"target", text(format.target)},
              {"align", format.align ? Value(CharFormat::alignName(*format.align)) : Value::null()},
              {"leftMargin", number(format.leftMargin)}, {"rightMargin", number(format.rightMargin)},
              {"indent", number(format.indent)}, {"leading", number(format.leading)}, {"blockIndent", number(format.blockIndent)},
              {"bullet", flag(format.bullet)}, {"kerning", flag(format.kerning)}, {"letterSpacing", number(format.letterSpacing)},
              {"tabStops", stops}});
}

CharFormat charFormatOf(Avm& avm, const Value& textFormat)
{
    // Null and undefined members count as unset.
    auto member = [&](const char* name) {
        const Value value = avm.getMember(textFormat, QLatin1String(name));
        return value.isNullish() ? std::nullopt : std::optional<Value>(value);
    };
    auto text = [&](const char* name) -> std::optional<QString> {
        const auto v = member(name);
        return v ? std::optional<QString>(avm.toString(*v)) : std::nullopt;
    };
    auto number = [&](const char* name) -> std::optional<double> {
        const auto v = member(name);
        const double n = v ? avm.toNumber(*v) : 0;
        // A value that converts to NaN or infinity leaves the field unset.
        return v && std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
    };
    auto flag = [&](const char* name) -> std::optional<bool> {
        const auto v = member(name);
        return v ? std::optional<bool>(avm.toBoolean(*v)) : std::nullopt;
    };
    CharFormat format;
    format.font = text("font");
    format.size = number("size");
    if (const auto color = member("color"))
        format.color = quint32(avm.toInt32(*color)) & 0xffffff;
    format.bold = flag("bold");
    format.italic = flag("italic");
    format.underline = flag("underline");
    format.url = text("url");
    format.target = text("target");
    if (const auto align = text("align"))
        format.align = CharFormat::alignNamed(*align);
    format.leftMargin = number("leftMargin");
    format.rightMargin = number("rightMargin");
    format.indent = number("indent");
    format.leading = number("leading");
    format.blockIndent = number("blockIndent");
    format.bullet = flag("bullet");
    format.kerning = flag("kerning");
    format.letterSpacing = number("letterSpacing");
    // Tab stops are read only from an object. The length is clamped to 0 through 1024, and the
    // entries are taken as plain numbers, NaN included.
    if (const auto stops = member("tabStops"); stops && stops->isObject()) {
        std::vector<double> list;
        const qint32 count = std::clamp(avm.toInt32(avm.getMember(*stops, QStringLiteral("length"))), 0, 1 << 10);
        for (qint32 i = 0; i < count; ++i)
            list.push_back(avm.toNumber(avm.getMember(*stops, QString::number(i))));
        format.tabStops = list;
    }
    return format;
}

void installTextFormat(Avm& avm)
{
    Object* proto = avm.newObject();
    defineClass(avm, "TextFormat", proto, [](Avm& a, const Value& self, const Args& args) {
        for (std::size_t i = 0; i < std::size(kFields); ++i)
            store(a, self, kFields[i], i < 13 ? arg(args, i) : Value::null(), {true, false, false});
        return Value();
    });
    for (const Field& field : kFields) {
        nativeProperty(proto, field.name, avm, [name = field.name](Avm&, const Value& self, const Args&) { return stored(self, name); },
                       [field](Avm& a, const Value& self, const Args& args) {
                           // The version is read at each set, not when the class is installed.
                           const bool version8 = a.version() >= 8;
                           store(a, self, field, arg(args, 0), {!version8, !version8, true});
                           return Value();
                       });
    }
}

} // namespace swf
