#pragma once

#include <QImage>

namespace player {

// The resampling filters pictures can be stretched with, in the order scenes number them.
enum class StretchFilter { Nearest, Linear, Spline, Lanczos, Mitchell };

// Resamples the whole source into the whole destination, which already has the target size and
// keeps its format. Linear enlarges bilinearly and reduces by area-weighted averages; Nearest
// takes the nearest source pixel. The other filters resample as Linear does.
void StretchPicture(const QImage& source, QImage& destination, StretchFilter filter);

}  // namespace player
