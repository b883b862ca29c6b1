/*
 * Turns a shape's edge records into drawable layers, one group of edges at a time, where groups
 * are split at groupStarts and kept in order. Within a group, each fill style used gets one path.
 * That path is built by turning its edges to run the same way and chaining them end to start. Each
 * line style used gets an open path of its edges in record order, and a group's fill layers come
 * before its line layers. build sums up bounds, widening stroke layers by half their width, and
 * outline unites the fill paths once and caches the result.
 */
#include "DrawableShape.h"

#include <QHash>
#include <QPair>
#include <set>

namespace swf {

namespace {

using PointKey = QPair<qint64, qint64>;

// Ends are matched at 1/16 twip after rounding, so points that differ by float noise still meet:
// (10.02, 5) and (10.0, 5) both give (160, 80).
PointKey keyOf(const QPointF& p)
{
    return {qRound64(p.x() * 16), qRound64(p.y() * 16)};
}

void addEdge(QPainterPath& path, const ShapeEdge& edge)
{
    if (edge.curved)
        path.quadTo(edge.control, edge.to);
    else
        path.lineTo(edge.to);
}

// The control point stays as it is, since a quadratic curve traced backwards uses the same
// control.
ShapeEdge reversed(const ShapeEdge& edge)
{
    ShapeEdge r = edge;
    std::swap(r.from, r.to);
    return r;
}

// Joins directed edges end to start into outlines.
QPainterPath linkEdges(const std::vector<ShapeEdge>& segments, bool winding)
{
    // QMultiHash::find yields the most recently inserted value of a key first, so inserting from
    // the last index down makes each lookup prefer the lowest-index segment starting at that
    // point.
    QMultiHash<PointKey, std::size_t> byStart;
    for (std::size_t i = segments.size(); i-- > 0;)
        byStart.insert(keyOf(segments[i].from), i);
    std::vector<bool> used(segments.size(), false);
    QPainterPath path;
    path.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
    // Each segment not yet used starts a new subpath, and the chain then follows end to start
    // until no unused segment begins where the last one ended.
    for (std::size_t first = 0; first < segments.size(); ++first) {
        if (used[first])
            continue;
        path.moveTo(segments[first].from);
        std::size_t current = first;
        while (true) {
            used[current] = true;
            addEdge(path, segments[current]);
            auto it = byStart.find(keyOf(segments[current].to));
            // Entries of segments already used are dropped here as they are met, rather than when
            // the segment was used.
            while (it != byStart.end() && it.key() == keyOf(segments[current].to) && used[it.value()])
                it = byStart.erase(it);
            // No continuation ends this outline, and closeSubpath then adds a straight line back
            // to its start if the chain did not return there.
            if (it == byStart.end() || it.key() != keyOf(segments[current].to))
                break;
            current = it.value();
            // The chosen entry is removed so no later lookup picks the same segment again.
            byStart.erase(it);
        }
        path.closeSubpath();
    }
    return path;
}

// Starts a new subpath only when an edge does not begin where the previous edge of this style
// ended, so consecutive edges are drawn as one stroke with joins instead of separate caps.
QPainterPath linePath(const std::vector<ShapeEdge>& edges, std::size_t begin, std::size_t end, int line)
{
    QPainterPath path;
    QPointF pen;
    bool open = false;
    for (std::size_t i = begin; i < end; ++i) {
        const ShapeEdge& edge = edges[i];
        if (edge.line != line)
            continue;
        if (!open || keyOf(edge.from) != keyOf(pen))
            path.moveTo(edge.from);
        addEdge(path, edge);
        pen = edge.to;
        open = true;
    }
    return path;
}

} // namespace

DrawableShape DrawableShape::build(const ShapeRecords& records)
{
    return build(records, records.edges, records.styles.fills, records.styles.lines);
}

DrawableShape DrawableShape::build(const ShapeRecords& records, const std::vector<ShapeEdge>& edges,
                                   std::vector<FillStyle> fills, std::vector<LineStyle> lines)
{
    DrawableShape shape;
    shape.fills = std::move(fills);
    shape.lines = std::move(lines);
    // Starts are clamped to the edge count, so a shorter edge list gives empty groups instead of
    // reading past the end: starts {0, 10} with 6 edges give groups [0, 6) and [6, 6). With no
    // starts there are no layers.
    for (std::size_t g = 0; g < records.groupStarts.size(); ++g) {
        const std::size_t begin = std::min(records.groupStarts[g], edges.size());
        const std::size_t end = g + 1 < records.groupStarts.size() ? std::min(records.groupStarts[g + 1], edges.size())
                                                                   : edges.size();
        shape.addGroup(edges, begin, end, records.windingFill);
    }
    for (const ShapeLayer& layer : shape.layers) {
        // A stroke layer's style is in range because addGroup only keeps line indices up to
        // lines.size(). controlPointRect includes curve control points, so the box can be larger
        // than the drawn curve.
        const double half = layer.stroke ? shape.lines[std::size_t(layer.style)].width / 2 : 0;
        shape.bounds |= layer.path.controlPointRect().adjusted(-half, -half, half, half);
    }
    return shape;
}

void DrawableShape::addGroup(const std::vector<ShapeEdge>& edges, std::size_t begin, std::size_t end, bool winding)
{
    // Style indices are 1-based, 0 means none, and indices past the style lists are ignored.
    // std::set orders the layers by style index, not by first use.
    std::set<int> fillsUsed, linesUsed;
    for (std::size_t i = begin; i < end; ++i) {
        for (int fill : {edges[i].fill0, edges[i].fill1}) {
            if (fill > 0 && std::size_t(fill) <= fills.size())
                fillsUsed.insert(fill);
        }
        if (edges[i].line > 0 && std::size_t(edges[i].line) <= lines.size())
            linesUsed.insert(edges[i].line);
    }
    for (int fill : fillsUsed) {
        std::vector<ShapeEdge> segments;
        for (std::size_t i = begin; i < end; ++i) {
            if (edges[i].fill0 == edges[i].fill1)
                continue;   // the same fill on both sides bounds nothing
            // Keeping fill1 edges and reversing fill0 edges makes every boundary edge of one fill
            // run the same way round, so they chain into closed outlines.
            if (edges[i].fill1 == fill)
                segments.push_back(edges[i]);
            if (edges[i].fill0 == fill)
                segments.push_back(reversed(edges[i]));
        }
        // Layers store the 0-based style index.
        layers.push_back({linkEdges(segments, winding), fill - 1, false});
    }
    for (int line : linesUsed)
        layers.push_back({linePath(edges, begin, end, line), line - 1, true});
}

const QPainterPath& DrawableShape::outline() const
{
    // Built on the first call and cached in the mutable optional. Each fill path is simplified and
    // then added under the winding rule, so overlapping fills form one area.
    if (!m_outline) {
        QPainterPath all;
        all.setFillRule(Qt::WindingFill);
        for (const ShapeLayer& layer : layers) {
            if (!layer.stroke)
                all.addPath(layer.path.simplified());
        }
        m_outline = std::move(all);
    }
    return *m_outline;
}

} // namespace swf
