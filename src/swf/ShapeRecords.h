#pragma once

#include "ShapeStyles.h"

#include <QPointF>
#include <cstddef>
#include <vector>

namespace swf {

class ByteReader;

// One edge of a shape in twips, with the styles on its two sides and its line style; style
// numbers index the shape's tables from 1 (0: none).
struct ShapeEdge {
    QPointF from, control, to;
    bool curved = false;
    int fill0 = 0, fill1 = 0, line = 0;
};

// The edges and styles of a shape, glyph or morph shape. A record with new styles starts a new
// group; groups are drawn in order, each above the ones before.
struct ShapeRecords {
    StyleTables styles;
    std::vector<ShapeEdge> edges;
    std::vector<std::size_t> groupStarts{0};   // index of each group's first edge
    bool windingFill = false;

    // Reads the records that follow the style tables (or a glyph's bare records). New style
    // tables are appended, so style numbers stay valid across groups.
    void read(ByteReader& in, const StyleFormat& format);
    // Reads the edges of a morph shape's end, which carry moves but no styles.
    void readEndEdges(ByteReader& in);
};

} // namespace swf
