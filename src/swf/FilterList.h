#pragma once

#include "ShapeStyles.h"

#include <QColor>
#include <QPoint>
#include <array>
#include <memory>
#include <vector>

namespace swf {

class BitmapSurface;
class ByteReader;

// A convolution filter's matrix and how it treats the pixels beyond the picture's edge.
struct Convolution {
    int columns = 0, rows = 0;
    std::vector<float> weights;   // row by row
    float divisor = 1, bias = 0;
    QColor edgeColor;   // the pixels beyond the edge, unless the edge pixels are repeated
    bool clamp = true;
    bool preserveAlpha = true;
};

// A displacement map filter (scripts make them): each pixel is taken from a place moved by two
// channels of a map bitmap, 128 meaning no move.
struct Displacement {
    enum class Mode { Wrap, Clamp, Ignore, Color };
    std::shared_ptr<BitmapSurface> map;   // shared with the BitmapData of the script
    QPoint mapPoint;
    int componentX = 0, componentY = 0;   // channel bits: 1 red, 2 green, 4 blue, 8 alpha
    double scaleX = 0, scaleY = 0;
    Mode mode = Mode::Wrap;
};

// One filter of a display object (the Flash 8 kinds). Blur sizes and distances are in pixels of
// the stage.
struct Filter {
    enum class Kind { DropShadow, Blur, Glow, Bevel, GradientGlow, Convolution, ColorMatrix, GradientBevel, DisplacementMap };
    Kind kind = Kind::Blur;
    QColor color;       // of a shadow or a glow; the shadow side of a bevel
    QColor highlight;   // the lit side of a bevel
    Gradient gradient;  // gradient glows and bevels: colours by strength of the effect
    double blurX = 0, blurY = 0;
    double angle = 0;   // radians
    double distance = 0;
    double strength = 1;
    bool inner = false;
    bool knockout = false;   // only the effect, without the object
    bool compositeSource = true;
    bool onTop = false;   // bevels and gradient glows: on both sides of the edge
    int passes = 1;
    std::array<float, 20> matrix{};   // colour matrix rows for red, green, blue and alpha
    Convolution convolution;
    Displacement displacement;
};

// Reads a filter list; at most kMaxFilters are kept.
std::vector<Filter> readFilters(ByteReader& in);

constexpr int kMaxFilters = 16;

} // namespace swf
