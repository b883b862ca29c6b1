/*
 * Implements flash.geom.ColorTransform. Each of the eight terms is a native getter and setter on
 * the prototype, and its number lives in a hidden slot on the instance whose name is the term's
 * name prefixed with two underscores. The constructor fills all eight slots, with multipliers
 * defaulting to 1 and offsets to 0. The rgb property, concat and toString all read and write
 * through the same get and set helpers.
 */
#include "ColorTransformClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

// Both arrays are in red, green, blue, alpha order, and index i pairs a multiplier with its
// offset; the constructor, concat and rgb all rely on that shared order.
const char* const kMultipliers[] = {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier"};
const char* const kOffsets[] = {"redOffset", "greenOffset", "blueOffset", "alphaOffset"};

// The terms are properties of the prototype that keep their numbers on the instance.
QString slotOf(const char* name)
{
    return QStringLiteral("__") + QLatin1String(name);
}

// Each write counts one instruction for the script. A self that is not an object is ignored.
void set(Avm& avm, const Value& self, const char* name, double value)
{
    if (self.object()) {
        avm.countInstruction();
        self.object()->setHidden(slotOf(name), Value(value));
    }
}

double get(const Value& self, const char* name)
{
    // A missing slot or a non-number value reads as NaN, for example on an object whose slots the
    // constructor never filled.
    const Value value = self.object() ? self.object()->getOwn(slotOf(name), true).value_or(Value()) : Value();
    return value.isNumber() ? value.number() : std::nan("");
}

void installTerms(Avm& avm, Object* proto)
{
    for (const char* const* names : {kMultipliers, kOffsets}) {
        for (const std::size_t i : {3, 0, 1, 2}) {   // alpha first, as the player lists them
            const char* name = names[i];
            // name is captured by value in both closures and points into the static name arrays,
            // so it remains valid for as long as the property exists.
            nativeProperty(proto, name, avm, [name](Avm&, const Value& self, const Args&) { return Value(get(self, name)); },
                           [name](Avm& a, const Value& self, const Args& args) {
                               set(a, self, name, a.toNumber(arg(args, 0)));
                               return Value();
                           });
        }
    }
}

// The terms combine: this transform then applies to what the second one made.
Value concat(Avm& avm, const Value& self, const Value& second)
{
    // A non-object argument leaves this transform unchanged.
    if (!second.isObject())
        return Value();
    for (std::size_t i = 0; i < 4; ++i) {
        // The multiplier is read before either set because the offset update needs this
        // transform's old multiplier. For example, a red of 2x+10 concatenated with 0.5x+20 gives
        // offset 10 + 2·20 = 50 and multiplier 2·0.5 = 1.
        const double multiplier = get(self, kMultipliers[i]);
        set(avm, self, kOffsets[i], get(self, kOffsets[i]) + multiplier * numberMember(avm, second, kOffsets[i]));
        set(avm, self, kMultipliers[i], multiplier * numberMember(avm, second, kMultipliers[i]));
    }
    return Value();
}

void installRgb(Avm& avm, Object* proto)
{
    nativeProperty(proto, "rgb", avm,
                   [](Avm& a, const Value& self, const Args&) {
                       // Each of the red, green and blue offsets is converted to an int32, masked
                       // to a byte and shifted in, so offsets 255, 128 and 0 give 0xFF8000. Alpha
                       // is not included.
                       qint32 rgb = 0;
                       for (std::size_t i = 0; i < 3; ++i)
                           rgb = (rgb << 8) | (a.toInt32(Value(get(self, kOffsets[i]))) & 0xff);
                       return Value(rgb);
                   },
                   [](Avm& a, const Value& self, const Args& args) {
                       // Setting rgb zeroes the three colour multipliers and spreads the value
                       // over the offsets with shifts of 16, 8 and 0 bits. The alpha terms stay as
                       // they were.
                       const qint32 rgb = a.toInt32(arg(args, 0));
                       for (std::size_t i = 0; i < 3; ++i) {
                           set(a, self, kMultipliers[i], 0);
                           set(a, self, kOffsets[i], (rgb >> (16 - 8 * i)) & 0xff);
                       }
                       return Value();
                   });
}

} // namespace

void installColorTransform(Avm& avm)
{
    Object* proto = avm.newObject();
    definePackagedClass(avm, package(avm, QStringLiteral("flash.geom")), "ColorTransform", proto,
                        [](Avm& a, const Value& self, const Args& args) {
        // Arguments are positional: the first four are the multipliers and the next four the
        // offsets. For example, new ColorTransform(0.5) gives redMultiplier 0.5, the other
        // multipliers 1 and every offset 0.
        for (std::size_t i = 0; i < 4; ++i)
            set(a, self, kMultipliers[i], i < args.size() ? a.toNumber(args[i]) : 1);
        for (std::size_t i = 0; i < 4; ++i)
            set(a, self, kOffsets[i], i + 4 < args.size() ? a.toNumber(args[i + 4]) : 0);
        return Value();
    });
    installTerms(avm, proto);
    installRgb(avm, proto);
    method(proto, "concat", avm, [](Avm& a, const Value& self, const Args& args) { return concat(a, self, arg(args, 0)); });
    // Lists all eight terms, multipliers first, each as name=value inside parentheses, for example
    // (redMultiplier=1, ..., alphaOffset=0).
    method(proto, "toString", avm, [](Avm& a, const Value& self, const Args&) {
        QStringList terms;
        for (const char* const* names : {kMultipliers, kOffsets}) {
            for (std::size_t i = 0; i < 4; ++i)
                terms << QStringLiteral("%1=%2").arg(QLatin1String(names[i]), a.toString(Value(get(self, names[i]))));
        }
        return Value(QLatin1Char('(') + terms.join(QStringLiteral(", ")) + QLatin1Char(')'));
    });
    // Unlike other classes' members, for..in lists these.
    proto->changeFlags([](const QString& name) { return name != QLatin1String("constructor"); }, 0, Object::DontEnum,
                       avm.version());
}

} // namespace swf
