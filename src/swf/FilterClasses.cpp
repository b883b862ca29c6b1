/*
 * Exposes the renderer's Filter records to scripts as the flash.filters classes and the MovieClip
 * filters property. A table gives each class its property order and its constructor-argument
 * order. propertyFor maps each name to a getter and setter over a FilterState, the native state
 * each filter object carries, so every class converts a given name the same way. Constructors run
 * those setters in argument order. Reading clip.filters builds fresh objects from the clip's
 * filters, and writing it turns each object's state back into a Filter through rendered().
 */
#include "FilterClasses.h"

#include "ArrayObject.h"
#include "Avm.h"
#include "BitmapDataArgs.h"
#include "FilterState.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"
#include "PointClass.h"
#include "ScriptThrow.h"

#include <QHash>
#include <cmath>
#include <functional>

namespace swf {

namespace {

using Args = std::vector<Value>;
using Kind = FilterState::Kind;
using Getter = std::function<Value(Avm&, const FilterState&)>;
using Setter = std::function<void(Avm&, FilterState&, const Value&)>;

struct Property {
    Getter get;
    Setter set;
};

// The two orders differ: a DropShadowFilter takes quality as its eighth constructor argument,
// after strength, while for..in lists it fifth, after alpha.
struct FilterClass {
    const char* name;
    Kind kind;
    std::vector<const char*> properties;   // in the order for..in lists them (oldest first)
    std::vector<const char*> arguments;    // of the constructor
};

// The table is a function-local static, so its entries live until the program ends;
// installFilterClass keeps references to them inside each class's constructor.
const std::vector<FilterClass>& filterClasses()
{
    // Gradient glows and bevels share these lists; against the for..in order, the constructor
    // swaps quality with strength and knockout with type.
    const std::vector<const char*> gradientProperties = {"distance", "angle", "colors", "alphas", "ratios", "blurX",
                                                         "blurY", "quality", "strength", "knockout", "type"};
    const std::vector<const char*> gradientArguments = {"distance", "angle", "colors", "alphas", "ratios", "blurX",
                                                        "blurY", "strength", "quality", "type", "knockout"};
    const std::vector<const char*> convolution = {"matrixX", "matrixY", "matrix", "divisor", "bias", "preserveAlpha",
                                                  "clamp", "color", "alpha"};
    const std::vector<const char*> displacement = {"mapBitmap", "mapPoint", "componentX", "componentY", "scaleX",
                                                   "scaleY", "mode", "color", "alpha"};
    static const std::vector<FilterClass> classes = {
        {"DropShadowFilter", Kind::DropShadow,
         {"distance", "angle", "color", "alpha", "quality", "inner", "knockout", "blurX", "blurY", "strength", "hideObject"},
         {"distance", "angle", "color", "alpha", "blurX", "blurY", "strength", "quality", "inner", "knockout", "hideObject"}},
        {"BlurFilter", Kind::Blur, {"blurX", "blurY", "quality"}, {"blurX", "blurY", "quality"}},
        {"GlowFilter", Kind::Glow, {"color", "alpha", "quality", "inner", "knockout", "blurX", "blurY", "strength"},
         {"color", "alpha", "blurX", "blurY", "strength", "quality", "inner", "knockout"}},
        {"BevelFilter", Kind::Bevel,
         {"distance", "angle", "highlightColor", "highlightAlpha", "shadowColor", "shadowAlpha", "quality", "strength",
          "knockout", "blurX", "blurY", "type"},
         {"distance", "angle", "highlightColor", "highlightAlpha", "shadowColor", "shadowAlpha", "blurX", "blurY",
          "strength", "quality", "type", "knockout"}},
        {"GradientGlowFilter", Kind::GradientGlow,
         gradientProperties, gradientArguments},
        {"ConvolutionFilter", Kind::Convolution,
         convolution, convolution},
        {"ColorMatrixFilter", Kind::ColorMatrix, {"matrix"}, {"matrix"}},
        {"GradientBevelFilter", Kind::GradientBevel,
         gradientProperties, gradientArguments},
        {"DisplacementMapFilter", Kind::DisplacementMap,
         displacement, displacement},
    };
    return classes;
}

// Gives null for a non-object and for an object whose native state is missing or of another kind,
// so the accessors treat such objects as not filters.
FilterState* stateOf(const Value& value)
{
    Object* object = value.object();
    return object ? dynamic_cast<FilterState*>(object->nativeState()) : nullptr;
}

double clamped(double value, double low, double high)
{
    // Not a number goes to the low end: clamped(NaN, 0, 255) is 0, and clamped(300, 0, 255) is
    // 255.
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

// A number of an array element: null counts as not a number.
double elementNumber(Avm& a, const Value& value)
{
    return value.isNull() ? std::nan("") : a.toNumber(value);
}

// The elements of an array (or of anything with a length, a string too), at most `limit`.
std::vector<Value> elements(Avm& a, const Value& array, int limit)
{
    std::vector<Value> values;
    // Reading length runs any getter or conversion the value has. A length of 3.7 reads three
    // elements, 100 with a limit of 20 reads twenty, and a negative, NaN or infinite length reads
    // none.
    const double length = a.toNumber(a.getMember(array, QStringLiteral("length")));
    const int count = std::isfinite(length) ? int(std::clamp(length, 0.0, double(limit))) : 0;
    a.countInstructions(count);
    for (int i = 0; i < count; ++i)
        values.push_back(a.getMember(array, QString::number(i)));
    return values;
}

Value numberArray(Avm& a, const std::vector<double>& values)
{
    std::vector<Value> items;
    for (double v : values)
        items.push_back(Value(v));
    return Value(a.newArray(items));
}

Property numberProperty(double Filter::*member, double low, double high)
{
    // The getter returns the stored number, and the setter converts and clamps it: blurX = 300
    // stores 255, and blurX = "abc" stores the low bound 0.
    return {[member](Avm&, const FilterState& s) { return Value(s.filter.*member); },
            [member, low, high](Avm& a, FilterState& s, const Value& v) { s.filter.*member = clamped(a.toNumber(v), low, high); }};
}

Property colorProperty(QColor Filter::*member)
{
    return {[member](Avm&, const FilterState& s) { return Value(double((s.filter.*member).rgb() & 0xffffff)); },
            [member](Avm& a, FilterState& s, const Value& v) {
                // The alpha is saved first because QColor::fromRgb ignores the alpha byte of its
                // argument and makes the colour opaque.
                const int alpha = (s.filter.*member).alpha();
                s.filter.*member = QColor::fromRgb(colorNumber(a, v) & 0xffffff);
                (s.filter.*member).setAlpha(alpha);
            }};
}

// Alphas keep 8 bits, cut down: 0.5 reads back as 127/255.
Property alphaProperty(QColor Filter::*member)
{
    return {[member](Avm&, const FilterState& s) { return Value((s.filter.*member).alpha() / 255.0); },
            [member](Avm& a, FilterState& s, const Value& v) {
                const double alpha = a.toNumber(v);   // not a number: opaque
                (s.filter.*member).setAlpha(std::isnan(alpha) ? 255 : int(std::clamp(alpha, 0.0, 1.0) * 255));
            }};
}

Property flagProperty(bool Filter::*member, bool inverted = false)
{
    // With inverted set, the stored flag is the opposite of the script's: hideObject = true stores
    // compositeSource = false and reads back as true.
    return {[member, inverted](Avm&, const FilterState& s) { return Value(s.filter.*member != inverted); },
            [member, inverted](Avm& a, FilterState& s, const Value& v) { s.filter.*member = a.toBoolean(v) != inverted; }};
}

Property shadowProperties(const char* name)
{
    const QLatin1String key(name);
    // Stored in radians but set and read in degrees. 450 reduces by fmod to 90 and stores pi/2;
    // -90 keeps its sign; an infinite or NaN angle stores 0.
    if (key == QLatin1String("angle"))
        return {[](Avm&, const FilterState& s) { return Value(s.filter.angle * 180 / M_PI); },
                [](Avm& a, FilterState& s, const Value& v) {
                    const double degrees = a.toNumber(v);
                    s.filter.angle = std::isfinite(degrees) ? std::fmod(degrees, 360) * M_PI / 180 : 0;
                }};
    // Quality is the pass count, clamped to 0..15 and then truncated: 2.9 stores 2, and NaN stores
    // 0.
    if (key == QLatin1String("quality"))
        return {[](Avm&, const FilterState& s) { return Value(s.filter.passes); },
                [](Avm& a, FilterState& s, const Value& v) { s.filter.passes = int(clamped(a.toNumber(v), 0, 15)); }};
    if (key == QLatin1String("type"))
        return {[](Avm&, const FilterState& s) { return Value(s.type()); },
                [](Avm& a, FilterState& s, const Value& v) { s.setType(a.toString(v)); }};
    return {};
}

// colors, alphas and ratios of gradient filters. Setting the colours sets how many there are;
// alphas and ratios fill the places of those colours, and fewer ratios drop the colours past them.
Property gradientProperty(const char* name)
{
    const QLatin1String key(name);
    // Builds the array from the first gradient.count slots, so colors, alphas and ratios always
    // read back with the same length.
    auto read = [](std::function<Value(const FilterState::GradientSlots&, std::size_t)> item) {
        return [item](Avm& a, const FilterState& s) {
            std::vector<Value> values;
            for (std::size_t i = 0; i < std::size_t(s.gradient.count); ++i)
                values.push_back(item(s.gradient, i));
            return Value(a.newArray(values));
        };
    };
    if (key == QLatin1String("colors"))
        return {read([](const auto& g, std::size_t i) { return Value(double(g.colors[i])); }),
                [](Avm& a, FilterState& s, const Value& v) {
                    if (v.isNullish())
                        return;
                    // At most kMaxGradientColors colours are taken, each masked to 24 bits. The
                    // count becomes the number given, and the alphas and ratios of those slots
                    // keep what they held before.
                    const std::vector<Value> values = elements(a, v, FilterState::kMaxGradientColors);
                    for (std::size_t i = 0; i < values.size(); ++i)
                        s.gradient.colors[i] = colorNumber(a, values[i]) & 0xffffff;
                    s.gradient.count = int(values.size());
                }};
    if (key == QLatin1String("alphas"))
        return {read([](const auto& g, std::size_t i) { return Value(g.alphas[i] / 255.0); }),
                [](Avm& a, FilterState& s, const Value& v) {
                    if (v.isNullish())
                        return;
                    const std::vector<Value> values = elements(a, v, FilterState::kMaxGradientColors);
                    // Runs over the current colour count, not over the array given. With three
                    // colours, alphas [0.5] stores 128, 255 and 255: a missing entry is opaque,
                    // and lround turns 127.5 into 128.
                    for (std::size_t i = 0; i < std::size_t(s.gradient.count); ++i) {
                        const double alpha = i < values.size() ? a.toNumber(values[i]) : std::nan("");
                        s.gradient.alphas[i] = std::isnan(alpha) ? 255 : int(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
                    }
                }};
    return {read([](const auto& g, std::size_t i) { return Value(g.ratios[i]); }),
            [](Avm& a, FilterState& s, const Value& v) {
                if (v.isNullish())
                    return;
                // Ratios are limited to the current count, so they can shrink the gradient but
                // never grow it. Three colours with ratios [0, 255] leave two; each ratio is
                // clamped to 0..255, and NaN gives 0.
                const std::vector<Value> values = elements(a, v, s.gradient.count);
                for (std::size_t i = 0; i < values.size(); ++i)
                    s.gradient.ratios[i] = int(clamped(a.toNumber(values[i]), 0, 255));
                s.gradient.count = int(values.size());
            }};
}

Property colorMatrixProperty()
{
    return {[](Avm& a, const FilterState& s) { return numberArray(a, {s.colorMatrix.begin(), s.colorMatrix.end()}); },
            [](Avm& a, FilterState& s, const Value& v) {
                if (v.isNullish())
                    return;
                // A null or undefined matrix keeps the old one. Otherwise every slot is rewritten:
                // [1, 2] stores 1 and 2, then NaN in every remaining slot.
                const std::vector<Value> values = elements(a, v, 20);
                for (std::size_t i = 0; i < s.colorMatrix.size(); ++i)
                    s.colorMatrix[i] = i < values.size() ? elementNumber(a, values[i]) : std::nan("");
            }};
}

Property convolutionProperty(const char* name)
{
    const QLatin1String key(name);
    // A side is clamped to 0..kMaxMatrixSide and truncated, with NaN giving 0; each side's setter
    // passes the other side unchanged to setMatrixSize.
    auto side = [](Avm& a, const Value& v) { return int(clamped(a.toNumber(v), 0, FilterState::kMaxMatrixSide)); };
    if (key == QLatin1String("matrixX"))
        return {[](Avm&, const FilterState& s) { return Value(s.matrixX()); },
                [side](Avm& a, FilterState& s, const Value& v) { s.setMatrixSize(side(a, v), s.matrixY()); }};
    if (key == QLatin1String("matrixY"))
        return {[](Avm&, const FilterState& s) { return Value(s.matrixY()); },
                [side](Avm& a, FilterState& s, const Value& v) { s.setMatrixSize(s.matrixX(), side(a, v)); }};
    if (key == QLatin1String("matrix"))
        return {[](Avm& a, const FilterState& s) { return numberArray(a, s.convolutionMatrix); },
                [](Avm& a, FilterState& s, const Value& v) {
                    // The whole list is replaced, with at most kMaxMatrixSide squared numbers and
                    // null entries read as NaN; setMatrixSize then runs with the current sides on
                    // the new list.
                    const std::vector<Value> values = elements(a, v, FilterState::kMaxMatrixSide * FilterState::kMaxMatrixSide);
                    s.convolutionMatrix.clear();
                    for (const Value& value : values)
                        s.convolutionMatrix.push_back(elementNumber(a, value));
                    s.setMatrixSize(s.matrixX(), s.matrixY());
                }};
    auto number = [](float Convolution::*member) -> Property {
        // Divisor and bias are stored as floats without clamping, so NaN or infinity is kept as
        // set; the SWF reader instead replaces these with 1 and 0.
        return {[member](Avm&, const FilterState& s) { return Value(double(s.filter.convolution.*member)); },
                [member](Avm& a, FilterState& s, const Value& v) { s.filter.convolution.*member = float(a.toNumber(v)); }};
    };
    auto flag = [](bool Convolution::*member) -> Property {
        return {[member](Avm&, const FilterState& s) { return Value(s.filter.convolution.*member); },
                [member](Avm& a, FilterState& s, const Value& v) { s.filter.convolution.*member = a.toBoolean(v); }};
    };
    if (key == QLatin1String("divisor"))
        return number(&Convolution::divisor);
    if (key == QLatin1String("bias"))
        return number(&Convolution::bias);
    if (key == QLatin1String("preserveAlpha"))
        return flag(&Convolution::preserveAlpha);
    return flag(&Convolution::clamp);
}

// A displacement map's point is whole pixels; a member that is not a number gives -2^31 as the
// Flash Player converts it, and a missing one makes the point (0, 0). A member that throws
// still lets the other one convert before the exception goes on.
void setMapPoint(Avm& a, const Value& v, QPoint& point)
{
    // Resetting first means a value that is not an object, such as a number, leaves (0, 0).
    point = QPoint();
    if (!v.object())
        return;
    // Both members are read before either is converted, and only the conversions are guarded, so
    // an exception from getMember leaves the point at (0, 0).
    const Value x = a.getMember(v, QStringLiteral("x")), y = a.getMember(v, QStringLiteral("y"));
    // For example, 3.9 gives 3, -3.9 gives -3, 1e12 gives 2147483647, and infinity gives -2^31
    // just as NaN does.
    auto whole = [](double n) { return std::isfinite(n) ? int(std::clamp(std::trunc(n), -2147483648.0, 2147483647.0)) : int(0x80000000u); };
    std::optional<ScriptThrow> thrown;
    auto convert = [&](const Value& member) {
        try {
            return whole(a.toNumber(member));
        } catch (const ScriptThrow& error) {
            if (!thrown)
                thrown = error;
            return whole(std::nan(""));
        }
    };
    const int convertedX = convert(x);   // x first: its error is the one thrown
    const int convertedY = convert(y);
    // A point needs both members: {x: 5} still converts x but leaves (0, 0).
    if (!x.isUndefined() && !y.isUndefined())
        point = QPoint(convertedX, convertedY);
    // The rethrow comes after the point is stored, so a member that throws is kept as -2^31.
    if (thrown)
        throw *thrown;
}

Property displacementProperty(const char* name)
{
    const QLatin1String key(name);
    if (key == QLatin1String("mapBitmap"))
        return {[](Avm&, const FilterState& s) { return s.mapBitmap; },
                [](Avm&, FilterState& s, const Value& v) {
                    // A value for which sharedSurface gives no surface is ignored and the previous
                    // map stays. The script value is stored beside the surface, so reading returns
                    // that same object.
                    if (const std::shared_ptr<BitmapSurface> surface = sharedSurface(v)) {
                        s.mapBitmap = v;
                        s.filter.displacement.map = surface;
                    }
                }};
    if (key == QLatin1String("mapPoint"))
        return {[](Avm& a, const FilterState& s) {
                    const QPoint p = s.filter.displacement.mapPoint;
                    return makePoint(a, Value(p.x()), Value(p.y()));
                },
                [](Avm& a, FilterState& s, const Value& v) { setMapPoint(a, v, s.filter.displacement.mapPoint); }};
    if (key == QLatin1String("mode"))
        return {[](Avm&, const FilterState& s) { return Value(s.mode()); },
                [](Avm& a, FilterState& s, const Value& v) { s.setMode(a.toString(v)); }};
    auto component = [](int Displacement::*member) -> Property {
        return {[member](Avm&, const FilterState& s) { return Value(s.filter.displacement.*member); },
                [member](Avm& a, FilterState& s, const Value& v) { s.filter.displacement.*member = a.toInt32(v); }};
    };
    auto scale = [](double Displacement::*member) -> Property {
        return {[member](Avm&, const FilterState& s) { return Value(s.filter.displacement.*member); },
                [member](Avm& a, FilterState& s, const Value& v) {
                    // The scale is clamped to ±65535, and NaN becomes -65535.
                    s.filter.displacement.*member = clamped(a.toNumber(v), -65535, 65535);
                }};
    };
    if (key == QLatin1String("componentX"))
        return component(&Displacement::componentX);
    if (key == QLatin1String("componentY"))
        return component(&Displacement::componentY);
    return scale(key == QLatin1String("scaleX") ? &Displacement::scaleX : &Displacement::scaleY);
}

// Every property of every filter class by name; the same name means the same setting.
Property propertyFor(Kind kind, const char* name)
{
    // Shared names are matched before the kind is checked. So a convolution's or displacement
    // map's color and alpha set Filter::color, and shadowColor and shadowAlpha set that same
    // field.
    const QLatin1String key(name);
    if (key == QLatin1String("blurX"))
        return numberProperty(&Filter::blurX, 0, 255);
    if (key == QLatin1String("blurY"))
        return numberProperty(&Filter::blurY, 0, 255);
    if (key == QLatin1String("strength"))
        return numberProperty(&Filter::strength, 0, 255);
    // A finite distance within ±1e300 is stored as given; NaN stores -1e300.
    if (key == QLatin1String("distance"))
        return numberProperty(&Filter::distance, -1e300, 1e300);
    if (key == QLatin1String("color") || key == QLatin1String("shadowColor"))
        return colorProperty(&Filter::color);
    if (key == QLatin1String("alpha") || key == QLatin1String("shadowAlpha"))
        return alphaProperty(&Filter::color);
    if (key == QLatin1String("highlightColor"))
        return colorProperty(&Filter::highlight);
    if (key == QLatin1String("highlightAlpha"))
        return alphaProperty(&Filter::highlight);
    if (key == QLatin1String("inner"))
        return flagProperty(&Filter::inner);
    if (key == QLatin1String("knockout"))
        return flagProperty(&Filter::knockout);
    if (key == QLatin1String("hideObject"))
        return flagProperty(&Filter::compositeSource, true);
    if (key == QLatin1String("colors") || key == QLatin1String("alphas") || key == QLatin1String("ratios"))
        return gradientProperty(name);
    if (kind == Kind::ColorMatrix)
        return colorMatrixProperty();
    if (kind == Kind::Convolution)
        return convolutionProperty(name);
    if (kind == Kind::DisplacementMap)
        return displacementProperty(name);
    return shadowProperties(name);
}

Object* classPrototype(Avm& avm, const char* name)
{
    // The class is looked up by name on each call, so objects get the prototype the package's
    // constructor holds at that moment, or the Object prototype when there is none.
    const Value constructor = avm.getMember(Value(package(avm, QStringLiteral("flash.filters"))), QLatin1String(name));
    Object* prototype = avm.getMember(constructor, QStringLiteral("prototype")).object();
    return prototype ? prototype : avm.objectPrototype();
}

const FilterClass& classOf(Kind kind)
{
    for (const FilterClass& c : filterClasses()) {
        if (c.kind == kind)
            return c;
    }
    return filterClasses().front();
}

Value makeFilter(Avm& avm, Object* prototype, const FilterState& state)
{
    // The state is copied into the new object, so the object and the source of the state change
    // independently.
    Object* object = avm.newObject();
    object->setPrototype(prototype);
    object->setNativeState(std::make_unique<FilterState>(state));
    return Value(object);
}

bool isAlpha(const char* name)
{
    // True for alpha, highlightAlpha and shadowAlpha; "alphas" ends in "lphas" and does not match.
    return QLatin1String(name).endsWith(QLatin1String("lpha"));
}

// The constructor converts every argument, but an object that is already a filter stays as it
// was. Arguments left out keep their defaults, except that a colour given without its alpha
// (which follows it) is opaque.
void construct(Avm& a, const FilterClass& c, const Value& self, const Args& args)
{
    FilterState state(c.kind);
    // A matrix argument that is not null or undefined starts from NaN in every slot instead of
    // from the defaults.
    if (c.kind == Kind::ColorMatrix && !args.empty() && !args[0].isNullish())
        state.colorMatrix.fill(std::nan(""));
    // With no arguments at all, every default stays, the opaque-alpha rule included; arguments
    // past the class's list are ignored.
    for (std::size_t i = 0; !args.empty() && i < c.arguments.size(); ++i) {
        const Value value = arg(args, i);
        // In new GlowFilter(0xff0000) the alpha, which is second and undefined, is still set:
        // undefined converts to NaN, which alphaProperty stores as 255.
        if (!value.isUndefined() || (isAlpha(c.arguments[i]) && i > 0 && !arg(args, i - 1).isUndefined()))
            propertyFor(c.kind, c.arguments[i]).set(a, state, value);
    }
    // The arguments are converted before this check, so their getters and exceptions still run for
    // an object that keeps its state.
    if (Object* object = self.object(); object && !object->nativeState())
        object->setNativeState(std::make_unique<FilterState>(state));
}

void installFilterClass(Avm& avm, Object* filters, Object* base, const FilterClass& c)
{
    Object* proto = avm.newObject();
    proto->setPrototype(base);
    definePackagedClass(avm, filters, c.name, proto, [&c](Avm& a, const Value& self, const Args& args) {
        construct(a, c, self, args);
        return Value();
    });
    for (const char* name : c.properties) {
        const Property property = propertyFor(c.kind, name);
        // The accessors go through stateOf, so on an object without filter state, such as the
        // prototype itself, reading gives undefined and writing does nothing.
        enumerableProperty(proto, name, avm,
                           [get = property.get](Avm& a, const Value& self, const Args&) {
                               const FilterState* state = stateOf(self);
                               return state ? get(a, *state) : Value();
                           },
                           [set = property.set](Avm& a, const Value& self, const Args& args) {
                               if (FilterState* state = stateOf(self))
                                   set(a, *state, arg(args, 0));
                               return Value();
                           });
    }
    // Each class's own clone hides BitmapFilter's, which returns undefined; the copy takes the
    // prototype of the object that is cloned.
    proto->setOwn(QStringLiteral("clone"), Value(avm.newFunction([](Avm& a, const Value& self, const Args&) {
                      const FilterState* state = stateOf(self);
                      return state ? makeFilter(a, self.object()->prototype(), *state) : Value();
                  })), true);
}

void installClipFilters(Avm& avm)
{
    nativeProperty(avm.clipPrototype(), "filters", avm,
                   [](Avm& a, const Value& self, const Args&) {
                       // Each read builds new objects, so changing clip.filters[0].blurX alters
                       // only a copy; the array must be assigned back for the change to take
                       // effect.
                       MovieClip* clip = self.object() ? self.object()->asClip() : nullptr;
                       return clip ? filterArray(a, clip->filters()) : Value();
                   },
                   [](Avm& a, const Value& self, const Args& args) {
                       if (MovieClip* clip = self.object() ? self.object()->asClip() : nullptr)
                           clip->setFilters(filtersOf(a, arg(args, 0)));
                       return Value();
                   });
}

} // namespace

Value filterArray(Avm& avm, const std::vector<Filter>& filters)
{
    std::vector<Value> objects;
    for (const Filter& filter : filters) {
        FilterState state = FilterState::fromFilter(filter);
        // A displacement map's surface is given a BitmapData through makeBitmapData and stored as
        // mapBitmap, so the script sees it.
        if (filter.displacement.map)
            state.mapBitmap = makeBitmapData(avm, filter.displacement.map);
        objects.push_back(makeFilter(avm, classPrototype(avm, classOf(state.kind).name), state));
    }
    return Value(avm.newArray(objects));
}

std::vector<Filter> filtersOf(Avm& avm, const Value& array)
{
    std::vector<Filter> filters;
    // At most kMaxFilters elements are read, and those that are not filter objects are skipped:
    // [blur, {}, glow] gives two filters.
    for (const Value& element : elements(avm, array, kMaxFilters)) {
        if (std::optional<Filter> filter = filterOf(element))
            filters.push_back(*filter);
    }
    return filters;
}

std::optional<Filter> filterOf(const Value& object)
{
    const FilterState* state = stateOf(object);
    return state ? state->rendered() : std::nullopt;
}

void installFilterClasses(Avm& avm)
{
    Object* filters = package(avm, QStringLiteral("flash.filters"));
    Object* base = avm.newObject();
    definePackagedClass(avm, filters, "BitmapFilter", base, [](Avm&, const Value&, const Args&) { return Value(); });
    method(base, "clone", avm, [](Avm&, const Value&, const Args&) { return Value(); });
    for (const FilterClass& c : filterClasses())
        installFilterClass(avm, filters, base, c);
    installClipFilters(avm);
}

} // namespace swf
