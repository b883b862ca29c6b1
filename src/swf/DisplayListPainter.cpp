/*
 * Walks a tree of movie clips in one of two passes. listItems only hashes and locates each
 * instance into DrawItems, with no canvas calls; drawChildren paints onto a Canvas whatever meets
 * a region. Both set the root transform and the mode through ScopedChange, then recurse through
 * visitContent, visitChildren and visitClip. That recursion shares m_depthPath, m_nesting and
 * m_layers, and each ScopedChange restores them on return. Masks, clips and layers are pushed on
 * the canvas and popped in reverse order, so its stacks stay balanced. Cacheable shapes and static
 * text go through the ShapeCache, which renders them with a nested painter on a PainterCanvas.
 */
#include "DisplayListPainter.h"

#include "TextFieldObject.h"
#include "BitmapSurface.h"
#include "Canvas.h"
#include "CharacterLibrary.h"
#include "ClipDrawing.h"
#include "ColorTransforms.h"
#include "FilterPixels.h"
#include "GradientPixels.h"
#include "MovieClip.h"
#include "MovieDefinition.h"
#include "PainterCanvas.h"
#include "ScopedChange.h"
#include "ShapeCache.h"
#include "StyleBrushes.h"
#include "TextOutlines.h"

#include <QHashFunctions>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace swf {

namespace {

// The square root of the absolute determinant is the mean scale of the transform, and rotation
// leaves it unchanged; scales of 2 and 8 give a determinant of 16 and a result of 4.
double deviceScale(const QTransform& t)
{
    return std::sqrt(std::abs(t.determinant()));
}

// A bitmap of 100 by 50 pixels therefore covers 2000 by 1000 twips in its character's space.
QTransform bitmapCharacterTransform()
{
    return QTransform::fromScale(20, 20);   // a placed bitmap spans 20 twips a pixel
}

// Unites the outlines after mapping each one to the device and drops their colours; no outlines
// give an empty path.
QPainterPath unitedArea(const std::vector<ColoredPath>& outlines, const QTransform& toDevice)
{
    QPainterPath area;
    for (const ColoredPath& outline : outlines)
        area = area.united(toDevice.map(outline.path));
    return area;
}

// Alpha and erase change the layer of a parent, and draw nothing without one.
bool isLayerEffect(BlendMode mode)
{
    return mode == BlendMode::Alpha || mode == BlendMode::Erase;
}

// A look seeded with what is drawn, completed by where and in which colours.
std::size_t placedLook(std::size_t seed, const QTransform& toDevice, const ColorTransform& cx)
{
    // Folds the six matrix coefficients and the eight colour transform fields into the seed. The
    // same content placed or tinted differently therefore hashes differently, and a move or
    // recolour counts as a change.
    for (double v : {toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), toDevice.dx(), toDevice.dy(),
                     cx.rMul, cx.gMul, cx.bMul, cx.aMul, double(cx.rAdd), double(cx.gAdd), double(cx.bAdd),
                     double(cx.aAdd)})
        seed = qHashMulti(seed, v);
    return seed;
}

} // namespace

// The canvas may be null only for a painter used through listItems; without a cache, drawCached
// always declines and everything is filled directly.
DisplayListPainter::DisplayListPainter(CharacterLibrary& library, Canvas* canvas, ShapeCache* cache)
    : m_library(library), m_canvas(canvas), m_cache(cache)
{
}

std::vector<DrawItem> DisplayListPainter::listItems(const MovieClip& clip, const QTransform& toDevice)
{
    // Turning drawing off keeps the whole pass away from the canvas; ScopedChange puts the flag
    // and the root transform back when the pass returns.
    const ScopedChange<bool> listing(m_drawing, false);
    const ScopedChange<QTransform> root(m_rootToDevice, toDevice);
    // Drops the items of an earlier pass, including a vector left moved-from by the return below.
    m_items.clear();
    // The root starts with the identity colour transform; each clip's own transform combines into
    // it on the way down.
    visitContent(clip, toDevice, ColorTransform{});
    return std::move(m_items);
}

void DisplayListPainter::drawChildren(const MovieClip& clip, const QTransform& toDevice, const QRegion& area)
{
    // Only characters whose device bounds meet this region are drawn; m_drawing keeps its default
    // of true here.
    const ScopedChange<QRegion> within(m_area, area);
    const ScopedChange<QTransform> root(m_rootToDevice, toDevice);
    visitContent(clip, toDevice, ColorTransform{});
}

