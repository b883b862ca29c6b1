/*
 * Installs the blendMode and cacheAsBitmap accessors on the movie clip prototype, and gives the
 * prototype hidden enabled and useHandCursor values. Each getter and setter finds the clip behind
 * the receiving object through clipOf. On a receiver with no clip, a getter returns an empty Value
 * and a setter does nothing. Blend modes pass between names and codes through kBlendNames, where a
 * mode's code minus one is its index.
 */
#include "MovieClipMethods.h"

#include "Avm.h"
#include "MovieClip.h"
#include "NativeClass.h"

#include <array>
#include <optional>

namespace swf {

namespace {

using Args = std::vector<Value>;

// By the codes of the format, from 1.
const std::array<const char*, 14> kBlendNames = {"normal", "layer", "multiply", "screen", "lighten", "darken",
                                                 "difference", "add", "subtract", "invert", "alpha", "erase",
                                                 "overlay", "hardlight"};

QString blendName(BlendMode mode)
{
    // The mode must be a code from 1 up to the table's size. Code 1 (normal) reads index 0, and
    // code 14 (hardlight) reads index 13.
    return QString::fromLatin1(kBlendNames[std::size_t(mode) - 1]);
}

// A blend mode by its name (exactly as written) or its code (in the low byte); undefined and
// null mean normal, anything else is no mode.
std::optional<BlendMode> blendModeOf(Avm& avm, const Value& value)
{
    if (value.isNullish())
        return BlendMode::Normal;
    if (value.isString()) {
        for (std::size_t i = 0; i < kBlendNames.size(); ++i) {
            if (value.string() == QLatin1String(kBlendNames[i]))
                return BlendMode(i + 1);
        }
        // A name that matches no entry exactly yields no mode. This includes a name in other
        // capitals, such as "Normal".
        return std::nullopt;
    }
    // Booleans, objects and any other non-number, non-string values give no mode.
    if (!value.isNumber())
        return std::nullopt;
    // Only the low byte counts. For example, 258 & 0xff is 2, which is layer, and -1 becomes 255,
    // which the range check then rejects.
    const int code = avm.toInt32(value) & 0xff;
    if (code < int(BlendMode::Normal) || code > int(BlendMode::HardLight))
        return std::nullopt;
    return BlendMode(code);
}

MovieClip* clipOf(const Value& self)
{
    return self.object() ? self.object()->asClip() : nullptr;
}

} // namespace

void installDisplayProperties(Avm& avm)
{
    Object* prototype = avm.clipPrototype();
    nativeProperty(prototype, "blendMode", avm,
                   [](Avm&, const Value& self, const Args&) {
                       const MovieClip* clip = clipOf(self);
                       return clip ? Value(blendName(clip->blendMode())) : Value();
                   },
                   [](Avm& a, const Value& self, const Args& args) {
                       MovieClip* clip = clipOf(self);
                       // When the value names no mode, the clip keeps its present mode. Only
                       // undefined or null reset it to normal.
                       if (const auto mode = clip ? blendModeOf(a, arg(args, 0)) : std::nullopt)
                           clip->setBlendMode(*mode);
                       return Value();
                   });
    nativeProperty(prototype, "cacheAsBitmap", avm,
                   [](Avm&, const Value& self, const Args&) {
                       const MovieClip* clip = clipOf(self);
                       return clip ? Value(clip->cacheAsBitmap()) : Value();
                   },
                   [](Avm& a, const Value& self, const Args& args) {
                       if (MovieClip* clip = clipOf(self))
                           clip->setCacheAsBitmap(a.toBoolean(arg(args, 0)));
                       return Value();
                   });
    // These are plain values on the prototype, so clips read true until they set their own.
    prototype->setHidden(QStringLiteral("enabled"), Value(true));
    prototype->setHidden(QStringLiteral("useHandCursor"), Value(true));
}

} // namespace swf
