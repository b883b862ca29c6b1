#include "ClipProperties.h"

#include "Avm.h"
#include "ClipObject.h"
#include "ClipBounds.h"
#include "ColorTransforms.h"
#include "MovieClip.h"
#include "NativeClass.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace swf {

namespace {

const std::array<const char*, 22> kNames = {
    "_x", "_y", "_xscale", "_yscale", "_currentframe", "_totalframes", "_alpha", "_visible",
    "_width", "_height", "_rotation", "_target", "_framesloaded", "_name", "_droptarget", "_url",
    "_highquality", "_focusrect", "_soundbuftime", "_quality", "_xmouse", "_ymouse"};

enum Index { X, Y, XScale, YScale, CurrentFrame, TotalFrames, Alpha, Visible, Width, Height,
             Rotation, Target, FramesLoaded, Name, DropTarget, Url, HighQuality, FocusRect,
             SoundBufTime, Quality, XMouse, YMouse };

const std::array<const char*, 4> kQualityNames = {"LOW", "MEDIUM", "HIGH", "BEST"};

// Positions are whole twips.
double twips(double pixels)
{
    return playerInt(std::round(pixels * 20));
}

// Scripts read alpha in 8.8 fixed point, cut to 16 bits.
qint16 alphaUnits(double multiplier)
{
    return static_cast<qint16>(playerInt(multiplier * 256));
}

// The multiplier drawn is the one set, unless it does not fit the 16 bits.
double alphaMultiplier(double percent)
{
    const double multiplier = percent / 100;
    return std::abs(multiplier * 256) < 32768 ? multiplier : alphaUnits(multiplier) / 256.0;
}

DisplaySettings::Quality qualityOf(double level)
{
    if (level >= 2)
        return DisplaySettings::Quality::Best;
    return level > -1 && level < 1 ? DisplaySettings::Quality::Low : DisplaySettings::Quality::High;
}

std::optional<DisplaySettings::Quality> qualityNamed(const QString& name)
{
    for (std::size_t i = 0; i < kQualityNames.size(); ++i) {
        if (name.compare(QLatin1String(kQualityNames[i]), Qt::CaseInsensitive) == 0)
            return DisplaySettings::Quality(i);
    }
    return std::nullopt;
}

// The clip's box in its parent, in whole twips.
std::optional<QRectF> boundsInParent(const MovieClip& clip, Avm& avm)
{
    const auto box = avm.clipBounds().in(clip, ClipBounds::Edges::WithStrokes, toTransform(clip.matrix()));
    if (!box)
        return std::nullopt;
    return QRectF(QPointF(std::round(box->left()), std::round(box->top())),
                  QPointF(std::round(box->right()), std::round(box->bottom())));
}

double sizeInParent(const MovieClip& clip, Avm& avm, bool horizontal)
{
    const auto box = boundsInParent(clip, avm);
    return box ? (horizontal ? box->width() : box->height()) / 20 : 0;
}

// The scale an axis gets from a size in the parent and the extent of the clip's own box
// turned by its rotation along that axis; the scale's sign stays. None when nothing of the clip
// lies along the axis.
std::optional<double> scaleFor(double sizeTwips, double turnedExtent, double oldScale)
{
    if (!(turnedExtent > 0))
        return std::nullopt;
    return std::copysign(sizeTwips / turnedExtent * 100, oldScale);
}

// Gives the clip's box in the parent a width or height: the player takes the scale of an axis as
// the size wanted along it over the extent of the clip's own box turned by its rotation, and sets
// the other axis likewise from its present size, so a turned clip keeps its box's other size.
void setSizeInParent(MovieClip& clip, Avm& avm, double pixels, bool horizontal)
{
    const auto local = avm.clipBounds().local(clip, ClipBounds::Edges::WithStrokes);
    const auto box = boundsInParent(clip, avm);
    if (!local || !box)
        return;
    ClipTransform& transform = clip.transform();
    const double angle = transform.rotation() * std::numbers::pi / 180;
    const double cosine = std::abs(std::cos(angle));
    const double sine = std::abs(std::sin(angle));
    const double turnedWidth = cosine * local->width() + sine * local->height();
    const double turnedHeight = sine * local->width() + cosine * local->height();
    const std::optional<double> xScale = scaleFor(horizontal ? pixels * 20 : box->width(), turnedWidth, transform.xScale());
    const std::optional<double> yScale = scaleFor(horizontal ? box->height() : pixels * 20, turnedHeight, transform.yScale());
    if (!(horizontal ? xScale : yScale))
        return;
    if (xScale)
        transform.setXScale(*xScale);
    if (yScale)
        transform.setYScale(*yScale);
}

Value currentFrame(const MovieClip& clip)
{
    return clip.isSprite() ? std::max(1, clip.currentFrame()) : clip.currentFrame();
}

int highQuality(DisplaySettings::Quality quality)
{
    switch (quality) {
    case DisplaySettings::Quality::Low: return 0;
    case DisplaySettings::Quality::Best: return 2;
    default: return 1;
    }
}

// How far the point _x and _y report lies from the clip's origin, in twips of its parent.
QPointF positionOrigin(const MovieClip& clip)
{
    const ClipObject* object = clip.objectIfMade();
    const QPointF local = object ? object->positionOrigin() : QPointF();
    const Matrix& m = clip.matrix();
    return {m.a * local.x() + m.c * local.y(), m.b * local.x() + m.d * local.y()};
}

// The properties that take a number; NaN leaves them as they are.
void setNumericProperty(MovieClip& clip, int index, double number, Avm& avm)
{
    ClipTransform& transform = clip.transform();
    DisplaySettings& settings = avm.displaySettings();
    switch (index) {
    case X: transform.setTranslation(twips(number) - positionOrigin(clip).x(), clip.matrix().ty); break;
    case Y: transform.setTranslation(clip.matrix().tx, twips(number) - positionOrigin(clip).y()); break;
    case XScale: transform.setXScale(number); break;
    case YScale: transform.setYScale(number); break;
    case Rotation: transform.setRotation(number); break;
    case Width: setSizeInParent(clip, avm, number, true); break;
    case Height: setSizeInParent(clip, avm, number, false); break;
    case Alpha: {
        ColorTransform cx = clip.colorTransform();
        cx.aMul = alphaMultiplier(number);
        clip.setColorTransform(cx);
        break;
    }
    case Visible: clip.setVisible(number != 0); return;
    case HighQuality: settings.quality = qualityOf(number); return;
    case SoundBufTime: settings.soundBufferSeconds = playerInt(number); return;
    case FocusRect: settings.focusRect = number != 0; return;   // the player's setting
    default: return;
    }
    clip.markTransformedByScript();
}

// From version 6 on each clip below a level has a focus rectangle setting of its own; before, and
// on levels, _focusrect is the player's.
bool ownsFocusRect(const MovieClip& clip, Avm& avm)
{
    return avm.version() >= 6 && clip.parent();
}

Value focusRect(const MovieClip& clip, Avm& avm)
{
    const bool shown = avm.displaySettings().focusRect;
    if (avm.version() < 6)
        return shown ? 1 : 0;
    if (!ownsFocusRect(clip, avm))
        return shown;
    return clip.focusRect() ? Value(*clip.focusRect()) : Value::null();
}

} // namespace