void DisplayListPainter::visitChildren(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx)
{
    // At the limit, children are skipped; the flag is only set here, and only when there were
    // children to skip.
    if (m_nesting >= kMaxNesting) {
        m_tooDeep = m_tooDeep || !clip.children().empty();
        return;
    }
    const ScopedChange<int> nested(m_nesting, m_nesting + 1);
    // Every child hashes from the same parent value, which is restored after the loop so siblings
    // and the caller see it unchanged.
    const std::size_t parentPath = m_depthPath;
    std::vector<int> maskEnds;   // clip depths of the masks in force, innermost last
    for (const auto& [depth, child] : clip.children()) {
        // Depth, blend mode, filter count and background go into the path, so changing any of them
        // changes the look of the child and of everything below it.
        m_depthPath = qHashMulti(parentPath, depth, int(child->blendMode()), child->filters().size(),
                                 child->opaqueBackground().value_or(0));
        // A mask at depth 3 with clip depth 5 covers depths 4 and 5; the child at depth 6 pops it.
        // This relies on children coming in rising depth order.
        while (!maskEnds.empty() && depth > maskEnds.back()) {
            m_canvas->popClip();
            maskEnds.pop_back();
        }
        // In the drawing pass a clip layer is not painted; its area becomes a canvas clip for the
        // following depths. In the listing pass it falls through and is listed like any other
        // clip.
        if (child->clipDepth() > 0 && m_drawing) {
            m_canvas->pushMask(maskArea(*child, toDevice, 0));
            maskEnds.push_back(child->clipDepth());
            continue;
        }
        visitClip(*child, toDevice, cx);   // a mask is listed as an item, for where it changes
    }
    // Masks still open after the last child are popped so the canvas clip stack ends as it began;
    // in the listing pass none were pushed.
    for (std::size_t i = 0; i < maskEnds.size(); ++i)
        m_canvas->popClip();
    m_depthPath = parentPath;
}

void DisplayListPainter::visitClip(const MovieClip& clip, const QTransform& parent, const ColorTransform& parentCx)
{
    // An invisible clip is skipped unless it is a clip layer, since such a mask still shapes the
    // depths above it.
    if (!clip.visible() && clip.clipDepth() == 0)
        return;
    if (&clip.movie() != &m_library.movie())
        return;   // a movie loaded into the clip has characters of its own, not in this library
    if (m_drawing && (clip.isMask() || (isLayerEffect(clip.blendMode()) && m_layers == 0)))
        return;   // a script mask only shapes the clip it masks; alpha and erase need a layer below
    // The clip's own matrix applies first, then the parent's mapping to the device.
    const QTransform toDevice = toTransform(clip.matrix()) * parent;
    const ColorTransform cx = combine(parentCx, clip.colorTransform());
    // When both the alpha multiplier and the alpha offset are zero or less, nothing can show; clip
    // layers still go on so their area is kept.
    if (cx.aMul <= 0 && cx.aAdd <= 0 && clip.clipDepth() == 0)
        return;   // fully transparent
    const MovieClip* mask = clip.mask();
    // Masked items look different from unmasked ones: taking the mask away repaints them.
    const ScopedChange<std::size_t> masked(m_depthPath, mask ? qHashMulti(m_depthPath, quintptr(mask)) : m_depthPath);
    // A script mask can sit anywhere in the tree, so its device area is built from its own chain
    // of parents and the root transform, not from this clip's.
    if (mask && m_drawing)
        m_canvas->pushMask(maskArea(*mask, parentToDevice(*mask), 0));
    // The layer is pushed before the background and the content so both land in it; m_layers
    // counts it for the kMaxLayers limit and for the alpha and erase test above.
    const std::optional<BlendMode> blend = layerBlend(clip);
    if (blend)
        m_canvas->pushLayer();
    const ScopedChange<int> layers(m_layers, m_layers + (blend ? 1 : 0));
    if (const std::optional<QRgb> background = clip.opaqueBackground(); background && m_drawing)
        fillBackground(clip, toDevice, *background);
    // Nine-slice scaling only takes effect in the drawing pass; listing follows the scroll or
    // plain content path, so the look does not depend on the slices.
    if (const Rect* grid = scalingGrid(clip); grid && m_drawing)
        visitSlices(clip, *grid, parent, cx);
    else if (const std::optional<QRectF> scroll = clip.scrollRect())
        visitScrolled(clip, *scroll, toDevice, cx);
    else
        visitContent(clip, toDevice, cx);
    // Popped in reverse order of pushing: first the layer with its blend and filters, then the
    // script mask's clip.
    if (blend)
        m_canvas->popLayer(*blend, filterEffect(clip.filters()));
    if (mask && m_drawing)
        m_canvas->popClip();
}

