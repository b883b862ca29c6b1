/*
 * Backs the script Color class. A Color keeps its target in a hidden member, and each method
 * resolves that target to a clip through targetClip before reading or writing the clip's
 * ColorTransform. getTransform and setTransform translate between the transform and a script
 * object with ra/rb through aa/ab terms, showing multipliers as percentages and offsets as
 * integers. setRGB and getRGB work on the red, green and blue offsets alone, and every method
 * returns undefined when the target resolves to no clip.
 */
#include "ColorClass.h"

#include "Avm.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

// The clip a Color was made for.
MovieClip* targetOf(Avm& avm, const Value& color)
{
    // The target is read from the member on each call rather than kept as a clip pointer, so the
    // clip found depends on what targetClip makes of the value at the time of the call.
    return targetClip(avm, avm.getMember(color, QStringLiteral("target")));
}

// The transform's terms as getTransform names them: percentages and offsets.
const std::pair<const char*, const char*> kTerms[] = {{"ra", "rb"}, {"ga", "gb"}, {"ba", "bb"}, {"aa", "ab"}};

// Multipliers are scaled by 100 into percentages, so an rMul of 0.5 becomes ra = 50. Offsets are
// passed through unchanged.
Value transformObject(Avm& avm, const ColorTransform& cx)
{
    Object* object = avm.newObject();
    const double multipliers[] = {cx.rMul, cx.gMul, cx.bMul, cx.aMul};
    const int offsets[] = {cx.rAdd, cx.gAdd, cx.bAdd, cx.aAdd};
    for (std::size_t i = 0; i < 4; ++i) {
        object->setOwn(QLatin1String(kTerms[i].first), Value(multipliers[i] * 100), true);
        object->setOwn(QLatin1String(kTerms[i].second), Value(offsets[i]), true);
    }
    return Value(object);
}

// Terms the object leaves out keep their values.
ColorTransform applyTransformObject(Avm& avm, const Value& object, ColorTransform cx)
{
    // Pointers into the copied transform let one loop write each channel's pair of terms. cx is
    // taken by value, so the clip's transform changes only when the caller sets the result.
    double* multipliers[] = {&cx.rMul, &cx.gMul, &cx.bMul, &cx.aMul};
    int* offsets[] = {&cx.rAdd, &cx.gAdd, &cx.bAdd, &cx.aAdd};
    for (std::size_t i = 0; i < 4; ++i) {
        const Value percent = avm.getMember(object, QLatin1String(kTerms[i].first));
        const Value offset = avm.getMember(object, QLatin1String(kTerms[i].second));
        // A percentage of 50 sets the multiplier to 0.5. Undefined terms are skipped, so a partial
        // object such as {rb: 255} changes only the red offset.
        if (!percent.isUndefined())
            *multipliers[i] = avm.toNumber(percent) / 100;
        if (!offset.isUndefined())
            *offsets[i] = avm.toInt32(offset);
    }
    return cx;
}

} // namespace

void installColor(Avm& avm)
{
    Object* proto = avm.newObject();
    defineClass(avm, "Color", proto, [](Avm&, const Value& self, const Args& args) {
        // The constructor stores its first argument as the hidden target member; a self that is
        // not an object gets nothing stored.
        if (Object* color = self.object())
            color->setHidden(QStringLiteral("target"), arg(args, 0));
        return Value();
    });
    method(proto, "setRGB", avm, [](Avm& a, const Value& self, const Args& args) {
        MovieClip* clip = targetOf(a, self);
        if (!clip)
            return Value();
        const qint32 rgb = a.toInt32(arg(args, 0));
        ColorTransform cx = clip->colorTransform();
        // Zeroing the colour multipliers makes red, green and blue depend only on the offsets, so
        // the clip becomes one solid colour while its alpha terms are kept. For 0xFF8000 this
        // gives rAdd 255, gAdd 128 and bAdd 0.
        cx.rMul = cx.gMul = cx.bMul = 0;
        cx.rAdd = (rgb >> 16) & 0xff;
        cx.gAdd = (rgb >> 8) & 0xff;
        cx.bAdd = rgb & 0xff;
        clip->setColorTransform(cx);
        return Value();
    });
    method(proto, "getRGB", avm, [](Avm& a, const Value& self, const Args&) {
        MovieClip* clip = targetOf(a, self);
        if (!clip)
            return Value();
        const ColorTransform& cx = clip->colorTransform();
        // Each offset is masked to its low byte before packing, so an offset outside 0..255, such
        // as -1, contributes 0xff rather than a negative number.
        return Value(double(((quint32(cx.rAdd) & 0xff) << 16) | ((quint32(cx.gAdd) & 0xff) << 8) | (quint32(cx.bAdd) & 0xff)));
    });
    method(proto, "getTransform", avm, [](Avm& a, const Value& self, const Args&) {
        MovieClip* clip = targetOf(a, self);
        return clip ? transformObject(a, clip->colorTransform()) : Value();
    });
    method(proto, "setTransform", avm, [](Avm& a, const Value& self, const Args& args) {
        // A missing or non-object argument leaves the transform as it was.
        if (MovieClip* clip = targetOf(a, self); clip && arg(args, 0).isObject())
            clip->setColorTransform(applyTransformObject(a, args[0], clip->colorTransform()));
        return Value();
    });
}

} // namespace swf
