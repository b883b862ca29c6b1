#pragma once

#include "DrawableShape.h"
#include "ShapeRecords.h"

#include <QPointF>
#include <optional>

namespace swf {

// The shape a script draws into a clip (beginFill, lineStyle, moveTo, lineTo, curveTo, endFill,
// clear), kept as shape records so that it draws, masks and caches like a shape from the file.
// Each fill is a group of its own, drawn above the ones before with its lines on top.
class ClipDrawing {
public:
    // Flash Player limits one drawing's edges; a script looping without end stops adding there.
    static constexpr std::size_t kMaxEdges = 100'000;

    void beginFill(const FillStyle& fill);
    // Closes the open fill back to where it started.
    void endFill();
    // Lines drawn from now on; none when empty.
    void lineStyle(const std::optional<LineStyle>& line);
    // The line style in force, if any.
    std::optional<LineStyle> line() const;
    void moveTo(QPointF twips);
    void lineTo(QPointF twips);
    void curveTo(QPointF control, QPointF to);
    void clear();

    bool isEmpty() const { return m_records.edges.empty(); }
    // Changes with every edit: tells frames apart for redrawing.
    quint64 version() const { return m_version; }
    const DrawableShape& shape() const;

private:
    void addEdge(ShapeEdge edge);

    ShapeRecords m_records;
    QPointF m_pen;
    QPointF m_fillStart;
    int m_fill = 0;   // style numbers from 1; 0: none
    int m_line = 0;
    quint64 m_version = 0;
    mutable std::optional<DrawableShape> m_shape;
};

} // namespace swf
