#include "Timeline.h"

#include "TagEncoding.h"

namespace swfwriter {

namespace {

constexpr int kEnd = 0;
constexpr int kShowFrame = 1;

} // namespace

Frame& Timeline::frame()
{
    return m_frames.emplace_back();
}

QByteArray Timeline::tags() const
{
    QByteArray out;
    for (const Frame& frame : m_frames)
        out += frame.tags() + tag(kShowFrame, {});
    return out + tag(kEnd, {});
}

} // namespace swfwriter
