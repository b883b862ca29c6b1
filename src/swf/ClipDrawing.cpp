/*
 * Records a script's drawing calls as shape edges, so the result can be built into a DrawableShape
 * like a shape from the file. addEdge stamps each edge with the pen position and the current fill
 * and line style numbers. beginFill and endFill push edge counts onto groupStarts, which marks
 * where each fill's group begins. The built shape is cached and dropped on every recorded edit,
 * and version is bumped each time.
 */
#include "ClipDrawing.h"

namespace swf {

void ClipDrawing::beginFill(const FillStyle& fill)
{
    // A second beginFill first closes the outline of the fill still open.
    endFill();
    m_records.styles.fills.push_back(fill);
    m_records.groupStarts.push_back(m_records.edges.size());
    // Style numbers count from 1, so the first fill added gets number 1.
    m_fill = int(m_records.styles.fills.size());
    m_fillStart = m_pen;
}

void ClipDrawing::endFill()
{
    if (m_fill == 0)
        return;
    if (m_pen != m_fillStart) {
        // The line style is set to 0 for the closing edge, so that edge carries the fill but draws
        // no stroke.
        const int line = std::exchange(m_line, 0);
        lineTo(m_fillStart);
        m_line = line;
    }
    m_fill = 0;
    m_records.groupStarts.push_back(m_records.edges.size());
}

void ClipDrawing::lineStyle(const std::optional<LineStyle>& line)
{
    if (!line) {
        m_line = 0;
        return;
    }
    m_records.styles.lines.push_back(*line);
    m_line = int(m_records.styles.lines.size());
}

std::optional<LineStyle> ClipDrawing::line() const
{
    return m_line == 0 ? std::nullopt : std::optional(m_records.styles.lines[std::size_t(m_line - 1)]);
}

void ClipDrawing::moveTo(QPointF twips)
{
    if (m_fill != 0 && m_pen != m_fillStart) {
        const int line = std::exchange(m_line, 0);
        lineTo(m_fillStart);   // a fill's outline closes before the pen leaves it
        m_line = line;
    }
    m_pen = twips;
    m_fillStart = twips;
}

void ClipDrawing::lineTo(QPointF twips)
{
    ShapeEdge edge;
    edge.to = twips;
    // A straight edge gets its midpoint as control point. For example, from (0,0) to (40,20) the
    // control point is (20,10).
    edge.control = (m_pen + twips) / 2;
    addEdge(edge);
}

void ClipDrawing::curveTo(QPointF control, QPointF to)
{
    ShapeEdge edge;
    edge.curved = true;
    edge.control = control;
    edge.to = to;
    addEdge(edge);
}

void ClipDrawing::addEdge(ShapeEdge edge)
{
    edge.from = m_pen;
    m_pen = edge.to;
    // The pen moves even when the edge is dropped, so the next edge still starts here. Edges are
    // dropped when neither a fill nor a line is set, or once kMaxEdges are stored.
    if ((m_fill == 0 && m_line == 0) || m_records.edges.size() >= kMaxEdges)
        return;
    edge.fill0 = m_fill;
    edge.line = m_line;
    m_records.edges.push_back(edge);
    m_shape.reset();
    ++m_version;
}

void ClipDrawing::clear()
{
    m_records = ShapeRecords{};
    m_pen = m_fillStart = QPointF();
    m_fill = m_line = 0;
    m_shape.reset();
    ++m_version;
}

const DrawableShape& ClipDrawing::shape() const
{
    // The shape is built on the first call after an edit and reused until the next one.
    if (!m_shape)
        m_shape = DrawableShape::build(m_records);
    return *m_shape;
}

} // namespace swf
