#include "Frame.h"

#include "Actions.h"
#include "BitWriter.h"
#include "TagEncoding.h"

namespace swfwriter {

namespace {

enum PlaceFlag : char {
    kMove = 0x01,
    kHasCharacter = 0x02,
    kHasMatrix = 0x04,
    kHasName = 0x20,
};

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

Frame& Frame::remove(int depth)
{
    m_tags += tag(swf::TagCode::RemoveObject2, u16(depth));
    return *this;
}

} // namespace swfwriter