void DisplayListPainter::visitContent(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx)
{
    // An attached bitmap replaces the clip's character, drawing and children entirely.
    if (const BitmapSurface* bitmap = clip.attachedBitmap()) {
        visitBitmap(*bitmap, clip.smoothsBitmap(), toDevice, cx);
        return;
    }
    // A placed non-sprite character is listed whole in the listing pass; in the drawing pass it is
    // drawn only when its padded device bounds meet the area.
    if (!clip.isSprite() && clip.characterId() != 0) {   // an empty clip made by a script has no character
        const QRect bounds = deviceBounds(clip, toDevice);
        if (!m_drawing)
            m_items.push_back({lookOf(clip, toDevice, cx), bounds});
        else if (m_area.intersects(bounds))
            drawCharacter(clip, toDevice, cx);
        return;
    }
    // A sprite's script drawing goes first, so its children paint over it.
    if (const ClipDrawing* drawing = clip.drawing(); drawing && !drawing->isEmpty())
        visitDrawing(*drawing, toDevice, cx);
    visitChildren(clip, toDevice, cx);
}

// The grid of a sprite scaled without rotation, when it has one.
const Rect* DisplayListPainter::scalingGrid(const MovieClip& clip) const
{
    // Only a sprite with a grid whose matrix has no rotation or skew and positive scales
    // qualifies; a mirrored clip (negative a or d) is drawn without slicing.
    const Character* character = clip.isSprite() ? m_library.character(clip.characterId()) : nullptr;
    const Matrix& m = clip.matrix();
    if (!character || !character->scalingGrid || m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0)
        return nullptr;
    return &*character->scalingGrid;
}

// Nine-slice scaling: the clip's bounds are cut by the grid's lines into nine parts; the corners
// keep their size, the edges stretch along them and the middle stretches both ways. Each part
// is drawn clipped to where it lands.
void DisplayListPainter::visitSlices(const MovieClip& clip, const Rect& grid, const QTransform& parent,
                                     const ColorTransform& cx)
{
    // The clip's bounds, in its own twips, supply the outer cut lines; the grid supplies the inner
    // ones.
    const QRectF bounds = clipBounds(clip, m_nesting);
    const Matrix& m = clip.matrix();
    const auto cuts = [](double from, double lineA, double lineB, double to, double scale, double offset) {
        const double start = offset + from * scale, end = offset + to * scale;
        const double a = std::clamp(lineA, from, to), b = std::clamp(lineB, a, to);
        const double left = start + (a - from), right = std::max(left, end - (to - b));
        return std::pair{std::array{from, a, b, to}, std::array{start, left, right, end}};
    };
    const auto [sx, tx] = cuts(bounds.left(), grid.xMin, grid.xMax, bounds.right(), m.a, m.tx);
    const auto [sy, ty] = cuts(bounds.top(), grid.yMin, grid.yMax, bounds.bottom(), m.d, m.ty);
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            const QRectF source(QPointF(sx[i], sy[j]), QPointF(sx[i + 1], sy[j + 1]));
            const QRectF target(QPointF(tx[i], ty[j]), QPointF(tx[i + 1], ty[j + 1]));
            // Slices with no source extent or an empty target are skipped, which also avoids
            // dividing by zero below.
            if (source.width() <= 0 || source.height() <= 0 || target.isEmpty())
                continue;
            // Moves the source corner to the origin, scales the source slice to the target's size,
            // then moves it to the target corner. This stands in for the clip's matrix, so it is
            // composed with the parent's mapping, not the clip's.
            const QTransform slice = QTransform::fromTranslate(-source.left(), -source.top())
                                     * QTransform::fromScale(target.width() / source.width(), target.height() / source.height())
                                     * QTransform::fromTranslate(target.left(), target.top());
            QPainterPath area;
            area.addRect(target);
            // Clipping to the target keeps a stretched slice from spilling into its neighbours.
            m_canvas->pushClip(parent.map(area));
            visitContent(clip, slice * parent, cx);
            m_canvas->popClip();
        }
    }
}

// A clip with a scroll rectangle shows its content moved by the rectangle's corner and cut to its
// size, in whole pixels of the clip.
void DisplayListPainter::visitScrolled(const MovieClip& clip, const QRectF& scroll, const QTransform& toDevice,
                                       const ColorTransform& cx)
{
    constexpr double kTwips = 20;
    // The scroll rectangle is in pixels, rounded to whole ones and then turned into twips; a width
    // of 100.5 rounds to 101 and shows 2020 twips.
    const QRectF shown(0, 0, std::round(scroll.width()) * kTwips, std::round(scroll.height()) * kTwips);
    const QTransform contentToDevice =
        QTransform::fromTranslate(-std::round(scroll.x()) * kTwips, -std::round(scroll.y()) * kTwips) * toDevice;
    // The shown size joins the look hash; the offset already reaches it through the content
    // transform passed down.
    const ScopedChange<std::size_t> cut(m_depthPath, qHashMulti(m_depthPath, shown.width(), shown.height()));
    // Listing needs no clip, only the moved content.
    if (!m_drawing) {
        visitContent(clip, contentToDevice, cx);
        return;
    }
    QPainterPath area;
    area.addRect(shown);
    m_canvas->pushClip(toDevice.map(area));
    visitContent(clip, contentToDevice, cx);
    m_canvas->popClip();
}

