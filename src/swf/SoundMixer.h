#pragma once

#include "SoundTransform.h"

#include <vector>

namespace swf {

class Avm;
class Object;

// The sounds scripts play (Sound.start), each start a channel of its own. No sound is heard:
// a channel is a clock that advances with the movie, one frame's duration a tick, which is all
// scripts can observe of playback; a sound that plays out tells its object (onSoundComplete).
// The mixer also holds the transform of the movie's own sound (a Sound made for no clip).
class SoundMixer {
public:
    // Channels playing at once; a start past this is not heard.
    static constexpr std::size_t kMaxChannels = 1024;

    // Plays the sound of a Sound object from the offset (milliseconds), as many times as the
    // loops ask (at least once).
    void play(Object* sound, double length, double offset, int loops);
    void stop(Object* sound);
    void advance(Avm& avm, double milliseconds);
    SoundTransform& movieTransform() { return m_movieTransform; }
    void appendReferences(std::vector<Object*>& found) const;

private:
    struct Channel {
        Object* sound = nullptr;
        double length = 0;
        double position = 0;
        int loopsLeft = 1;
    };
    // Moves a channel on; true when it has played out.
    static bool advance(Channel& channel, double milliseconds);

    std::vector<Channel> m_channels;
    SoundTransform m_movieTransform;
};

} // namespace swf
