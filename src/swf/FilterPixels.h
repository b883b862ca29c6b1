#pragma once

#include "FilterList.h"

#include <QImage>

namespace swf {

// Applies filters in order to a premultiplied layer: blurs (box blurs of the given passes),
// drop shadows and glows (outer or inner, with or without the object) and colour matrices.
// Bevels and convolutions leave the layer as it is. pixelScale is device pixels per stage pixel.
void applyFilters(QImage& layer, const std::vector<Filter>& filters, double pixelScale);

} // namespace swf
