#include "Timeline.h"

#include "TagEncoding.h"

namespace swfwriter {

Frame& Timeline::frame()
{
    return m_frames.emplace_back();
}

QByteArray Timeline::tags() const
{
    QByteArray out;
    for (const Frame& frame : m_frames)
        out += frame.tags() + tag(swf::TagCode::ShowFrame, {});
    return out + tag(swf::TagCode::End, {});
}

} // namespace swfwriter
