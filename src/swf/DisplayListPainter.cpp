#include "DisplayListPainter.h"

#include "BoundVariable.h"
#include "Canvas.h"
#include "CharacterLibrary.h"
#include "ColorTransforms.h"
#include "MovieClip.h"
#include "MovieDefinition.h"
#include "ScopedChange.h"
#include "StyleBrushes.h"
#include "TextOutlines.h"

#include <cmath>
#include <vector>

namespace swf {

namespace {

double deviceScale(const QTransform& t)
{
    return std::sqrt(std::abs(t.determinant()));
}

QTransform bitmapCharacterTransform()
{
    return QTransform::fromScale(20, 20);   // a placed bitmap spans 20 twips a pixel
}

QPainterPath unitedArea(const std::vector<ColoredPath>& outlines, const QTransform& toDevice)
{
    QPainterPath area;
    for (const ColoredPath& outline : outlines)
        area = area.united(toDevice.map(outline.path));
    return area;
}

} // namespace

DisplayListPainter::DisplayListPainter(CharacterLibrary& library, Canvas& canvas)
    : m_library(library), m_canvas(canvas)
{
}

void DisplayListPainter::drawChildren(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx)
{
    if (m_nesting >= kMaxNesting)
        return;
    const ScopedChange<int> nested(m_nesting, m_nesting + 1);
    std::vector<int> maskEnds;   // clip depths of the masks in force, innermost last
    for (const auto& [depth, child] : clip.children()) {
        while (!maskEnds.empty() && depth > maskEnds.back()) {
            m_canvas.popClip();
            maskEnds.pop_back();
        }
        if (child->clipDepth() > 0) {
            m_canvas.pushClip(maskArea(*child, toDevice, 0));
            maskEnds.push_back(child->clipDepth());
            continue;
        }
        drawClip(*child, toDevice, cx);
    }
    for (std::size_t i = 0; i < maskEnds.size(); ++i)
        m_canvas.popClip();
}

void DisplayListPainter::drawClip(const MovieClip& clip, const QTransform& parent, const ColorTransform& parentCx)
{
    if (!clip.visible())
        return;
    const QTransform toDevice = toTransform(clip.matrix()) * parent;
    const ColorTransform cx = combine(parentCx, clip.colorTransform());
    if (cx.aMul <= 0 && cx.aAdd <= 0)
        return;   // fully transparent
    drawCharacter(clip, toDevice, cx);
    if (clip.isSprite())
        drawChildren(clip, toDevice, cx);
}

void DisplayListPainter::drawCharacter(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx)
{
    const int id = clip.characterId();
    const Character* character = m_library.character(id);
    if (!character)
        return;
    m_canvas.setTransform(toDevice);
    switch (character->tagCode) {
    case TagCode::DefineShape:
    case TagCode::DefineShape2:
    case TagCode::DefineShape3:
    case TagCode::DefineShape4:
        if (const DrawableShape* shape = m_library.shape(id))
            drawShape(*shape, toDevice, cx);
        return;
    case TagCode::DefineMorphShape:
    case TagCode::DefineMorphShape2:
        if (const DrawableShape* shape = m_library.morph(id, clip.ratio()))
            drawShape(*shape, toDevice, cx);
        return;
    case TagCode::DefineText:
    case TagCode::DefineText2:
        if (const StaticText* text = m_library.text(id)) {
            m_canvas.setTransform(toTransform(text->matrix) * toDevice);
            for (const ColoredPath& outline : staticTextOutlines(*text, m_library))
                m_canvas.fillPath(outline.path, QBrush(apply(cx, outline.color)));
        }
        return;
    case TagCode::DefineEditText:
        drawEditText(clip, toDevice, cx);
        return;
    case TagCode::DefineButton:
    case TagCode::DefineButton2:
        drawButton(id, toDevice, cx);
        return;
    default:
        if (const QImage* image = m_library.bitmap(id)) {
            QPainterPath area;
            area.addRect(bitmapCharacterTransform().mapRect(QRectF(image->rect())));
            m_canvas.fillWithImage(area, isIdentity(cx) ? *image : apply(cx, *image), bitmapCharacterTransform(),
                                   false, true);
        }
    }
}

void DisplayListPainter::drawShape(const DrawableShape& shape, const QTransform& toDevice, const ColorTransform& cx)
{
    for (const ShapeLayer& layer : shape.layers) {
        if (layer.stroke) {
            const LineStyle& line = shape.lines[std::size_t(layer.style)];
            m_canvas.strokePath(layer.path, makePen(line, cx, deviceScale(toDevice)));
            continue;
        }
        const FillStyle& fill = shape.fills[std::size_t(layer.style)];
        if (fill.kind == FillStyle::Kind::Bitmap)
            fillBitmap(layer.path, fill, cx);
        else
            m_canvas.fillPath(layer.path, makeBrush(fill, cx));
    }
}

void DisplayListPainter::fillBitmap(const QPainterPath& path, const FillStyle& fill, const ColorTransform& cx)
{
    if (const QImage* image = m_library.bitmap(fill.bitmapId))
        m_canvas.fillWithImage(path, isIdentity(cx) ? *image : apply(cx, *image), toTransform(fill.matrix),
                               fill.repeat, fill.smooth);
}

void DisplayListPainter::drawButton(int id, const QTransform& toDevice, const ColorTransform& cx)
{
    const ButtonDefinition* button = m_library.button(id);
    if (!button || m_nesting >= kMaxNesting)
        return;
    const ScopedChange<int> nested(m_nesting, m_nesting + 1);
    for (const ButtonDefinition::Part& part : button->upState) {
        const QTransform partToDevice = toTransform(part.matrix) * toDevice;
        const ColorTransform partCx = combine(cx, part.colorTransform);
        if (const DrawableShape* shape = m_library.shape(part.characterId)) {
            m_canvas.setTransform(partToDevice);
            drawShape(*shape, partToDevice, partCx);
        }
    }
}

void DisplayListPainter::drawEditText(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx)
{
    const EditTextDefinition* field = m_library.editText(clip.characterId());
    if (!field)
        return;
    const std::optional<QString> bound = field->variable.isEmpty() ? std::nullopt
                                                                    : boundVariableText(clip, field->variable);
    QPainterPath box;
    box.addRect(QRectF(QPointF(field->bounds.xMin, field->bounds.yMin), QPointF(field->bounds.xMax, field->bounds.yMax)));
    m_canvas.pushClip(toDevice.map(box));
    for (const ColoredPath& outline : editTextOutlines(*field, bound.value_or(field->initialText), m_library))
        m_canvas.fillPath(outline.path, QBrush(apply(cx, outline.color)));
    m_canvas.popClip();
}

QPainterPath DisplayListPainter::maskArea(const MovieClip& clip, const QTransform& parent, int nesting)
{
    const QTransform toDevice = toTransform(clip.matrix()) * parent;
    QPainterPath area = characterArea(clip.characterId(), clip.ratio(), toDevice, nesting);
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
        if (const ButtonDefinition* button = m_library.button(id); button && nesting < kMaxNesting) {
            for (const ButtonDefinition::Part& part : button->upState)
                area = area.united(characterArea(part.characterId, 0, toTransform(part.matrix) * toDevice, nesting + 1));
        }
        return area;
    }
    default:
        if (const DrawableShape* shape = m_library.shape(id))
            return toDevice.map(shape->outline());
        return QPainterPath();
    }
}

} // namespace swf
