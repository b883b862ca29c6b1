#pragma once

#include "Frame.h"

#include <QByteArray>
#include <deque>

namespace swfwriter {

// The frames of a movie or of a sprite, in order.
class Timeline {
public:
    // Adds a frame after the last one; the reference stays valid while the timeline lives.
    Frame& frame();
    int frameCount() const { return static_cast<int>(m_frames.size()); }
    // Every frame's tags closed by ShowFrame, then the End tag.
    QByteArray tags() const;

private:
    std::deque<Frame> m_frames;
};

} // namespace swfwriter
