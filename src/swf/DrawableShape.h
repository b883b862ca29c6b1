#pragma once

#include "ShapeRecords.h"

#include <QPainterPath>
#include <QRectF>
#include <optional>
#include <vector>

namespace swf {

// One filled region or stroked outline of a shape, in twips, in drawing order.
struct ShapeLayer {
    QPainterPath path;
    int style = 0;   // index into the shape's fills or lines
    bool stroke = false;
};

// A shape ready to draw: its edges linked into closed paths per fill style (once, when the
// character is first drawn) and its line paths per line style.
struct DrawableShape {
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
    std::vector<ShapeLayer> layers;
    QRectF bounds;   // of every path, lines included

    // Fill styles lie on the left (fill0) or right (fill1) of each edge; the edges of one fill
    // are turned to run the same way round and joined end to start into closed outlines.
    static DrawableShape build(const ShapeRecords& records);
    // The same with the styles and edges given, for a morph shape at one ratio.
    static DrawableShape build(const ShapeRecords& records, const std::vector<ShapeEdge>& edges,
                               std::vector<FillStyle> fills, std::vector<LineStyle> lines);

    // The filled area, for masks and hit tests (worked out once).
    const QPainterPath& outline() const;

private:
    void addGroup(const std::vector<ShapeEdge>& edges, std::size_t begin, std::size_t end, bool winding);

    mutable std::optional<QPainterPath> m_outline;
};

} // namespace swf
