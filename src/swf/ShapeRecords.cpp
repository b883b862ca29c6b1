/*
 * Decodes a shape's records into a flat list of edges in twips. read tracks the pen, the current
 * styles and the bit widths of the style fields, and appends new style tables when a record brings
 * them. readEndEdges reads a morph shape's end the same way but keeps only the geometry.
 */
#include "ShapeRecords.h"

#include "ByteReader.h"
#include "SwfError.h"

#include <utility>

namespace swf {

namespace {

// Damaged files could otherwise ask for hundreds of millions of edges.
constexpr std::size_t kMaxEdges = 1'000'000;

// Flag bits of a record that is not an edge, read as five bits; all zero ends the shape.
enum StyleChange : quint32 {
    MoveTo = 1,
    Fill0 = 2,
    Fill1 = 4,
    Line = 8,
    NewStyles = 16,
};

// Reads the position change of one edge record (after its type flag) and appends the edge.
void readEdge(ByteReader& in, QPointF& pen, ShapeEdge edge, std::vector<ShapeEdge>& edges)
{
    if (edges.size() >= kMaxEdges)
        throw SwfError(QStringLiteral("Damaged SWF data: a shape has too many edges"));
    const bool straight = in.ubits(1);
    // Each delta field is two bits wider than the stored count, so a count of 0..15 gives 2..17
    // bits.
    const int bits = int(in.ubits(4)) + 2;
    edge.from = pen;
    if (straight) {
        const bool general = in.ubits(1);
        // A straight edge is either general, with both deltas, or has one delta that a further bit
        // marks as vertical or horizontal.
        const bool vertical = !general && in.ubits(1);
        const double dx = general || !vertical ? in.sbits(bits) : 0;
        const double dy = general || vertical ? in.sbits(bits) : 0;
        edge.to = pen + QPointF(dx, dy);
        // A straight edge gets its midpoint as control point, so the control point lies on the
        // line.
        edge.control = (edge.from + edge.to) / 2;
    } else {
        const double cx = in.sbits(bits), cy = in.sbits(bits);
        const double ax = in.sbits(bits), ay = in.sbits(bits);
        edge.curved = true;
        edge.control = pen + QPointF(cx, cy);
        // The anchor delta counts from the control point, not from the pen.
        edge.to = edge.control + QPointF(ax, ay);
    }
    pen = edge.to;
    edges.push_back(edge);
}

QPointF readMove(ByteReader& in)
{
    // Five bits give the width of both absolute coordinates.
    const int bits = int(in.ubits(5));
    const double x = in.sbits(bits);
    return QPointF(x, in.sbits(bits));
}

} // namespace

void ShapeRecords::read(ByteReader& in, const StyleFormat& format)
{
    int fillBits = int(in.ubits(4));
    int lineBits = int(in.ubits(4));
    int fillBase = 0, lineBase = 0;   // style numbers of this group start after these
    QPointF pen;
    ShapeEdge current;
    while (true) {
        if (in.ubits(1)) {
            readEdge(in, pen, current, edges);
            continue;
        }
        const quint32 flags = in.ubits(5);
        if (flags == 0)
            break;
        if (flags & MoveTo)
            pen = readMove(in);
        auto styleNumber = [&](int bits, int base) {
            const int number = int(in.ubits(bits));
            // 0 still means no style; other numbers are moved past the tables of earlier groups,
            // e.g. fill 1 after three earlier fills becomes 4.
            return number == 0 ? 0 : number + base;
        };
        if (flags & Fill0)
            current.fill0 = styleNumber(fillBits, fillBase);
        if (flags & Fill1)
            current.fill1 = styleNumber(fillBits, fillBase);
        if (flags & Line)
            current.line = styleNumber(lineBits, lineBase);
        // New styles count only from shape version 2 on; the styles and bit widths then start over
        // for the new group.
        if ((flags & NewStyles) && format.shapeVersion >= 2) {
            fillBase = int(styles.fills.size());
            lineBase = int(styles.lines.size());
            readStyles(in, format, styles);
            groupStarts.push_back(edges.size());
            current = ShapeEdge{};
            fillBits = int(in.ubits(4));
            lineBits = int(in.ubits(4));
        }
    }
}

void ShapeRecords::readEndEdges(ByteReader& in)
{
    const int fillBits = int(in.ubits(4));
    const int lineBits = int(in.ubits(4));
    QPointF pen;
    while (true) {
        if (in.ubits(1)) {
            readEdge(in, pen, ShapeEdge{}, edges);
            continue;
        }
        const quint32 flags = in.ubits(5);
        if (flags == 0)
            break;
        if (flags & MoveTo)
            pen = readMove(in);
        // The style numbers are read only to keep the bit position in step.
        for (const auto& [flag, bits] : {std::pair{Fill0, fillBits}, std::pair{Fill1, fillBits}, std::pair{Line, lineBits}}) {
            if (flags & flag)
                in.ubits(bits);
        }
    }
}

} // namespace swf
