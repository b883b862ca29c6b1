#include "VectorShape.h"

#include "BitWriter.h"
#include "TagEncoding.h"

#include <cmath>

namespace swfwriter {

namespace {

enum FillType : char { kSolid = 0x00, kLinear = 0x10, kRadial = 0x12, kClippedBitmap = 0x41 };
constexpr int kEdgeSizeOffset = 2;
constexpr double kGradientSquare = 32768;   // twips a gradient spans before its matrix

void edge(BitWriter& bits, QPoint delta)
{
    const int size = std::max(kEdgeSizeOffset, BitWriter::signedBits({delta.x(), delta.y()}));
    bits.ubits(0b11, 2);   // edge, straight
    bits.ubits(quint32(size - kEdgeSizeOffset), 4);
    bits.ubits(1, 1);   // general line
    bits.sbits(delta.x(), size);
    bits.sbits(delta.y(), size);
}

void curve(BitWriter& bits, QPoint control, QPoint anchor)
{
    const int size = std::max(kEdgeSizeOffset, BitWriter::signedBits({control.x(), control.y(), anchor.x(), anchor.y()}));
    bits.ubits(0b10, 2);   // edge, curved
    bits.ubits(quint32(size - kEdgeSizeOffset), 4);
    for (int v : {control.x(), control.y(), anchor.x(), anchor.y()})
        bits.sbits(v, size);
}

void moveTo(BitWriter& bits, QPoint to, int fillBits)
{
    bits.ubits(fillBits > 0 ? 0b000101 : 0b000001, 6);   // style change: move, fill style 1
    const int size = BitWriter::signedBits({to.x(), to.y()});
    bits.ubits(quint32(size), 5);
    bits.sbits(to.x(), size);
    bits.sbits(to.y(), size);
    if (fillBits > 0)
        bits.ubits(1, fillBits);
}

// A matrix with scale and translation, in 16.16 fixed point for the scale.
QByteArray scaleMatrix(double sx, double sy, int tx, int ty)
{
    BitWriter bits;
    const qint32 a = qint32(std::lround(sx * 65536)), d = qint32(std::lround(sy * 65536));
    bits.ubits(1, 1);
    const int scaleSize = BitWriter::signedBits({a, d});
    bits.ubits(quint32(scaleSize), 5);
    bits.sbits(a, scaleSize);
    bits.sbits(d, scaleSize);
    bits.ubits(0, 1);
    const int moveSize = BitWriter::signedBits({tx, ty});
    bits.ubits(quint32(moveSize), 5);
    bits.sbits(tx, moveSize);
    bits.sbits(ty, moveSize);
    return bits.bytes();
}

QByteArray fillStyle(const VectorShape& shape, const QRect& twips)
{
    switch (shape.fill) {
    case VectorShape::Fill::Solid:
        return QByteArray(1, kSolid) + rgba(shape.color);
    case VectorShape::Fill::Bitmap:
        return QByteArray(1, kClippedBitmap) + u16(shape.bitmap)
               + scaleMatrix(double(twips.width()) / std::max(1, shape.bitmapSize.width()),
                             double(twips.height()) / std::max(1, shape.bitmapSize.height()), twips.left(), twips.top());
    default: {
        QByteArray style(1, shape.fill == VectorShape::Fill::Linear ? kLinear : kRadial);
        style += scaleMatrix(twips.width() / kGradientSquare, twips.height() / kGradientSquare,
                             twips.center().x(), twips.center().y());
        style += char(std::min<qsizetype>(15, shape.stops.size()));
        for (qsizetype i = 0; i < std::min<qsizetype>(15, shape.stops.size()); ++i)
            style += char(std::lround(shape.stops[i].first * 255)) + rgba(shape.stops[i].second);
        return style;
    }
    }
}

} // namespace

QByteArray VectorShape::records(const QPainterPath& twips, int fillBits)
{
    BitWriter bits;
    bits.ubits(quint32(fillBits), 4);
    bits.ubits(0, 4);   // no line styles
    QPoint pen;
    for (int i = 0; i < twips.elementCount(); ++i) {
        const QPainterPath::Element e = twips.elementAt(i);
        const QPoint to(int(std::lround(e.x)), int(std::lround(e.y)));
        if (e.isMoveTo()) {
            moveTo(bits, to, fillBits);
        } else if (e.isLineTo()) {
            edge(bits, to - pen);
        } else {   // a cubic curve, drawn as one quadratic through its middle
            const QPointF c1(e.x, e.y), c2 = twips.elementAt(i + 1), end = twips.elementAt(i + 2);
            const QPointF control = (3 * (c1 + c2) - (QPointF(pen) + end)) / 4;
            const QPoint c(int(std::lround(control.x())), int(std::lround(control.y())));
            const QPoint a(int(std::lround(end.x())), int(std::lround(end.y())));
            curve(bits, c - pen, a - c);
            pen = a;
            i += 2;
            continue;
        }
        pen = to;
    }
    bits.ubits(0, 6);   // end of shape
    return bits.bytes();
}

QByteArray VectorShape::body(int id) const
{
    const QPainterPath twips = QTransform::fromScale(kTwipsPerPixel, kTwipsPerPixel).map(outline);
    const QRect bounds = outline.boundingRect().toAlignedRect();
    BitWriter shapeBounds;
    shapeBounds.rect(bounds);
    const QRect twipBounds(bounds.topLeft() * kTwipsPerPixel, bounds.size() * kTwipsPerPixel);
    return u16(id) + shapeBounds.bytes() + char(1) + fillStyle(*this, twipBounds) + char(0) + records(twips, 1);
}

} // namespace swfwriter
