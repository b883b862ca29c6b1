#pragma once

#include "ShapeStyles.h"

#include <QBrush>
#include <QPen>

namespace swf {

// The brush of a solid or gradient fill style with a colour transform applied (bitmap fills are
// drawn by the canvas).
QBrush makeBrush(const FillStyle& fill, const ColorTransform& cx);

// The pen of a line style; deviceScale is how many device pixels a twip spans where the line is
// drawn. Lines never get thinner than one device pixel.
QPen makePen(const LineStyle& line, const ColorTransform& cx, double deviceScale);

} // namespace swf
