#include "BitWriter.h"

#include "TagEncoding.h"

#include <algorithm>

namespace swfwriter {

namespace {

constexpr int kFieldSizeBits = 5;

} // namespace

void BitWriter::ubits(quint32 value, int count)
{
    for (int bit = count - 1; bit >= 0; --bit) {
        if (m_usedBits == 0)
            m_bytes += '\0';
        if ((value >> bit) & 1u)
            m_bytes.back() = char(quint8(m_bytes.back()) | (0x80 >> m_usedBits));
        m_usedBits = (m_usedBits + 1) % 8;
    }
}

void BitWriter::sbits(qint32 value, int count)
{
    ubits(static_cast<quint32>(value), count);
}

int BitWriter::signedBits(std::initializer_list<qint32> values)
{
    int bits = 1;
    for (qint32 value : values) {
        const quint32 magnitude = static_cast<quint32>(value < 0 ? ~value : value);
        int needed = 1;   // the sign bit
        while ((magnitude >> (needed - 1)) != 0)
            ++needed;
        bits = std::max(bits, needed);
    }
    return bits;
}

void BitWriter::rect(const QRect& pixels)
{
    const int xMin = pixels.left() * kTwipsPerPixel;
    const int xMax = xMin + pixels.width() * kTwipsPerPixel;
    const int yMin = pixels.top() * kTwipsPerPixel;
    const int yMax = yMin + pixels.height() * kTwipsPerPixel;
    const int bits = signedBits({xMin, xMax, yMin, yMax});
    ubits(quint32(bits), kFieldSizeBits);
    for (int value : {xMin, xMax, yMin, yMax})
        sbits(value, bits);
}

void BitWriter::translation(int x, int y)
{
    ubits(0, 1);   // no scale
    ubits(0, 1);   // no rotation
    const int bits = x == 0 && y == 0 ? 0 : signedBits({x, y});
    ubits(quint32(bits), kFieldSizeBits);
    sbits(x, bits);
    sbits(y, bits);
}

QByteArray BitWriter::bytes() const
{
    return m_bytes;
}

} // namespace swfwriter
