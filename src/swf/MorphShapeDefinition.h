#pragma once

#include "Codes.h"
#include "DrawableShape.h"

#include <QByteArray>

namespace swf {

// DefineMorphShape and DefineMorphShape2: a start and an end shape with the same edges and
// styles, drawn at any ratio between them.
struct MorphShapeDefinition {
    ShapeRecords start;
    std::vector<ShapeEdge> endEdges;

    static MorphShapeDefinition parse(TagCode code, const QByteArray& body);
    DrawableShape at(double ratio) const;   // ratio 0..1
};

} // namespace swf