// The blend of a clip drawn into a layer of its own (for its blend mode or its filters), if it
// needs one. Each layer holds a picture
// of the whole device: layers nested deeper than kMaxLayers draw normally.
std::optional<BlendMode> DisplayListPainter::layerBlend(const MovieClip& clip) const
{
    // No layer in the listing pass, for a normal clip without filters, or beyond kMaxLayers; such
    // a clip's blend mode and filters are then ignored.
    if (!m_drawing || (clip.blendMode() == BlendMode::Normal && clip.filters().empty()) || m_layers >= kMaxLayers)
        return std::nullopt;
    return clip.blendMode();
}

// Filters work in pixels of the stage, scaled with it to the device.
Canvas::LayerEffect DisplayListPainter::filterEffect(const std::vector<Filter>& filters) const
{
    if (filters.empty())
        return {};
    // A stage pixel is 20 twips, so this is device pixels per stage pixel; a root scale of 0.05
    // gives 1.
    const double pixelScale = deviceScale(m_rootToDevice) * 20;
    // The filter list is captured by reference, so the effect must be used while that list is
    // alive; visitClip passes it straight to popLayer.
    return [&filters, pixelScale](QImage& layer) { applyFilters(layer, filters, pixelScale); };
}

void DisplayListPainter::visitDrawing(const ClipDrawing& drawing, const QTransform& toDevice, const ColorTransform& cx)
{
    // Bounds are padded by two device pixels on each side; the same padding is used for bitmaps
    // and characters.
    const QRect bounds = toDevice.mapRect(drawing.shape().bounds).toAlignedRect().adjusted(-2, -2, 2, 2);
    if (!m_drawing) {
        // The look is keyed by the drawing's address and version, so any edit to it makes the
        // frame differ there.
        m_items.push_back({placedLook(qHashMulti(m_depthPath, quintptr(&drawing), drawing.version()), toDevice, cx),
                           bounds});
    } else if (m_area.intersects(bounds)) {
        drawShape(drawing.shape(), toDevice, cx, false);   // drawings change under scripts: never cached
    }
}

// A bitmap attached by a script; it changes under scripts, so its look follows its edits.
void DisplayListPainter::visitBitmap(const BitmapSurface& bitmap, bool smooth, const QTransform& toDevice,
                                     const ColorTransform& cx)
{
    // A disposed bitmap is neither listed nor drawn.
    if (bitmap.disposed())
        return;
    const QRectF area = bitmapCharacterTransform().mapRect(QRectF(bitmap.rect()));
    const QRect bounds = toDevice.mapRect(area).toAlignedRect().adjusted(-2, -2, 2, 2);
    if (!m_drawing) {
        m_items.push_back({placedLook(qHashMulti(m_depthPath, quintptr(&bitmap), bitmap.version()), toDevice, cx), bounds});
        return;
    }
    if (!m_area.intersects(bounds))
        return;
    QPainterPath path;
    path.addRect(area);
    m_canvas->setTransform(toDevice);
    // The colour transform is applied to a copy of the image only when it is not the identity.
    m_canvas->fillWithImage(path, isIdentity(cx) ? bitmap.image() : apply(cx, bitmap.image()), bitmapCharacterTransform(),
                           false, smooth);
}

// From the coordinates of a clip's parent to device pixels, through every parent up to the root.
QTransform DisplayListPainter::parentToDevice(const MovieClip& clip) const
{
    // Starts at the parent and stops before the root, whose mapping is m_rootToDevice. Each step
    // appends the next ancestor's matrix, so the nearest parent applies first.
    QTransform toDevice;
    for (const MovieClip* c = clip.parent(); c && c->parent(); c = c->parent())
        toDevice *= toTransform(c->matrix());
    return toDevice * m_rootToDevice;
}

// Where a character lands; the whole plane when that is not known cheaply.
QRect DisplayListPainter::deviceBounds(const MovieClip& clip, const QTransform& toDevice)
{
    // Buttons report a square 2^25 pixels wide, which meets any area, so they are always redrawn.
    constexpr int kFar = 1 << 24;
    const Character* character = m_library.character(clip.characterId());
    // An unknown character gets an empty rectangle, which meets no area: it is listed with empty
    // bounds and never drawn.
    if (!character)
        return QRect();
    if (character->tagCode == TagCode::DefineButton || character->tagCode == TagCode::DefineButton2)
        return QRect(-kFar, -kFar, 2 * kFar, 2 * kFar);
    return toDevice.mapRect(characterBounds(clip.characterId(), clip.ratio())).toAlignedRect().adjusted(-2, -2, 2, 2);
}

