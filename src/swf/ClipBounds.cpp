/*
 * Computes the bounds of clips in twips. The recursive in maps a clip's character, its drawing and
 * each child into the target space and unites them. characterBounds dispatches on the tag code.
 * For shapes and morph shapes it reads the declared rectangles straight from the tag body. It
 * falls back to characters parsed through a per-movie CharacterLibrary for texts, buttons and
 * shapes without declared edge bounds. Missing bounds travel as empty optionals, which unite
 * skips, and recursion stops at kMaxNesting.
 */
#include "ClipBounds.h"

#include "ByteReader.h"
#include "CharacterLibrary.h"
#include "ClipDrawing.h"
#include "ColorTransforms.h"
#include "MovieClip.h"
#include "MovieDefinition.h"
#include "SwfError.h"
#include "TextFieldObject.h"

#include <cmath>

namespace swf {

namespace {

// The rectangles a shape tag declares: its bounds with strokes, and from DefineShape4 on its
// edges' bounds without them.
struct DeclaredShape {
    QRectF bounds;
    std::optional<QRectF> edges;
};

// Reads only the header: the id is skipped, then the bounds, and for DefineShape4 a second
// rectangle. A damaged body gives nullopt instead of throwing.
std::optional<DeclaredShape> declaredShape(const Character& character)
{
    try {
        ByteReader in(character.body);
        in.u16();
        DeclaredShape shape{toRectF(in.rect()), std::nullopt};
        if (character.tagCode == TagCode::DefineShape4)
            shape.edges = toRectF(in.rect());
        return shape;
    } catch (const SwfError&) {
        return std::nullopt;
    }
}

QRectF between(const QRectF& start, const QRectF& end, double t)
{
    // Each edge is interpolated linearly: with t = 0.5, lefts of 0 and 100 give 50.
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return QRectF(QPointF(mix(start.left(), end.left()), mix(start.top(), end.top())),
                  QPointF(mix(start.right(), end.right()), mix(start.bottom(), end.bottom())));
}

// A morph shape's declared bounds at the ratio; DefineMorphShape2 also declares edge bounds.
std::optional<QRectF> declaredMorph(const Character& character, int ratio, ClipBounds::Edges edges)
{
    // The body holds the id, then the start and end bounds; in DefineMorphShape2 the start and end
    // edge bounds follow.
    try {
        ByteReader in(character.body);
        in.u16();
        const QRectF start = toRectF(in.rect());
        const QRectF end = toRectF(in.rect());
        // A ratio of 65535 gives t = 1, the end shape.
        const double t = ratio / 65535.0;
        if (character.tagCode == TagCode::DefineMorphShape2 && edges == ClipBounds::Edges::WithoutStrokes) {
            const QRectF startEdges = toRectF(in.rect());
            return between(startEdges, toRectF(in.rect()), t);
        }
        return between(start, end, t);
    } catch (const SwfError&) {
        return std::nullopt;
    }
}

// The bounds of paths as drawn; strokes add half their width all round.
std::optional<QRectF> drawnBounds(const DrawableShape& shape, ClipBounds::Edges edges)
{
    std::optional<QRectF> bounds;
    for (const ShapeLayer& layer : shape.layers) {
        // Only stroke layers grow, and only when strokes count. A width of 40 widens a 100-twip
        // box to 140.
        const double half = layer.stroke && edges == ClipBounds::Edges::WithStrokes
                                ? shape.lines[std::size_t(layer.style)].width / 2 : 0;
        // controlPointRect includes curve control points, so it can be larger than the curve
        // itself.
        bounds = unite(bounds, layer.path.controlPointRect().adjusted(-half, -half, half, half));
    }
    return bounds;
}

std::optional<QRectF> mapped(const QTransform& transform, const std::optional<QRectF>& rect)
{
    return rect ? std::optional<QRectF>(transform.mapRect(*rect)) : std::nullopt;
}

} // namespace

QRectF toRectF(const Rect& twips)
{
    // Normalized, so a rectangle stored with xMin greater than xMax still gets a positive size.
    return QRectF(QPointF(twips.xMin, twips.yMin), QPointF(twips.xMax, twips.yMax)).normalized();
}

std::optional<QRectF> unite(const std::optional<QRectF>& a, const std::optional<QRectF>& b)
{
    // With one side missing, the other is returned; with both missing, nullopt.
    if (!a || !b)
        return a ? a : b;
    return QRectF(QPointF(std::min(a->left(), b->left()), std::min(a->top(), b->top())),
                  QPointF(std::max(a->right(), b->right()), std::max(a->bottom(), b->bottom())));
}

ClipBounds::ClipBounds() = default;
ClipBounds::~ClipBounds() = default;

CharacterLibrary& ClipBounds::library(const MovieClip& clip)
{
    auto it = m_libraries.find(&clip.movie());
    if (it == m_libraries.end()) {
        // Meeting a 17th movie clears every kept library, which invalidates references returned
        // earlier by library.
        if (m_libraries.size() >= kMaxLibraries)
            m_libraries.clear();
        it = m_libraries.emplace(&clip.movie(), std::make_unique<CharacterLibrary>(clip.sharedMovie())).first;
    }
    return *it->second;
}

QTransform ClipBounds::toStage(const MovieClip& clip)
{
    QTransform transform;
    // Walks from the clip up through its parents. Each parent's matrix is applied after the
    // child's, and the translation is rounded after every step.
    for (const MovieClip* c = &clip; c; c = c->parent())
        transform = inWholeTwips(transform * toTransform(c->matrix()));
    return transform;
}

QTransform ClipBounds::fromStage(const MovieClip& clip, bool* invertible)
{
    // The inverse is rounded too. The caller learns through invertible whether inversion
    // succeeded.
    return inWholeTwips(toStage(clip).inverted(invertible));
}

QTransform ClipBounds::inWholeTwips(const QTransform& transform)
{
    // Only the translation is rounded, away from zero at halves: 10.5 becomes 11 and -10.5 becomes
    // -11.
    return QTransform(transform.m11(), transform.m12(), transform.m21(), transform.m22(), std::round(transform.dx()),
                      std::round(transform.dy()));
}

std::optional<QRectF> ClipBounds::local(const MovieClip& clip, Edges edges)
{
    return in(clip, edges, QTransform());
}

// Each part is mapped on its own, which gives a closer box than mapping the clip's.
std::optional<QRectF> ClipBounds::in(const MovieClip& clip, Edges edges, const QTransform& toSpace)
{
    return in(clip, edges, toSpace, 0);
}

std::optional<QRectF> ClipBounds::in(const MovieClip& clip, Edges edges, const QTransform& toSpace, int nesting)
{
    // A child's matrix goes before toSpace, so its parts reach the target space through the
    // child's placement.
    std::optional<QRectF> bounds = mapped(toSpace, characterBounds(clip, edges));
    if (const ClipDrawing* drawing = clip.drawing(); drawing && !drawing->isEmpty())
        bounds = unite(bounds, mapped(toSpace, drawnBounds(drawing->shape(), edges)));
    // At the nesting limit children are left out, but the clip's own character and drawing still
    // count.
    if (nesting >= kMaxNesting)
        return bounds;
    for (const auto& [depth, child] : clip.children())
        bounds = unite(bounds, in(*child, edges, toTransform(child->matrix()) * toSpace, nesting + 1));
    return bounds;
}

std::optional<QRectF> ClipBounds::characterBounds(const MovieClip& clip, Edges edges)
{
    // Text field bounds come first. Sprites and clips with character id 0 have no character bounds
    // of their own.
    if (auto field = fieldBounds(clip))
        return field;
    if (clip.isSprite() || clip.characterId() == 0)
        return std::nullopt;
    return characterBounds(library(clip), clip.characterId(), clip.ratio(), edges, 0);
}

std::optional<QRectF> ClipBounds::fieldBounds(const MovieClip& clip)
{
    // A text field object that has been made gives its current box; otherwise the DefineEditText
    // tag's box is used.
    auto* object = dynamic_cast<TextFieldObject*>(clip.objectIfMade());
    if (object)
        return toRectF(object->field().bounds);
    const Character* character = clip.movie().character(clip.characterId());
    if (!character || character->tagCode != TagCode::DefineEditText)
        return std::nullopt;
    const EditTextDefinition* field = library(clip).editText(clip.characterId());
    return field ? std::optional<QRectF>(toRectF(field->bounds)) : std::nullopt;
}

std::optional<QRectF> ClipBounds::characterBounds(CharacterLibrary& library, int id, int ratio, Edges edges, int nesting)
{
    const Character* character = library.character(id);
    if (!character)
        return std::nullopt;
    switch (character->tagCode) {
    case TagCode::DefineShape:
    case TagCode::DefineShape2:
    case TagCode::DefineShape3:
    case TagCode::DefineShape4: {
        const std::optional<DeclaredShape> declared = declaredShape(*character);
        // With strokes, the declared bounds are used. Without strokes, DefineShape4's edge bounds
        // are preferred; otherwise the shape is parsed and its paths measured without stroke
        // widths.
        if (!declared || edges == Edges::WithStrokes)
            return declared ? std::optional<QRectF>(declared->bounds) : std::nullopt;
        if (declared->edges)
            return declared->edges;
        const DrawableShape* shape = library.shape(id);
        return shape ? drawnBounds(*shape, edges) : std::nullopt;
    }
    case TagCode::DefineMorphShape:
    case TagCode::DefineMorphShape2:
        return declaredMorph(*character, ratio, edges);
    case TagCode::DefineText:
    case TagCode::DefineText2:
        if (const StaticText* text = library.text(id))
            return toTransform(text->matrix).mapRect(toRectF(text->bounds));
        return std::nullopt;
    case TagCode::DefineButton:
    case TagCode::DefineButton2:
        return buttonBounds(library, id, edges, nesting);
    default:
        return std::nullopt;
    }
}

// A button by its up state.
std::optional<QRectF> ClipBounds::buttonBounds(CharacterLibrary& library, int id, Edges edges, int nesting)
{
    const ButtonDefinition* button = library.button(id);
    // The nesting check stops buttons whose parts lead back to buttons.
    if (!button || nesting >= kMaxNesting)
        return std::nullopt;
    std::optional<QRectF> bounds;
    for (const ButtonDefinition::Part& part : button->upState)
        bounds = unite(bounds, mapped(toTransform(part.matrix), characterBounds(library, part.characterId, 0, edges, nesting + 1)));
    return bounds;
}

} // namespace swf
