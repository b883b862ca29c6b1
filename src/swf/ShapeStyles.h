#pragma once

#include "Geometry.h"

#include <QColor>
#include <utility>
#include <vector>

namespace swf {

class ByteReader;

struct GradientStop {
    double ratio = 0;   // 0..1
    QColor color;
};

// A gradient's colours in its own square (-16384..16384 twips, placed by the fill's matrix).
struct Gradient {
    enum class Spread { Pad, Reflect, Repeat };
    std::vector<GradientStop> stops;
    Spread spread = Spread::Pad;
    bool linearRgb = false;
    double focalPoint = 0;   // -1..1 along the x axis of a focal radial gradient
};

struct FillStyle {
    enum class Kind { Solid, Linear, Radial, Focal, Bitmap };
    Kind kind = Kind::Solid;
    QColor color;
    Gradient gradient;
    Matrix matrix;   // gradient square or bitmap pixels to shape twips
    int bitmapId = 0;
    bool repeat = true;
    bool smooth = true;
};

struct LineStyle {
    double width = 20;   // twips
    QColor color;
    bool hasFill = false;
    FillStyle fill;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    double miterLimit = 3;
    bool scaleX = true;   // the width follows the horizontal and vertical scale
    bool scaleY = true;
};

// Which tag the styles come from: the colour format and the extended line styles differ.
struct StyleFormat {
    int shapeVersion = 1;   // 1..4 (DefineShape..DefineShape4)
    bool morph = false;     // every value twice: start, then end
    bool withAlpha() const { return morph || shapeVersion >= 3; }
    bool extendedLines() const { return shapeVersion >= 4; }
};

// Style tables of a shape. For morph shapes, the end values go to the second list.
struct StyleTables {
    std::vector<FillStyle> fills, endFills;
    std::vector<LineStyle> lines, endLines;
};

// An RGB or RGBA colour record.
QColor readColor(ByteReader& in, bool withAlpha);

// Reads a fill style array and a line style array, appending to the tables. Bounded counts keep
// damaged files from asking for absurd amounts of memory.
void readStyles(ByteReader& in, const StyleFormat& format, StyleTables& tables);

FillStyle interpolate(const FillStyle& start, const FillStyle& end, double t);
LineStyle interpolate(const LineStyle& start, const LineStyle& end, double t);

} // namespace swf
