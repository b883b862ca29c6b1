#include "MorphShape.h"

#include "BitWriter.h"
#include "TagEncoding.h"
#include "VectorShape.h"

namespace swfwriter {

QByteArray MorphShape::body(int id) const
{
    const QTransform toTwips = QTransform::fromScale(kTwipsPerPixel, kTwipsPerPixel);
    BitWriter startBounds, endBounds;
    startBounds.rect(from.boundingRect().toAlignedRect());
    endBounds.rect(to.boundingRect().toAlignedRect());
    const QByteArray styles = QByteArray(1, char(1)) + char(0x00) + rgba(fromColor) + rgba(toColor) + char(0);
    const QByteArray startEdges = VectorShape::records(toTwips.map(from), 1);
    // The end edges carry no styles: their fill bits are 0.
    const QByteArray endEdges = VectorShape::records(toTwips.map(to), 0);
    return u16(id) + startBounds.bytes() + endBounds.bytes() + u32(quint32(styles.size() + startEdges.size())) + styles
           + startEdges + endEdges;
}

} // namespace swfwriter
