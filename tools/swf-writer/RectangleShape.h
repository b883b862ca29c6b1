#pragma once

#include <QByteArray>
#include <QColor>
#include <QRect>

namespace swfwriter {

// A rectangle filled with one solid colour (DefineShape), in pixels of its own space.
struct RectangleShape {
    QRect bounds;
    QColor fill;

    QByteArray body(int id) const;
};

} // namespace swfwriter