std::optional<int> clipPropertyIndex(const QString& name)
{
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

Value getClipProperty(const MovieClip& clip, int index, Avm& avm)
{
    const ClipTransform& transform = clip.transform();
    const DisplaySettings& settings = avm.displaySettings();
    switch (index) {
    case X: return (clip.matrix().tx + positionOrigin(clip).x()) / 20;
    case Y: return (clip.matrix().ty + positionOrigin(clip).y()) / 20;
    case XScale: return transform.xScale();
    case YScale: return transform.yScale();
    case CurrentFrame: return currentFrame(clip);
    case TotalFrames: return clip.totalFrames();
    case Alpha: return alphaUnits(clip.colorTransform().aMul) / 256.0 * 100;
    case Visible: return clip.visible();
    case Width: return sizeInParent(clip, avm, true);
    case Height: return sizeInParent(clip, avm, false);
    case Rotation: return transform.rotation();
    case Target: return clip.slashPath();
    case FramesLoaded: return clip.totalFrames();
    case Name: return clip.name();
    case DropTarget: return QString();
    case Url: return clip.url();
    case HighQuality: return highQuality(settings.quality);
    case FocusRect: return focusRect(clip, avm);
    case SoundBufTime: return settings.soundBufferSeconds;
    case Quality: return QString::fromLatin1(kQualityNames[std::size_t(settings.quality)]);
    case XMouse: case YMouse: return 0;
    }
    return Value();
}

void setClipProperty(MovieClip& clip, int index, const Value& value, Avm& avm)
{
    if (index == Name) {
        clip.setName(avm.toString(value));
        return;
    }
    if (index == Quality) {
        if (const auto quality = qualityNamed(avm.toString(value)))
            avm.displaySettings().quality = *quality;
        return;
    }
    if (index == FocusRect && !ownsFocusRect(clip, avm)) {
        if (value.isObject()) {
            avm.displaySettings().focusRect = false;   // not converted
            return;
        }
    }
    else if (index == FocusRect) {
        clip.setFocusRect(value.isNullish() ? std::nullopt : std::optional<bool>(avm.toBoolean(value)));
        return;
    }
    // Undefined and null leave a property as NaN does, in every version.
    const double number = value.isNullish() ? std::nan("") : avm.toNumber(value);
    if (!std::isnan(number))
        setNumericProperty(clip, index, number, avm);
}

} // namespace swf
