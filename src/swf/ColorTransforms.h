#pragma once

#include "Geometry.h"

#include <QColor>
#include <QImage>
#include <QTransform>

namespace swf {

bool isIdentity(const ColorTransform& cx);
// Only scales alpha, as an opacity does.
bool isAlphaOnly(const ColorTransform& cx);
// The transform of a child seen through its parent's: the child's first, then the parent's.
ColorTransform combine(const ColorTransform& parent, const ColorTransform& child);
QColor apply(const ColorTransform& cx, const QColor& color);
// A premultiplied image with every pixel transformed.
QImage apply(const ColorTransform& cx, const QImage& image);

QTransform toTransform(const Matrix& m);

} // namespace swf
