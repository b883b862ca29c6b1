/*
 * Answers shape-flag hit tests. hits maps a stage point into the clip's parent coordinates.
 * hitsInParent then inverts the clip's own matrix, checks any script mask, and hands the local
 * point to hitsContent. hitsContent tests, in order, the clip's character, its script drawing, and
 * then its children. Children recurse back through hitsInParent with a nesting count capped at
 * ClipBounds::kMaxNesting. Script masks are tested from stage coordinates in hitsMask, while
 * timeline masks are tested in the same parent coordinates as the children they cover.
 */
#include "ClipHitTest.h"

#include "CharacterLibrary.h"
#include "ClipBounds.h"
#include "ClipDrawing.h"
#include "ColorTransforms.h"
#include "MovieClip.h"
#include "MovieDefinition.h"

#include <QPainterPathStroker>

namespace swf {

namespace {

bool strokeHits(const QPainterPath& path, const LineStyle& line, QPointF local)
{
    QPainterPathStroker stroker;
    // Widths below 1 are tested as 1, so a zero-width hairline can still be hit.
    stroker.setWidth(std::max(line.width, 1.0));
    stroker.setCapStyle(line.cap);
    stroker.setJoinStyle(line.join);
    return stroker.createStroke(path).contains(local);
}

} // namespace

bool shapeHits(const DrawableShape& shape, QPointF local)
{
    // The bounding box rejects most points before any path test runs.
    if (!shape.bounds.contains(local))
        return false;
    for (const ShapeLayer& layer : shape.layers) {
        // A stroke layer's style indexes shape.lines. A filled layer is tested with its path's own
        // fill rule.
        const bool hit = layer.stroke ? strokeHits(layer.path, shape.lines[std::size_t(layer.style)], local)
                                      : layer.path.contains(local);
        if (hit)
            return true;
    }
    return false;
}

bool ClipHitTest::hits(const MovieClip& clip, QPointF stageTwips)
{
    if (clip.isMask())
        return false;
    bool invertible = true;
    // A clip without a parent already has stage coordinates as its parent's. If any ancestor's
    // transform cannot be inverted, for example one at zero scale, nothing is hit.
    const QTransform fromLevel = clip.parent() ? ClipBounds::fromStage(*clip.parent(), &invertible) : QTransform();
    return invertible && hitsInParent(clip, fromLevel.map(stageTwips), 0);
}

bool ClipHitTest::hitsInParent(const MovieClip& clip, QPointF parentTwips, int nesting)
{
    if (!clip.visible() || nesting >= ClipBounds::kMaxNesting)
        return false;
    bool invertible = false;
    // A clip whose own matrix has no inverse, such as one with an _xscale of 0, is never hit.
    const QTransform fromParent = toTransform(clip.matrix()).inverted(&invertible);
    if (!invertible)
        return false;
    const QPointF local = fromParent.map(parentTwips);
    if (const MovieClip* mask = clip.mask()) {
        // The mask can sit anywhere in the tree, so the point goes back to stage coordinates
        // first. hitsMask then brings it into the mask's coordinates.
        const QPointF stageTwips = ClipBounds::toStage(clip).map(local);
        if (!hitsMask(*mask, stageTwips))
            return false;
    }
    return hitsContent(clip, local, nesting);
}

bool ClipHitTest::hitsMask(const MovieClip& mask, QPointF stageTwips)
{
    bool invertible = false;
    const QTransform fromLevel = ClipBounds::fromStage(mask, &invertible);
    // This calls hitsContent directly and skips hitsInParent's visibility and isMask checks, so a
    // hidden script mask still masks.
    return invertible && hitsContent(mask, fromLevel.map(stageTwips), 0);
}

bool ClipHitTest::hitsContent(const MovieClip& clip, QPointF local, int nesting)
{
    // Sprites have no shape of their own; their content lies in their children. A character id of
    // 0 means the clip has no character.
    if (!clip.isSprite() && clip.characterId() != 0
        && hitsCharacter(m_bounds.library(clip), clip.characterId(), clip.ratio(), local, nesting))
        return true;
    if (const ClipDrawing* drawing = clip.drawing(); drawing && !drawing->isEmpty() && shapeHits(drawing->shape(), local))
        return true;
    return hitsChildren(clip, local, nesting);
}

// A child of the timeline with a clip depth masks the children up to that depth.
bool ClipHitTest::hitsChildren(const MovieClip& clip, QPointF local, int nesting)
{
    const MovieClip* layerMask = nullptr;
    // A timeline mask stays in force until a child deeper than its clip depth is reached. For
    // example, a mask at depth 1 with clip depth 5 covers depths 2 to 5, and a child at depth 6
    // clears it.
    for (const auto& [depth, child] : clip.children()) {
        if (layerMask && depth > layerMask->clipDepth())
            layerMask = nullptr;
        // The mask child is never tested as content itself. It only becomes the current mask,
        // replacing any earlier one.
        if (child->clipDepth() > 0) {
            layerMask = child.get();
            continue;
        }
        // The mask goes through hitsInParent, so its matrix and visibility apply. An invisible
        // mask therefore lets no child through.
        if (layerMask && !hitsInParent(*layerMask, local, nesting + 1))
            continue;
        if (!child->isMask() && hitsInParent(*child, local, nesting + 1))
            return true;
    }
    return false;
}

bool ClipHitTest::hitsCharacter(CharacterLibrary& library, int id, int ratio, QPointF local, int nesting)
{
    const Character* character = library.character(id);
    if (!character)
        return false;
    switch (character->tagCode) {
    case TagCode::DefineMorphShape:
    case TagCode::DefineMorphShape2: {
        // The morph is taken at the clip's ratio, so the hit area follows the morph's current
        // stage.
        const DrawableShape* shape = library.morph(id, ratio);
        return shape && shapeHits(*shape, local);
    }
    case TagCode::DefineText:
    case TagCode::DefineText2: {
        const StaticText* text = library.text(id);
        // Static text is hit anywhere in its transformed bounding box, not only on the glyphs.
        return text && toTransform(text->matrix).mapRect(toRectF(text->bounds)).contains(local);
    }
    case TagCode::DefineEditText: {
        const EditTextDefinition* field = library.editText(id);
        return field && toRectF(field->bounds).contains(local);
    }
    case TagCode::DefineButton:
    case TagCode::DefineButton2: {
        const ButtonDefinition* button = library.button(id);
        // The nesting cap also ends the recursion when button parts refer to buttons in turn.
        if (!button || nesting >= ClipBounds::kMaxNesting)
            return false;
        // Only up-state parts count. Each part's matrix is inverted to bring the point into that
        // part's coordinates, and every part is taken at ratio 0.
        for (const ButtonDefinition::Part& part : button->upState) {
            bool invertible = false;
            const QTransform fromButton = toTransform(part.matrix).inverted(&invertible);
            if (invertible && hitsCharacter(library, part.characterId, 0, fromButton.map(local), nesting + 1))
                return true;
        }
        return false;
    }
    default: {
        // Every other tag is looked up as a shape. An id with no shape misses.
        const DrawableShape* shape = library.shape(id);
        return shape && shapeHits(*shape, local);
    }
    }
}

} // namespace swf
