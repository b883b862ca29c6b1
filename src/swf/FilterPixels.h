#pragma once

#include "FilterList.h"

#include <QImage>

namespace swf {

// Applies filters in order to a premultiplied layer: blurs (box blurs of the given passes), drop
// shadows, glows and bevels, plain or through a gradient (inner, outer or on top, with or
// without the object), colour matrices and convolutions. pixelScale is device pixels per stage
// pixel.
void applyFilters(QImage& layer, const std::vector<Filter>& filters, double pixelScale);

} // namespace swf