// A character's bounds in its own twips; empty for buttons and unknown characters.
QRectF DisplayListPainter::characterBounds(int id, int ratio)
{
    // Morphs are measured at the given ratio, and static text after its own matrix; edit text uses
    // its bounds as they are.
    const Character* character = m_library.character(id);
    if (!character)
        return QRectF();
    switch (character->tagCode) {
    case TagCode::DefineMorphShape:
    case TagCode::DefineMorphShape2:
        if (const DrawableShape* shape = m_library.morph(id, ratio))
            return shape->bounds;
        return QRectF();
    case TagCode::DefineEditText:
        if (const EditTextDefinition* field = m_library.editText(id))
            return QRectF(QPointF(field->bounds.xMin, field->bounds.yMin), QPointF(field->bounds.xMax, field->bounds.yMax));
        return QRectF();
    case TagCode::DefineText:
    case TagCode::DefineText2:
        if (const StaticText* text = m_library.text(id)) {
            const Rect& r = text->bounds;
            return toTransform(text->matrix).mapRect(QRectF(QPointF(r.xMin, r.yMin), QPointF(r.xMax, r.yMax)));
        }
        return QRectF();
    case TagCode::DefineButton:
    case TagCode::DefineButton2:
        return QRectF();
    default:
        if (const DrawableShape* shape = m_library.shape(id))
            return shape->bounds;
        if (const QImage* image = m_library.bitmap(id))
            return bitmapCharacterTransform().mapRect(QRectF(image->rect()));
        return QRectF();
    }
}

// A clip's bounds in its own twips: its character's, or its drawing's and its children's.
QRectF DisplayListPainter::clipBounds(const MovieClip& clip, int nesting)
{
    // A placed character gives its bounds; otherwise the drawing's bounds are united with each
    // child's bounds mapped by that child's matrix, down to kMaxNesting.
    if (!clip.isSprite() && clip.characterId() != 0)
        return characterBounds(clip.characterId(), clip.ratio());
    QRectF bounds;
    if (const ClipDrawing* drawing = clip.drawing(); drawing && !drawing->isEmpty())
        bounds = drawing->shape().bounds;
    for (const auto& [depth, child] : clip.children()) {
        if (nesting < kMaxNesting)
            bounds |= toTransform(child->matrix()).mapRect(clipBounds(*child, nesting + 1));
    }
    return bounds;
}

void DisplayListPainter::fillBackground(const MovieClip& clip, const QTransform& toDevice, QRgb color)
{
    // A clip with no bounds gets no background.
    const QRectF bounds = clipBounds(clip, m_nesting);
    if (bounds.isEmpty())
        return;
    QPainterPath area;
    area.addRect(bounds);
    m_canvas->setTransform(toDevice);
    m_canvas->fillPath(area, QBrush(QColor::fromRgb(color)));
}

std::size_t DisplayListPainter::lookOf(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx) const
{
    // Depth path, character, ratio and clip depth seed the hash; a scripted text field also folds
    // in its revision, text, colours and scroll, so editing it repaints it.
    std::size_t look = placedLook(qHashMulti(m_depthPath, clip.characterId(), clip.ratio(), clip.clipDepth()), toDevice, cx);
    if (const auto* field = dynamic_cast<const TextFieldObject*>(clip.objectIfMade())) {
        const TextFieldObject::Settings& settings = field->settings();
        return qHashMulti(look, field->revision(), field->text(), settings.backgroundColor, settings.borderColor,
                          settings.background, settings.scroll, settings.hscroll);
    }
    return look;
}

void DisplayListPainter::drawCharacter(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx)
{
    const int id = clip.characterId();
    // A text field object made for the clip is drawn from its own state and takes precedence over
    // its character definition.
    if (auto* field = dynamic_cast<TextFieldObject*>(clip.objectIfMade())) {
        m_canvas->setTransform(toDevice);
        drawTextField(*field, toDevice, cx);
        return;
    }
    const Character* character = m_library.character(id);
    if (!character)
        return;
    m_canvas->setTransform(toDevice);
    switch (character->tagCode) {
    case TagCode::DefineShape:
    case TagCode::DefineShape2:
    case TagCode::DefineShape3:
    case TagCode::DefineShape4:
        if (const DrawableShape* shape = m_library.shape(id))
            drawShape(*shape, toDevice, cx, true);
        return;
    case TagCode::DefineMorphShape:
    case TagCode::DefineMorphShape2:
        if (const DrawableShape* shape = m_library.morph(id, clip.ratio()))
            drawShape(*shape, toDevice, cx, false);   // morph frames come and go: never cached
        return;
    case TagCode::DefineText:
    case TagCode::DefineText2:
        if (const StaticText* text = m_library.text(id))
            drawText(*text, toDevice, cx);
        return;
    case TagCode::DefineButton:
    case TagCode::DefineButton2:
        drawButton(id, toDevice, cx);
        return;
    default:
        if (const QImage* image = m_library.bitmap(id)) {
            QPainterPath area;
            area.addRect(bitmapCharacterTransform().mapRect(QRectF(image->rect())));
            // Bitmap characters placed directly are always drawn smoothed and not repeated.
            m_canvas->fillWithImage(area, isIdentity(cx) ? *image : apply(cx, *image), bitmapCharacterTransform(),
                                   false, true);
        }
    }
}

