/*
 * Implements a bounds-checked little-endian reader that can also read bit by bit. Wider values are
 * built from single-byte reads. Each byte-level read first drops any partly used bit buffer.
 * Packed structures (rectangles, matrices, color transforms) are read bit by bit between two
 * alignments, so the next read starts on a whole byte. Any read past the end throws SwfError,
 * naming the offset and the size.
 */
#include "ByteReader.h"

#include "SwfError.h"

#include <cstring>

namespace swf {

ByteReader::ByteReader(const char* data, qsizetype size)
    : m_data(data), m_size(size)
{
}

ByteReader::ByteReader(const QByteArray& bytes)
    : ByteReader(bytes.constData(), bytes.size())
{
}

void ByteReader::fail(qsizetype count) const
{
    throw SwfError(QStringLiteral("Damaged SWF data: read of %1 bytes at offset %2 passes the end (%3 bytes)")
                       .arg(count).arg(m_pos).arg(m_size));
}

quint16 ByteReader::u16()
{
    // The low byte is read in its own statement, which fixes the order of the two reads: bytes
    // 0x34 then 0x12 give 0x1234.
    const quint16 low = u8();
    return static_cast<quint16>(low | (u8() << 8));
}

quint32 ByteReader::u32()
{
    const quint32 low = u16();
    return low | (static_cast<quint32>(u16()) << 16);
}

float ByteReader::f32()
{
    const quint32 bits = u32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double ByteReader::f64Swapped()
{
    // Two little-endian 32-bit halves, the high half read first and shifted into the top 32 bits.
    const quint64 high = u32();
    const quint64 bits = (high << 32) | u32();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double ByteReader::fixed8()
{
    return s16() / 256.0;
}

QByteArray ByteReader::bytes(qsizetype count)
{
    // Pending bits are dropped, so the copy starts on a byte boundary.
    alignBits();
    need(count);
    QByteArray out(m_data + m_pos, count);
    m_pos += count;
    return out;
}

QByteArray ByteReader::cString()
{
    return cStringView().toByteArray();
}

QByteArrayView ByteReader::cStringView()
{
    alignBits();
    // memchr searches only the bytes that remain, so a missing terminator throws instead of
    // reading past the end.
    const void* end = std::memchr(m_data + m_pos, 0, static_cast<size_t>(m_size - m_pos));
    if (!end)
        throw SwfError(QStringLiteral("Damaged SWF data: unterminated string at offset %1").arg(m_pos));
    const qsizetype length = static_cast<const char*>(end) - (m_data + m_pos);
    const QByteArrayView out(m_data + m_pos, length);
    // The extra byte consumes the terminating zero, which is not part of the view.
    m_pos += length + 1;
    return out;
}

quint32 ByteReader::ubits(int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i) {
        // An empty bit buffer loads the next byte after a bounds check. Bits are then taken from
        // the most significant one down.
        if (m_bitCount == 0) {
            need(1);
            m_bits = static_cast<quint8>(m_data[m_pos++]);
            m_bitCount = 8;
        }
        --m_bitCount;
        value = (value << 1) | ((m_bits >> m_bitCount) & 1u);
    }
    return value;
}

qint32 ByteReader::sbits(int count)
{
    if (count == 0)
        return 0;
    const quint32 raw = ubits(count);
    const quint32 sign = 1u << (count - 1);
    // Sign extension by flipping and subtracting the top bit. For count 3 and raw 0b110, (6 ^ 4) -
    // 4 gives -2.
    return static_cast<qint32>((raw ^ sign) - sign);
}

double ByteReader::fbits(int count)
{
    // The count bits hold a 16.16 value, so a raw 0x10000 gives 1.0.
    return sbits(count) / 65536.0;
}

Rect ByteReader::rect()
{
    alignBits();
    // One 5-bit width, read once, applies to all four coordinates.
    const int bits = static_cast<int>(ubits(5));
    Rect r;
    r.xMin = sbits(bits);
    r.xMax = sbits(bits);
    r.yMin = sbits(bits);
    r.yMax = sbits(bits);
    alignBits();
    return r;
}

Matrix ByteReader::matrix()
{
    alignBits();
    Matrix m;
    // The scale pair and the rotate/skew pair each sit behind one flag bit. A missing pair leaves
    // the Matrix defaults in place.
    if (ubits(1)) {
        const int bits = static_cast<int>(ubits(5));
        m.a = fbits(bits);
        m.d = fbits(bits);
    }
    if (ubits(1)) {
        const int bits = static_cast<int>(ubits(5));
        m.b = fbits(bits);
        m.c = fbits(bits);
    }
    // The translation is always present; a width of zero makes sbits return 0 for both.
    const int bits = static_cast<int>(ubits(5));
    m.tx = sbits(bits);
    m.ty = sbits(bits);
    alignBits();
    return m;
}

ColorTransform ByteReader::colorTransform(bool withAlpha)
{
    alignBits();
    ColorTransform cx;
    // The add flag comes before the multiply flag, yet the multiply terms are read first.
    // Multipliers are 8.8 fixed point, so 256 gives 1.0.
    const bool hasAdd = ubits(1);
    const bool hasMul = ubits(1);
    const int bits = static_cast<int>(ubits(4));
    if (hasMul) {
        cx.rMul = sbits(bits) / 256.0;
        cx.gMul = sbits(bits) / 256.0;
        cx.bMul = sbits(bits) / 256.0;
        if (withAlpha)
            cx.aMul = sbits(bits) / 256.0;
    }
    if (hasAdd) {
        cx.rAdd = sbits(bits);
        cx.gAdd = sbits(bits);
        cx.bAdd = sbits(bits);
        if (withAlpha)
            cx.aAdd = sbits(bits);
    }
    alignBits();
    return cx;
}

void ByteReader::skip(qsizetype count)
{
    alignBits();
    need(count);
    m_pos += count;
}

} // namespace swf
