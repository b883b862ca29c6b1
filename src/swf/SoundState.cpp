/*
 * Resets a Sound's playback state when a sound is attached, a load begins or a load ends.
 * finishLoading hands back the waiting starts and empties the list, so each plays only once.
 */
#include "SoundState.h"

namespace swf {

void SoundState::setSound(double duration)
{
    m_duration = duration;
    m_position = 0;
    m_loading = false;
    m_loadedBytes.reset();
    m_deferredStarts.clear();
}

void SoundState::startLoading()
{
    m_duration.reset();
    m_position = 0;
    m_loading = true;
    m_loadedBytes = 0;
    m_deferredStarts.clear();
}

std::vector<std::pair<double, int>> SoundState::finishLoading(qsizetype bytes, std::optional<double> duration)
{
    m_duration = duration;
    m_loading = false;
    m_loadedBytes = bytes;
    return std::exchange(m_deferredStarts, {});
}

} // namespace swf
