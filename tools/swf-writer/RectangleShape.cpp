#include "RectangleShape.h"

#include "BitWriter.h"
#include "TagEncoding.h"

#include <algorithm>

namespace swfwriter {

namespace {

constexpr char kSolidFill = 0x00;
constexpr int kEdgeSizeOffset = 2;   // an edge's field size is stored less 2

// A horizontal or vertical straight edge.
void straightEdge(BitWriter& bits, int delta, bool vertical)
{
    const int size = std::max(kEdgeSizeOffset, BitWriter::signedBits({delta}));
    bits.ubits(1, 1);   // edge record
    bits.ubits(1, 1);   // straight
    bits.ubits(quint32(size - kEdgeSizeOffset), 4);
    bits.ubits(0, 1);   // not a general line
    bits.ubits(vertical ? 1 : 0, 1);
    bits.sbits(delta, size);
}

// One fill bit and no line bits; the outline runs clockwise on screen from the top left corner,
// so the fill lies on the right of each edge: fill style 1.
QByteArray outline(const QRect& twips)
{
    BitWriter bits;
    bits.ubits(1, 4);   // fill index bits
    bits.ubits(0, 4);   // line index bits
    bits.ubits(0b000101, 6);   // style change: fill style 1 and move to
    const int moveSize = BitWriter::signedBits({twips.left(), twips.top()});
    bits.ubits(quint32(moveSize), 5);
    bits.sbits(twips.left(), moveSize);
    bits.sbits(twips.top(), moveSize);
    bits.ubits(1, 1);   // fill style 1 is the first style
    straightEdge(bits, twips.width(), false);
    straightEdge(bits, twips.height(), true);
    straightEdge(bits, -twips.width(), false);
    straightEdge(bits, -twips.height(), true);
    bits.ubits(0, 6);   // end of shape
    return bits.bytes();
}

} // namespace

QByteArray RectangleShape::body(int id) const
{
    BitWriter shapeBounds;
    shapeBounds.rect(bounds);
    const QByteArray fillStyles = QByteArray(1, 1) + kSolidFill + rgb(fill);
    const QByteArray lineStyles(1, 0);
    const QRect twips(bounds.topLeft() * kTwipsPerPixel, bounds.size() * kTwipsPerPixel);
    return u16(id) + shapeBounds.bytes() + fillStyles + lineStyles + outline(twips);
}

} // namespace swfwriter