void DisplayListPainter::drawShape(const DrawableShape& shape, const QTransform& toDevice, const ColorTransform& cx,
                                   bool cacheable)
{
    // The fill takes a painter so the cache can run it on a painter of its own that targets the
    // picture.
    const auto fill = [&shape](DisplayListPainter& painter, const QTransform& t, const ColorTransform& c) {
        painter.fillShape(shape, t, c);
    };
    // Morphs and script drawings are passed as not cacheable and fill straight away; a cacheable
    // shape fills directly only when the cache declines it.
    if (!cacheable || !drawCached(&shape, shape.bounds, toDevice, cx, fill))
        fill(*this, toDevice, cx);
}

void DisplayListPainter::drawText(const StaticText& text, const QTransform& toDevice, const ColorTransform& cx)
{
    // The text's own matrix maps its glyphs into the character's space before the placement
    // applies.
    const QTransform textToDevice = toTransform(text.matrix) * toDevice;
    const auto fill = [&text](DisplayListPainter& painter, const QTransform& t, const ColorTransform& c) {
        painter.m_canvas->setTransform(t);
        for (const ColoredPath& outline : staticTextOutlines(text, painter.m_library))
            painter.m_canvas->fillPath(outline.path, QBrush(apply(c, outline.color)));
    };
    const Rect& r = text.bounds;
    if (!drawCached(&text, QRectF(QPointF(r.xMin, r.yMin), QPointF(r.xMax, r.yMax)), textToDevice, cx, fill))
        fill(*this, textToDevice, cx);
}

// Composites what `identity` names from its picture in the shape cache, making the picture with
// `fill` when it is due; false when it is to be filled instead.
bool DisplayListPainter::drawCached(const void* identity, const QRectF& bounds, const QTransform& toDevice,
                                    const ColorTransform& cx, const Fill& fill)
{
    if (!m_cache)
        return false;
    // The callback paints into the cache's image with a fresh painter that has no cache, so
    // rendering a picture never recurses into the cache. baked is the part of the colour transform
    // the cache folds into the picture.
    const ShapeCache::Picture picture = m_cache->picture(identity, bounds, toDevice, cx,
                                                         [&](QImage& image, const QTransform& toPicture,
                                                             const ColorTransform& baked) {
                                                             PainterCanvas canvas(image, true);
                                                             DisplayListPainter painter(m_library, &canvas);
                                                             fill(painter, toPicture, baked);
                                                         });
    if (!picture.image)
        return false;
    const ColorTransform& rest = picture.remaining;
    // When only alpha remains after the baked part, it is passed as opacity instead of recolouring
    // a copy of the picture.
    if (isAlphaOnly(rest))
        m_canvas->drawPicture(*picture.image, picture.topLeft, rest.aMul);
    else
        m_canvas->drawPicture(apply(rest, *picture.image), picture.topLeft, 1);
    return true;
}

void DisplayListPainter::fillShape(const DrawableShape& shape, const QTransform& toDevice, const ColorTransform& cx)
{
    m_canvas->setTransform(toDevice);
    // Layers are painted in order; stroke layers index the line styles and fill layers the fill
    // styles, so each style index must be in range.
    for (const ShapeLayer& layer : shape.layers) {
        if (layer.stroke) {
            const LineStyle& line = shape.lines[std::size_t(layer.style)];
            // The pen is built with the transform's mean scale, so line widths follow the
            // placement.
            m_canvas->strokePath(layer.path, makePen(line, cx, deviceScale(toDevice)));
            continue;
        }
        const FillStyle& fill = shape.fills[std::size_t(layer.style)];
        if (fill.kind == FillStyle::Kind::Bitmap)
            fillBitmap(layer.path, fill, cx);
        else if (fill.kind == FillStyle::Kind::Solid)
            m_canvas->fillPath(layer.path, makeBrush(fill, cx));
        else
            fillGradient(layer.path, fill, toDevice, cx);
    }
}

