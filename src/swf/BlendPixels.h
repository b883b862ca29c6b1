#pragma once

#include "Geometry.h"

#include <QImage>
#include <QPainter>
#include <optional>

namespace swf {

// The QPainter composition that blends a layer onto what lies below it, if there is one.
std::optional<QPainter::CompositionMode> compositionMode(BlendMode mode);

// Blends a layer onto a premultiplied image of the same size for the modes QPainter lacks:
// subtract (the layer's colours taken from those below), invert (the colours below inverted
// where the layer covers them) and alpha (what lies below keeps the layer's opacity where the
// layer covers it).
void blendPixels(QImage& below, const QImage& layer, BlendMode mode);

} // namespace swf
