/*
 * Carries out the BitmapData calls that paint into a bitmap, plus the static loadBitmap and the
 * MovieClip attachBitmap method, and registers them on the prototype, the constructor and the clip
 * methods. draw reads a matrix and a colour transform from plain script objects, renders the
 * source into a transparent picture the size of the target, recolours it and paints it over the
 * target. applyFilter and generateFilterRect read a filter object through filterOf. loadBitmap and
 * attachBitmap link library bitmaps and shared surfaces to clips.
 */
#include "BitmapDataDrawing.h"

#include "Avm.h"
#include "BitmapDataArgs.h"
#include "BitmapSurface.h"
#include "CharacterLibrary.h"
#include "ColorTransforms.h"
#include "DisplayListPainter.h"
#include "FilterClasses.h"
#include "FilterPixels.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "MovieDefinition.h"
#include "NativeClass.h"
#include "PainterCanvas.h"

#include <QPainter>
#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

// A missing or non-object argument gives the identity matrix.
QTransform matrixArgument(Avm& a, const Value& value)
{
    if (!value.object())
        return QTransform();
    const double m[6] = {numberMember(a, value, "a"), numberMember(a, value, "b"), numberMember(a, value, "c"),
                         numberMember(a, value, "d"), numberMember(a, value, "tx"), numberMember(a, value, "ty")};
    // One non-finite entry discards all six, so {a:1, d:1, tx:NaN, ty:5} draws untransformed
    // rather than shifted down by 5.
    for (double v : m) {
        if (!std::isfinite(v))
            return QTransform();
    }
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

ColorTransform colorTransformArgument(Avm& a, const Value& value)
{
    if (!value.object())
        return {};
    // Each field falls back on its own, so a non-finite multiplier stays 1 and a non-finite offset
    // stays 0; offsets are truncated, so a redOffset of 12.7 adds 12.
    auto term = [&](const char* name, double fallback) {
        const double v = numberMember(a, value, name);
        return std::isfinite(v) ? v : fallback;
    };
    return {term("redMultiplier", 1), term("greenMultiplier", 1), term("blueMultiplier", 1), term("alphaMultiplier", 1),
            int(term("redOffset", 0)), int(term("greenOffset", 0)), int(term("blueOffset", 0)), int(term("alphaOffset", 0))};
}

// What a clip or a bitmap looks like, transparent around it, in the target's pixels.
QImage sourcePicture(Avm& a, const Value& source, const QSize& size, const QTransform& matrix)
{
    // The picture has the target's size, so anything the matrix places outside the target is cut
    // off here.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // A live BitmapData source takes precedence; only when the value is not one is it looked up as
    // a clip.
    if (const BitmapSurface* bitmap = liveSurface(source)) {
        QPainter painter(&picture);
        painter.setTransform(matrix);
        painter.drawImage(0, 0, bitmap->image());
    } else if (MovieClip* clip = targetClip(a, source)) {
        CharacterLibrary library(clip->sharedMovie());
        PainterCanvas canvas(picture, true);
        DisplayListPainter(library, &canvas).drawChildren(*clip, QTransform::fromScale(0.05, 0.05) * matrix, QRegion(picture.rect()));
    }
    return picture;
}

void draw(Avm& a, BitmapSurface& s, const Args& args)
{
    const QTransform matrix = matrixArgument(a, arg(args, 1));
    const ColorTransform cx = colorTransformArgument(a, arg(args, 2));
    QImage picture = sourcePicture(a, args[0], s.rect().size(), matrix);
    // The colour transform recolours the whole rendered picture, including its transparent
    // surround, before any clip rectangle limits where it lands.
    if (!isIdentity(cx))
        picture = apply(cx, picture);
    QPainter painter(&s.editImage());
    if (const auto clip = rectangleArgument(a, arg(args, 4)))
        painter.setClipRect(*clip);
    // Default source-over painting leaves the target unchanged wherever the picture is
    // transparent.
    painter.drawImage(0, 0, picture);
}

// applyFilter: the filter drawn over a rectangle of the source, put at a point of this bitmap.
Value applyFilter(Avm& a, BitmapSurface& s, const Args& args)
{
    const BitmapSurface* source = liveSurface(args[0]);
    const auto rect = rectangleArgument(a, args[1]);
    const auto filter = filterOf(args[3]);
    if (!source || !rect || !filter)
        return Value(kBitmapMisuse);
    // A missing or invalid point puts the filtered part at (0, 0).
    const QPoint point = pointArgument(a, args[2]).value_or(QPoint());
    // The rectangle is first cut to the source's bounds, so a rectangle reaching past the edge
    // filters only the part that exists.
    QImage part = source->image().copy(*rect & source->rect());
    applyFilters(part, {*filter}, 1);
    QPainter painter(&s.editImage());
    // Source composition replaces the target's pixels, alpha included, instead of blending over
    // them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(point, part);
    return Value(0);
}

// loadBitmap: a bitmap of the movie's library by its export name, or undefined.
Value loadBitmap(Avm& a, const Args& args)
{
    const auto id = a.movie().exported(a.toString(arg(args, 0)));
    if (!id)
        return Value();
    CharacterLibrary library(a.sharedMovie());
    const QImage* image = library.bitmap(*id);
    // An unknown export name, a character that is not a bitmap, or a size the surface refuses all
    // give undefined.
    if (!image || !BitmapSurface::allowedSize(image->width(), image->height()))
        return Value();
    return makeBitmapData(a, std::make_shared<BitmapSurface>(*image, image->hasAlphaChannel()));
}

} // namespace

void installBitmapDataDrawing(Avm& avm, Object* prototype, Object* constructor)
{
    surfaceMethod(prototype, "draw", avm, 1, [](Avm& a, BitmapSurface& s, const Args& args) {
        draw(a, s, args);
        return Value();
    });
    surfaceMethod(prototype, "applyFilter", avm, 4, applyFilter);
    surfaceMethod(prototype, "generateFilterRect", avm, 2, [](Avm& a, BitmapSurface&, const Args& args) {
        const auto rect = rectangleArgument(a, args[0]);
        const auto filter = filterOf(args[1]);
        if (!rect || !filter)
            return Value(kBitmapMisuse);
        // The rectangle grows on every side by half the larger blur times the passes, plus the
        // distance; blurX 4, blurY 8, passes 2, distance 3 give 8 + 3 = 11.
        const int margin = int(std::ceil(std::max(filter->blurX, filter->blurY) * filter->passes / 2 + std::abs(filter->distance)));
        return makeRectangleValue(a, rect->adjusted(-margin, -margin, margin, margin));
    });
    method(constructor, "loadBitmap", avm, [](Avm& a, const Value&, const Args& args) { return loadBitmap(a, args); });
    clipMethod(avm, "attachBitmap", [](Avm& a, MovieClip& clip, const Args& args) {
        const std::shared_ptr<BitmapSurface> bitmap = sharedSurface(arg(args, 0));
        // A depth argument is required; without it nothing is attached.
        if (!bitmap || args.size() < 2)
            return Value();
        // The sum is done in 64 bits, so a depth near the int maximum cannot overflow before the
        // cap to kMaxDepth + 1.
        const qint64 depth = qint64(a.toInt32(args[1])) + MovieClip::kDepthOffset;
        // The third argument is not read; the fourth argument's truth value is passed on, and
        // false is passed when it is missing.
        clip.attachBitmap(bitmap, int(std::min<qint64>(depth, MovieClip::kMaxDepth + 1)), args.size() > 3 && a.toBoolean(args[3]));
        return Value();
    });
}

} // namespace swf
