#include "MovieClipMethods.h"

#include "Avm.h"
#include "ClipBounds.h"
#include "ClipHitTest.h"
#include "ClipObject.h"
#include "ColorTransforms.h"
#include "MovieClip.h"
#include "MovieDefinition.h"

#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

// What bounds read when a clip has nothing in it: the player's empty rectangle, whose corners
// lie far outside any stage.
constexpr double kEmptyCorner = 134217727;

QRectF inSinglePrecision(const QRectF& twips)
{
    const auto single = [](double value) { return double(static_cast<float>(value)); };
    return QRectF(QPointF(single(twips.left()), single(twips.top())), QPointF(single(twips.right()), single(twips.bottom())));
}

// The version of the movie whose script is running.
int callerVersion(Avm& avm)
{
    const MovieClip* timeline = avm.runningTimeline() ? avm.runningTimeline()->asClip() : nullptr;
    return timeline ? timeline->movie().version() : avm.version();
}

Value rectangleObject(Avm& avm, const QRectF& twips)
{
    Object* result = avm.newObject();
    const auto pixels = [](double twipValue) { return Value(std::round(twipValue) / 20); };
    result->setOwn(QStringLiteral("xMin"), pixels(twips.left()), true);
    result->setOwn(QStringLiteral("xMax"), pixels(twips.right()), true);
    result->setOwn(QStringLiteral("yMin"), pixels(twips.top()), true);
    result->setOwn(QStringLiteral("yMax"), pixels(twips.bottom()), true);
    return Value(result);
}

// getBounds and getRect: the clip's bounds in the twips of the target clip (itself when none is
// given); undefined when the target names no clip.
Value boundsIn(Avm& avm, MovieClip& clip, const Args& args, ClipBounds::Edges edges)
{
    MovieClip* target = args.empty() ? &clip : namedClip(avm, clip, args[0]);
    if (!target)
        return Value();
    ClipBounds& measure = avm.clipBounds();
    measure.noteMeasuringVersion(callerVersion(avm));
    // The player takes the clip's box on the stage and maps that into the target.
    const std::optional<QRectF> onStage = measure.in(clip, edges, ClipBounds::toStage(clip));
    const std::optional<QRectF> bounds = target == &clip ? measure.local(clip, edges)
        : onStage ? std::optional<QRectF>(ClipBounds::fromStage(*target, nullptr).mapRect(*onStage)) : std::nullopt;
    const QRectF twips = bounds.value_or(QRectF(QPointF(kEmptyCorner, kEmptyCorner), QPointF(kEmptyCorner, kEmptyCorner)));
    return rectangleObject(avm, target != &clip && measure.mapsInSinglePrecision() ? inSinglePrecision(twips) : twips);
}

// localToGlobal and globalToLocal change the x and y of the object in place; both must be its
// own numbers.
void mapPoint(Avm& avm, const Value& point, const QTransform& transform)
{
    Object* object = point.object();
    if (!object)
        return;
    const std::optional<Value> x = object->getOwn(QStringLiteral("x"), avm.caseSensitive());
    const std::optional<Value> y = object->getOwn(QStringLiteral("y"), avm.caseSensitive());
    if (!x || !y || !x->isNumber() || !y->isNumber())
        return;
    const QPointF mapped = transform.map(QPointF(x->number() * 20, y->number() * 20));
    avm.setMember(point, QStringLiteral("x"), Value(std::round(mapped.x()) / 20));
    avm.setMember(point, QStringLiteral("y"), Value(std::round(mapped.y()) / 20));
}

std::optional<QRectF> stageBounds(Avm& avm, const MovieClip& clip)
{
    return avm.clipBounds().in(clip, ClipBounds::Edges::WithStrokes, ClipBounds::toStage(clip));
}

bool overlaps(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// hitTest(x, y, shapeFlag) with a point of the clip's level, or hitTest(target) by overlapping bounds.
Value hitTest(Avm& avm, MovieClip& clip, const Args& args)
{
    if (args.size() == 1) {
        MovieClip* target = namedClip(avm, clip, args[0]);
        const auto own = stageBounds(avm, clip);
        const auto other = target ? stageBounds(avm, *target) : std::nullopt;
        return own && other && overlaps(*own, *other);
    }
    if (args.size() < 2)
        return false;
    // The point is given in the coordinates of the clip's level.
    const QPointF inLevel(avm.toNumber(args[0]) * 20, avm.toNumber(args[1]) * 20);
    if (!std::isfinite(inLevel.x()) || !std::isfinite(inLevel.y()))
        return false;
    const MovieClip* level = &clip;
    while (level->parent())
        level = level->parent();
    const QPointF point = toTransform(level->matrix()).map(inLevel);
    if (args.size() > 2 && avm.toBoolean(args[2]))
        return ClipHitTest(avm.clipBounds()).hits(clip, point);
    const auto own = stageBounds(avm, clip);
    return own && overlaps(*own, QRectF(point, point));
}

} // namespace

void installGeometryMethods(Avm& avm)
{
    clipMethod(avm, "getBounds", [](Avm& a, MovieClip& clip, const Args& args) {
        return boundsIn(a, clip, args, ClipBounds::Edges::WithStrokes);
    });
    clipMethod(avm, "getRect", [](Avm& a, MovieClip& clip, const Args& args) {
        return boundsIn(a, clip, args, ClipBounds::Edges::WithoutStrokes);
    });
    clipMethod(avm, "localToGlobal", [](Avm& a, MovieClip& clip, const Args& args) {
        mapPoint(a, arg(args, 0), ClipBounds::toStage(clip));
        return Value();
    });
    clipMethod(avm, "globalToLocal", [](Avm& a, MovieClip& clip, const Args& args) {
        bool invertible = false;
        const QTransform fromStage = ClipBounds::fromStage(clip, &invertible);
        if (invertible)
            mapPoint(a, arg(args, 0), fromStage);
        return Value();
    });
    clipMethod(avm, "hitTest", hitTest);
}

} // namespace swf
