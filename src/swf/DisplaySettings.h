#pragma once

#include <optional>

namespace swf {

// Settings of the whole player that scripts set through any clip: the rendering quality
// (_quality, _highquality), the sound buffer (_soundbuftime) and whether focused objects get a
// yellow rectangle (_focusrect).
struct DisplaySettings {
    enum class Quality { Low, Medium, High, Best };
    Quality quality = Quality::High;
    int soundBufferSeconds = 5;
    bool focusRect = true;
};

} // namespace swf
