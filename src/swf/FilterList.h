#pragma once

#include <QColor>
#include <array>
#include <vector>

namespace swf {

class ByteReader;

// One filter of a display object (the Flash 8 kinds). Blur sizes and distances are in pixels of
// the stage.
struct Filter {
    enum class Kind { DropShadow, Blur, Glow, Bevel, GradientGlow, Convolution, ColorMatrix, GradientBevel };
    Kind kind = Kind::Blur;
    QColor color;
    double blurX = 0, blurY = 0;
    double angle = 0;   // radians
    double distance = 0;
    double strength = 1;
    bool inner = false;
    bool knockout = false;   // only the effect, without the object
    bool compositeSource = true;
    int passes = 1;
    std::array<float, 20> matrix{};   // colour matrix rows for red, green, blue and alpha
};

// Reads a filter list; at most kMaxFilters are kept.
std::vector<Filter> readFilters(ByteReader& in);

constexpr int kMaxFilters = 16;

} // namespace swf
