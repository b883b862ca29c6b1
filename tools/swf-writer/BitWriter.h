#pragma once

#include <QByteArray>
#include <QRect>
#include <initializer_list>

namespace swfwriter {

// Packs bit fields most significant bit first, as rectangles, matrices and shape records are
// stored; bytes() pads the last byte with zero bits.
class BitWriter {
public:
    void ubits(quint32 value, int count);
    void sbits(qint32 value, int count);
    // Bits a signed field needs to hold every one of the values.
    static int signedBits(std::initializer_list<qint32> values);

    // A rectangle given in pixels, stored in twips: 5-bit field size, then xMin, xMax, yMin, yMax.
    void rect(const QRect& pixels);
    // A matrix that only moves (no scale, no rotation), in twips.
    void translation(int x, int y);

    QByteArray bytes() const;

private:
    QByteArray m_bytes;
    int m_usedBits = 0;   // bits already used in the last byte, 0 when it is full or absent
};

} // namespace swfwriter
