/*
 * Runs each started sound as a clock: play adds a channel with its start position clamped to the
 * sound, and advance moves every channel on, writes its position into the Sound object's state and
 * drops those that have played out. onSoundComplete is called only after the channel list has been
 * updated, so a handler that calls play or stop does not change the list while it is being erased
 * from.
 */
#include "SoundMixer.h"

#include "Avm.h"
#include "SoundState.h"

#include <algorithm>

namespace swf {

namespace {

SoundState* stateOf(Object* sound)
{
    return dynamic_cast<SoundState*>(sound->nativeState());
}

} // namespace

void SoundMixer::play(Object* sound, double length, double offset, int loops)
{
    // With every channel in use the start is dropped without notice.
    if (m_channels.size() >= kMaxChannels)
        return;
    // An offset of 5000 on a 3000 ms sound starts at 3000, and the channel ends on its next
    // advance.
    const double position = std::clamp(offset, 0.0, length);
    m_channels.push_back({sound, length, position, std::max(loops, 1)});
    if (SoundState* state = stateOf(sound))
        state->setPosition(position);
}

void SoundMixer::stop(Object* sound)
{
    std::erase_if(m_channels, [sound](const Channel& channel) { return channel.sound == sound; });
}

bool SoundMixer::advance(Channel& channel, double milliseconds)
{
    channel.position += milliseconds;
    // With a length of 1000 and two loops, a position of 900 moved on by 250 becomes 1150, leaving
    // one loop at position 150. A length of zero ends the channel at once, so this loop cannot
    // spin forever.
    while (channel.position >= channel.length) {
        if (--channel.loopsLeft <= 0 || channel.length <= 0) {
            channel.position = channel.length;
            return true;
        }
        channel.position -= channel.length;
    }
    return false;
}

void SoundMixer::advance(Avm& avm, double milliseconds)
{
    std::vector<Object*> finished;
    std::erase_if(m_channels, [&](Channel& channel) {
        const bool done = advance(channel, milliseconds);
        if (SoundState* state = stateOf(channel.sound))
            state->setPosition(channel.position);
        if (done)
            finished.push_back(channel.sound);
        return done;
    });
    for (Object* sound : finished) {
        avm.reportingErrors([&] {
            avm.call(avm.getMember(Value(sound), QStringLiteral("onSoundComplete")), Value(sound), {});
        });
    }
}

void SoundMixer::appendReferences(std::vector<Object*>& found) const
{
    for (const Channel& channel : m_channels)
        found.push_back(channel.sound);
}

} // namespace swf
