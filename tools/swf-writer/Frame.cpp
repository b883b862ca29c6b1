#include "Frame.h"

#include "Actions.h"
#include "BitWriter.h"
#include "TagEncoding.h"

#include <algorithm>
#include <cmath>

namespace swfwriter {

namespace {

enum PlaceFlag : char {
    kMove = 0x01,
    kHasCharacter = 0x02,
    kHasMatrix = 0x04,
    kHasColorTransform = 0x08,
    kHasRatio = 0x10,
    kHasName = 0x20,
    kHasClipDepth = 0x40,
};

// A full matrix: scale, rotation and translation (in twips), 16.16 fixed point.
QByteArray matrix(const QTransform& pixels)
{
    auto fixed = [](double v) { return qint32(std::lround(v * 65536)); };
    BitWriter bits;
    const qint32 a = fixed(pixels.m11()), d = fixed(pixels.m22()), b = fixed(pixels.m12()), c = fixed(pixels.m21());
    bits.ubits(1, 1);
    const int scaleSize = BitWriter::signedBits({a, d});
    bits.ubits(quint32(scaleSize), 5);
    bits.sbits(a, scaleSize);
    bits.sbits(d, scaleSize);
    bits.ubits(1, 1);
    const int rotateSize = BitWriter::signedBits({b, c});
    bits.ubits(quint32(rotateSize), 5);
    bits.sbits(b, rotateSize);
    bits.sbits(c, rotateSize);
    const qint32 tx = qint32(std::lround(pixels.dx() * kTwipsPerPixel)), ty = qint32(std::lround(pixels.dy() * kTwipsPerPixel));
    const int moveSize = BitWriter::signedBits({tx, ty});
    bits.ubits(quint32(moveSize), 5);
    bits.sbits(tx, moveSize);
    bits.sbits(ty, moveSize);
    return bits.bytes();
}

// A colour transform that only multiplies alpha.
QByteArray alphaTransform(double alpha)
{
    BitWriter bits;
    bits.ubits(0, 1);   // no add terms
    bits.ubits(1, 1);   // multiply terms
    bits.ubits(10, 4);
    for (int channel = 0; channel < 3; ++channel)
        bits.sbits(256, 10);
    bits.sbits(qint32(std::lround(std::clamp(alpha, 0.0, 1.0) * 256)), 10);
    return bits.bytes();
}

QByteArray translation(QPoint at)
{
    BitWriter bits;
    bits.translation(at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
    return bits.bytes();
}

} // namespace

Frame& Frame::label(const QString& name)
{
    m_tags += tag(swf::TagCode::FrameLabel, cString(name));
    return *this;
}

Frame& Frame::action(const Actions& script)
{
    m_tags += tag(swf::TagCode::DoAction, script.bytes() + '\0');
    return *this;
}

Frame& Frame::place(int character, int depth, const QString& name, QPoint at)
{
    const char flags = char(kHasCharacter | kHasMatrix | (name.isEmpty() ? 0 : kHasName));
    QByteArray body = flags + u16(depth) + u16(character) + translation(at);
    if (!name.isEmpty())
        body += cString(name);
    m_tags += tag(swf::TagCode::PlaceObject2, body);
    return *this;
}

Frame& Frame::move(int depth, QPoint to)
{
    m_tags += tag(swf::TagCode::PlaceObject2, char(kMove | kHasMatrix) + u16(depth) + translation(to));
    return *this;
}

Frame& Frame::place(const Placement& p)
{
    const char flags = char((p.character ? kHasCharacter : kMove) | kHasMatrix | (p.alpha < 1 ? kHasColorTransform : 0)
                            | (p.ratio >= 0 ? kHasRatio : 0) | (p.clipDepth > 0 ? kHasClipDepth : 0));
    QByteArray body = flags + u16(p.depth);
    if (p.character)
        body += u16(p.character);
    body += matrix(p.transform);
    if (p.alpha < 1)
        body += alphaTransform(p.alpha);
    if (p.ratio >= 0)
        body += u16(p.ratio);
    if (p.clipDepth > 0)
        body += u16(p.clipDepth);
    m_tags += tag(swf::TagCode::PlaceObject2, body);
    return *this;
}

Frame& Frame::remove(int depth)
{
    m_tags += tag(swf::TagCode::RemoveObject2, u16(depth));
    return *this;
}

} // namespace swfwriter
