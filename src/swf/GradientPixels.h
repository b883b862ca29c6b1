#pragma once

#include "ShapeStyles.h"

#include <QImage>
#include <QRect>
#include <QTransform>

namespace swf {

// The pixels of a gradient fill over a rectangle of the device, premultiplied: each pixel's
// centre is taken back into the gradient's square, its position along the gradient spread
// (padded, reflected or repeated) and looked up in a table of 256 colours made from the stops,
// mixed in sRGB or in linear RGB.
QImage gradientPixels(const FillStyle& fill, const ColorTransform& cx, const QTransform& squareToDevice,
                      const QRect& rect);

} // namespace swf