// Gradients are coloured pixel by pixel over the part of the device the path covers.
void DisplayListPainter::fillGradient(const QPainterPath& path, const FillStyle& fill, const QTransform& toDevice,
                                      const ColorTransform& cx)
{
    // The device rectangle is padded by one pixel and cut to the canvas, so the gradient image is
    // never larger than the canvas.
    const QRect rect = toDevice.mapRect(path.boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1) & m_canvas->deviceRect();
    // Nothing covered, or a zero scale whose inverse is undefined, draws nothing.
    if (rect.isEmpty() || !toDevice.isInvertible())
        return;
    QBrush brush(gradientPixels(fill, cx, toTransform(fill.matrix) * toDevice, rect));
    // The brush is used in the path's coordinates, so its transform undoes toDevice and moves the
    // image to the rectangle's corner; pixel (0,0) of the gradient then lands on the rectangle's
    // top-left.
    brush.setTransform(QTransform::fromTranslate(rect.x(), rect.y()) * toDevice.inverted());
    m_canvas->fillPath(path, brush);
}

void DisplayListPainter::fillBitmap(const QPainterPath& path, const FillStyle& fill, const ColorTransform& cx)
{
    // A fill naming a bitmap the library lacks paints nothing.
    if (const QImage* image = m_library.bitmap(fill.bitmapId))
        m_canvas->fillWithImage(path, isIdentity(cx) ? *image : apply(cx, *image), toTransform(fill.matrix),
                               fill.repeat, fill.smooth);
}

void DisplayListPainter::drawButton(int id, const QTransform& toDevice, const ColorTransform& cx)
{
    const ButtonDefinition* button = m_library.button(id);
    // Only the up state is drawn, and only its parts that are shapes; nesting counts here so
    // buttons and sprites share one depth limit.
    if (!button || m_nesting >= kMaxNesting)
        return;
    const ScopedChange<int> nested(m_nesting, m_nesting + 1);
    for (const ButtonDefinition::Part& part : button->upState) {
        const QTransform partToDevice = toTransform(part.matrix) * toDevice;
        const ColorTransform partCx = combine(cx, part.colorTransform);
        if (const DrawableShape* shape = m_library.shape(part.characterId))
            drawShape(*shape, partToDevice, partCx, true);
    }
}

namespace {

// The glyphs of a field's laid-out text where they show, scrolled within its box.
std::vector<ColoredPath> shownGlyphs(TextFieldObject& field)
{
    // A field with no laid-out lines shows no glyphs.
    const TextLayout& layout = field.layout();
    if (layout.lines().empty())
        return {};
    constexpr double kGutter = 40;
    const Rect& box = field.field().bounds;
    const TextFieldObject::Settings& settings = field.settings();
    // scroll counts lines from 1 and is clamped into the layout, so scroll 3 starts at line index
    // 2 and scroll 0 starts at the first line.
    const std::size_t firstLine = std::size_t(std::clamp<int>(settings.scroll - 1, 0, int(layout.lines().size()) - 1));
    // hscroll is in pixels, turned into twips. The 40-twip gutter (2 pixels) insets the text, and
    // subtracting the first line's top lifts it to the box's top.
    const QPointF origin(box.xMin + kGutter - settings.hscroll * 20.0, box.yMin + kGutter - layout.lines()[firstLine].top);
    return layoutOutlines(layout, origin);
}

}  // namespace

// A field as scripts made it: its background and border in their colours, its laid-out text
// scrolled and clipped to its box.
void DisplayListPainter::drawTextField(TextFieldObject& field, const QTransform& toDevice, const ColorTransform& cx)
{
    const Rect& box = field.field().bounds;
    const QRectF bounds(QPointF(box.xMin, box.yMin), QPointF(box.xMax, box.yMax));
    const TextFieldObject::Settings& settings = field.settings();
    // The frame is drawn only when there is a border or a background; the one that is off is drawn
    // transparent.
    if (field.field().border || settings.background) {
        drawFieldFrame(bounds, toDevice, cx, settings.background ? QColor::fromRgb(settings.backgroundColor) : QColor(Qt::transparent),
                       field.field().border ? QColor::fromRgb(settings.borderColor) : QColor(Qt::transparent));
    }
    // No lines means nothing to clip, so no clip is pushed.
    if (field.layout().lines().empty())
        return;
    QPainterPath clip;
    clip.addRect(bounds);
    // The clip keeps scrolled glyphs inside the field's box.
    m_canvas->pushClip(toDevice.map(clip));
    for (const ColoredPath& outline : shownGlyphs(field))
        m_canvas->fillPath(outline.path, QBrush(apply(cx, outline.color)));
    m_canvas->popClip();
}


