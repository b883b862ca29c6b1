#pragma once

#include "Canvas.h"
#include "FilterList.h"
#include "Geometry.h"

#include <QPainterPath>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace swf {

class BitmapSurface;
class CharacterLibrary;
class ClipDrawing;
class MovieClip;
class ShapeCache;
struct DrawableShape;
struct FillStyle;
struct StaticText;

// What one character instance of a frame looks like, as a hash, and where it lands on screen;
// two frames differ where their items differ.
struct DrawItem {
    std::size_t look = 0;
    QRect bounds;
    bool operator<(const DrawItem& other) const { return look < other.look; }
};

// Draws a display list onto a canvas: children in depth order with their matrices and colour
// transforms, clip layers masking the depths up to their clip depth, and each kind of character.
// A first pass may only list the items of the frame (no canvas calls); the drawing pass then
// skips characters outside the area being redrawn.
class DisplayListPainter {
public:
    // Without a canvas it can only list items.
    DisplayListPainter(CharacterLibrary& library, Canvas* canvas, ShapeCache* cache = nullptr);

    // Lists the items the clip's drawing and children would draw, without drawing.
    std::vector<DrawItem> listItems(const MovieClip& clip, const QTransform& toDevice);
    // Draws what a script drew into the clip and the clip's children (not its placement) that meet
    // the area, in device pixels.
    void drawChildren(const MovieClip& clip, const QTransform& toDevice, const QRegion& area);

    // Nesting deeper than this is not drawn (scripts can nest clips without end).
    static constexpr int kMaxNesting = 64;
    // Whether the last pass met clips nested deeper.
    bool nestedTooDeep() const { return m_tooDeep; }
    static constexpr int kMaxLayers = 8;

private:
    void visitChildren(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx);
    void visitClip(const MovieClip& clip, const QTransform& parent, const ColorTransform& parentCx);
    void visitContent(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx);
    const Rect* scalingGrid(const MovieClip& clip) const;
    void visitSlices(const MovieClip& clip, const Rect& grid, const QTransform& parent, const ColorTransform& cx);
    void visitScrolled(const MovieClip& clip, const QRectF& scroll, const QTransform& toDevice, const ColorTransform& cx);
    std::optional<BlendMode> layerBlend(const MovieClip& clip) const;
    Canvas::LayerEffect filterEffect(const std::vector<Filter>& filters) const;
    void visitDrawing(const ClipDrawing& drawing, const QTransform& toDevice, const ColorTransform& cx);
    void visitBitmap(const BitmapSurface& bitmap, bool smooth, const QTransform& toDevice, const ColorTransform& cx);
    QTransform parentToDevice(const MovieClip& clip) const;
    QRect deviceBounds(const MovieClip& clip, const QTransform& toDevice);
    QRectF characterBounds(int id, int ratio);
    QRectF clipBounds(const MovieClip& clip, int nesting);
    void fillBackground(const MovieClip& clip, const QTransform& toDevice, QRgb color);
    std::size_t lookOf(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx) const;
    void drawCharacter(const MovieClip& clip, const QTransform& toDevice, const ColorTransform& cx);
    void drawShape(const DrawableShape& shape, const QTransform& toDevice, const ColorTransform& cx, bool cacheable);
    void fillShape(const DrawableShape& shape, const QTransform& toDevice, const ColorTransform& cx);
    void drawText(const StaticText& text, const QTransform& toDevice, const ColorTransform& cx);
    using Fill = std::function<void(DisplayListPainter& painter, const QTransform& toDevice, const ColorTransform& cx)>;
    bool drawCached(const void* identity, const QRectF& bounds, const QTransform& toDevice, const ColorTransform& cx,
                    const Fill& fill);
    void drawButton(int id, const QTransform& toDevice, const ColorTransform& cx);
    void drawFieldFrame(const QRectF& bounds, const QTransform& toDevice, const ColorTransform& cx, const QColor& background,
                        const QColor& border);
    void drawTextField(class TextFieldObject& field, const QTransform& toDevice, const ColorTransform& cx);
    void fillBitmap(const QPainterPath& path, const FillStyle& fill, const ColorTransform& cx);
    void fillGradient(const QPainterPath& path, const FillStyle& fill, const QTransform& toDevice, const ColorTransform& cx);
    // The area a mask covers, in device pixels.
    QPainterPath maskArea(const MovieClip& clip, const QTransform& parent, int nesting);
    QPainterPath characterArea(int id, int ratio, const QTransform& toDevice, int nesting);

    CharacterLibrary& m_library;
    Canvas* m_canvas;
    ShapeCache* m_cache;
    bool m_drawing = true;
    QRegion m_area;
    QTransform m_rootToDevice;
    std::vector<DrawItem> m_items;
    std::size_t m_depthPath = 0;   // hash of the depths from the root to the clip being visited
    int m_nesting = 0;
    int m_layers = 0;   // layers the clip being visited draws into
    bool m_tooDeep = false;
};

} // namespace swf
