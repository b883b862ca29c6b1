#pragma once

#include "Geometry.h"

#include <QPainterPath>
#include <QTransform>

namespace swf {

class Canvas;
class CharacterLibrary;
class MovieClip;
struct DrawableShape;
struct FillStyle;

// Draws a display list onto a canvas: children in depth order with their matrices and colour
// transforms, clip layers masking the depths up to their clip depth, and each kind of character.
class DisplayListPainter {
public:
    DisplayListPainter(CharacterLibrary& library, Canvas& canvas);

    // Draws the clip's children (not the clip itself), under the given transform.
    void drawChildren(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx);

    // Nesting deeper than this is not drawn (scripts can nest clips without end).
    static constexpr int kMaxNesting = 64;

private:
    void drawClip(const MovieClip& clip, const QTransform& parent, const ColorTransform& parentCx);
    void drawCharacter(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx);
    void drawShape(const DrawableShape& shape, const QTransform& toDevice, const ColorTransform& cx);
    void drawButton(int id, const QTransform& toDevice, const ColorTransform& cx);
    void drawEditText(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx);
    void fillBitmap(const QPainterPath& path, const FillStyle& fill, const ColorTransform& cx);
    // The area a mask covers, in device pixels.
    QPainterPath maskArea(const MovieClip& clip, const QTransform& parent, int nesting);
    QPainterPath characterArea(int id, int ratio, const QTransform& toDevice, int nesting);

    CharacterLibrary& m_library;
    Canvas& m_canvas;
    int m_nesting = 0;
};

} // namespace swf