void DisplayListPainter::drawFieldFrame(const QRectF& bounds, const QTransform& toDevice, const ColorTransform& cx,
                                        const QColor& backgroundColor, const QColor& borderColor)
{
    const QBrush background(apply(cx, backgroundColor));
    const QColor border = apply(cx, borderColor);
    // Under rotation or skew the box is filled and stroked as a path in field coordinates.
    if (toDevice.m12() != 0 || toDevice.m21() != 0) {
        QPainterPath box;
        box.addRect(bounds);
        m_canvas->fillPath(box, background);
        m_canvas->strokePath(box, QPen(border, 0));   // a cosmetic pen: one pixel
        return;
    }
    // Otherwise the box snaps to whole device pixels. QRect's right edge is inclusive, hence the
    // minus one: mapped edges 10.4 and 50.6 round to 10 and 51, giving columns 10 to 50, 41 wide.
    // The border lines sit on the top row, the row below the bottom, the left column and the
    // column after the right.
    const QRectF mapped = toDevice.mapRect(bounds);
    const QRect device(QPoint(int(std::lround(mapped.left())), int(std::lround(mapped.top()))),
                       QPoint(int(std::lround(mapped.right())) - 1, int(std::lround(mapped.bottom())) - 1));
    QPainterPath inside, lines;
    lines.setFillRule(Qt::WindingFill);   // the lines overlap at the near corners
    inside.addRect(device);
    lines.addRect(QRect(device.left(), device.top(), device.width(), 1));
    lines.addRect(QRect(device.left(), device.bottom() + 1, device.width(), 1));
    lines.addRect(QRect(device.left(), device.top(), 1, device.height()));
    lines.addRect(QRect(device.right() + 1, device.top(), 1, device.height()));
    // The snapped rectangles are already in device pixels, so the canvas transform is cleared for
    // them and restored to toDevice afterwards.
    m_canvas->setTransform(QTransform());
    m_canvas->fillPath(inside, background);
    m_canvas->fillPath(lines, QBrush(border));
    m_canvas->setTransform(toDevice);
}

QPainterPath DisplayListPainter::maskArea(const MovieClip& clip, const QTransform& parent, int nesting)
{
    const QTransform toDevice = toTransform(clip.matrix()) * parent;
    // Starts from the character's area; a scripted text field replaces it with its shown glyphs,
    // and a script drawing adds its outline.
    QPainterPath area = characterArea(clip.characterId(), clip.ratio(), toDevice, nesting);
    if (auto* field = dynamic_cast<TextFieldObject*>(clip.objectIfMade()))
        area = unitedArea(shownGlyphs(*field), toDevice);   // a field masks with its glyphs
    if (const ClipDrawing* drawing = clip.drawing(); drawing && !drawing->isEmpty())
        area = area.united(toDevice.map(drawing->shape().outline()));
    // A sprite adds its children's areas down to kMaxNesting, leaving out children that are clip
    // layers themselves.
    if (clip.isSprite() && nesting < kMaxNesting) {
        for (const auto& [depth, child] : clip.children()) {
            if (child->clipDepth() == 0)
                area = area.united(maskArea(*child, toDevice, nesting + 1));
        }
    }
    return area;
}

QPainterPath DisplayListPainter::characterArea(int id, int ratio, const QTransform& toDevice, int nesting)
{
    const Character* character = m_library.character(id);
    if (!character)
        return QPainterPath();
    switch (character->tagCode) {
    case TagCode::DefineMorphShape:
    case TagCode::DefineMorphShape2:
        if (const DrawableShape* shape = m_library.morph(id, ratio))
            return toDevice.map(shape->outline());
        return QPainterPath();
    case TagCode::DefineText:
    case TagCode::DefineText2:
        if (const StaticText* text = m_library.text(id))
            return unitedArea(staticTextOutlines(*text, m_library), toTransform(text->matrix) * toDevice);
        return QPainterPath();
    case TagCode::DefineButton:
    case TagCode::DefineButton2: {
        QPainterPath area;
        // A button's area is its up-state parts united, each at ratio 0, and nested up to
        // kMaxNesting.
        if (const ButtonDefinition* button = m_library.button(id); button && nesting < kMaxNesting) {
            for (const ButtonDefinition::Part& part : button->upState)
                area = area.united(characterArea(part.characterId, 0, toTransform(part.matrix) * toDevice, nesting + 1));
        }
        return area;
    }
    default:
        // Any other character yields an area only when the library has a shape for it; otherwise
        // the path is empty.
        if (const DrawableShape* shape = m_library.shape(id))
            return toDevice.map(shape->outline());
        return QPainterPath();
    }
}

} // namespace swf
