/*
 * Reads a DefineMorphShape or DefineMorphShape2 body into start edges, style tables holding both
 * ends, and a separate list of end edges. For a given ratio it blends each start edge and style
 * with its end partner. parse needs the whole tag body, because the end edges are located by an
 * offset into it.
 */
#include "MorphShapeDefinition.h"

#include "ByteReader.h"
#include "SwfError.h"

namespace swf {

namespace {

QPointF mix(const QPointF& a, const QPointF& b, double t)
{
    return a + (b - a) * t;
}

} // namespace

MorphShapeDefinition MorphShapeDefinition::parse(TagCode code, const QByteArray& body)
{
    const bool second = code == TagCode::DefineMorphShape2;
    MorphShapeDefinition morph;
    ByteReader in(body);
    // These header fields are read only to skip past them. DefineMorphShape2 carries two more
    // rectangles and a byte.
    in.u16();
    in.rect();
    in.rect();
    if (second) {
        in.rect();
        in.rect();
        in.u8();
    }
    const quint32 offset = in.u32();
    const qsizetype endStart = in.position() + qsizetype(offset);
    // The offset counts from just after itself, so it may not exceed the bytes that remain.
    if (offset > quint32(in.remaining()))
        throw SwfError(QStringLiteral("Damaged SWF data: morph shape end edges pass the end"));
    const StyleFormat format{second ? 4 : 3, true};
    readStyles(in, format, morph.start.styles);
    morph.start.read(in, format);
    ShapeRecords end;
    ByteReader endIn(body.constData() + endStart, body.size() - endStart);
    end.readEndEdges(endIn);
    morph.endEdges = std::move(end.edges);
    return morph;
}

DrawableShape MorphShapeDefinition::at(double ratio) const
{
    const double t = std::clamp(ratio, 0.0, 1.0);
    std::vector<ShapeEdge> edges = start.edges;
    // Edges are paired by index, and start edges beyond the end list are drawn unchanged. Example:
    // t=0.25 from (0,0) to (40,8) gives (10,2).
    const std::size_t paired = std::min(edges.size(), endEdges.size());
    for (std::size_t i = 0; i < paired; ++i) {
        ShapeEdge& edge = edges[i];
        const ShapeEdge& end = endEdges[i];
        edge.from = mix(edge.from, end.from, t);
        edge.control = mix(edge.control, end.control, t);
        edge.to = mix(edge.to, end.to, t);
        // A straight edge paired with a curve is drawn as a curve, so the blended control point is
        // used.
        edge.curved = edge.curved || end.curved;
    }
    const StyleTables& styles = start.styles;
    std::vector<FillStyle> fills;
    for (std::size_t i = 0; i < styles.fills.size() && i < styles.endFills.size(); ++i)
        fills.push_back(interpolate(styles.fills[i], styles.endFills[i], t));
    std::vector<LineStyle> lines;
    for (std::size_t i = 0; i < styles.lines.size() && i < styles.endLines.size(); ++i)
        lines.push_back(interpolate(styles.lines[i], styles.endLines[i], t));
    return DrawableShape::build(start, edges, std::move(fills), std::move(lines));
}

} // namespace swf
