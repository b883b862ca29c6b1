#pragma once

#include <QByteArray>
#include <QColor>
#include <QGradientStops>
#include <QPainterPath>

namespace swfwriter {

class BitWriter;

// A filled outline (DefineShape3), in pixels of its own space: one solid colour, a linear or
// radial gradient across the outline's bounds, or a bitmap of the movie stretched over them.
struct VectorShape {
    enum class Fill { Solid, Linear, Radial, Bitmap };
    QPainterPath outline;
    Fill fill = Fill::Solid;
    QColor color = Qt::black;
    QGradientStops stops;   // gradients: positions 0..1
    int bitmap = 0;         // bitmap fills: the bitmap's character id
    QSize bitmapSize;       // and its size in pixels

    QByteArray body(int id) const;

    // The shape records of an outline in twips with fill style 1 on the right of every edge; the
    // fill bits say how many bits a fill style number takes (0 for glyphs without styles).
    static QByteArray records(const QPainterPath& twips, int fillBits);
};

} // namespace swfwriter
