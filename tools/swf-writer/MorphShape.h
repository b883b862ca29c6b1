#pragma once

#include <QByteArray>
#include <QColor>
#include <QPainterPath>

namespace swfwriter {

// A filled outline that changes into another (DefineMorphShape), in pixels: both outlines need
// the same elements (moves, lines and curves) in the same order; the colour changes with them.
struct MorphShape {
    QPainterPath from, to;
    QColor fromColor = Qt::black, toColor = Qt::black;

    QByteArray body(int id) const;
};

} // namespace swfwriter
