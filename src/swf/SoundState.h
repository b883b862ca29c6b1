#pragma once

#include "NativeState.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace swf {

// What a Sound object holds: the clip it controls and the sound attached to it or loaded into
// it. The mixer plays the sound; this keeps where its latest playback is.
class SoundState : public NativeState {
public:
    explicit SoundState(std::optional<QString> owner) : m_owner(std::move(owner)) {}

    // The target path of the clip whose sounds this object controls, looked up at each use;
    // none for the sounds of the whole movie.
    const std::optional<QString>& owner() const { return m_owner; }

    // The sound, by its length in milliseconds; none before one is attached or has loaded.
    std::optional<double> duration() const { return m_duration; }
    void setSound(double duration);
    double position() const { return m_position; }
    void setPosition(double position) { m_position = position; }

    // loadSound: the file is on its way; starts asked for meanwhile wait for it.
    void startLoading();
    bool isLoading() const { return m_loading; }
    // The loaded file's size in bytes, once it has arrived.
    std::optional<qsizetype> loadedBytes() const { return m_loadedBytes; }
    // The file arrived (its sound, or none when it holds no sound). Returns the starts that
    // waited for it, as offsets in milliseconds and loop counts.
    std::vector<std::pair<double, int>> finishLoading(qsizetype bytes, std::optional<double> duration);
    void deferStart(double offset, int loops) { m_deferredStarts.emplace_back(offset, loops); }

private:
    std::optional<QString> m_owner;
    std::optional<double> m_duration;
    double m_position = 0;
    bool m_loading = false;
    std::optional<qsizetype> m_loadedBytes;
    std::vector<std::pair<double, int>> m_deferredStarts;
};

} // namespace swf
