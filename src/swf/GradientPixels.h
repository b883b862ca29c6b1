#pragma once

#include "ShapeStyles.h"

#include <QImage>
#include <QRect>
#include <QTransform>
#include <array>

namespace swf {

// A gradient's colours at 256 even steps from its first ratio to its last, premultiplied.
using GradientTable = std::array<QRgb, 256>;
GradientTable gradientTable(const Gradient& gradient, const ColorTransform& cx);

// The pixels of a gradient fill over a rectangle of the device, premultiplied: each pixel's
// centre is taken back into the gradient's square, its position along the gradient spread
// (padded, reflected or repeated) and looked up in a table of 256 colours made from the stops,
// mixed in sRGB or in linear RGB.
QImage gradientPixels(const FillStyle& fill, const ColorTransform& cx, const QTransform& squareToDevice,
                      const QRect& rect);

} // namespace swf
