#pragma once

#include "PlaceObject.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace swf {

struct RemoveObject {
    int depth = 0;
};

using DisplayCommand = std::variant<PlaceObject, RemoveObject>;

// What happens on one frame: display list changes and frame actions in stream order, and init actions.
struct Frame {
    std::vector<DisplayCommand> commands;
    std::vector<std::pair<int, QByteArray>> initActions;   // sprite id, bytecode
    std::vector<QByteArray> actions;
    std::vector<std::size_t> actionOffsets;   // commands that come before each action
};

// The frames of the main movie or of one sprite, with their labels.
class Timeline {
public:
    explicit Timeline(int declaredFrames);

    int frameCount() const { return static_cast<int>(m_frames.size()); }
    // Frames ended by a ShowFrame; a goto past them stops at the last one.
    int loadedFrames() const { return std::max(1, std::min(m_shown, frameCount())); }
    const Frame& frame(int number) const;   // 1-based
    std::optional<int> frameOfLabel(const QString& label) const;   // labels ignore the case of A-Z
    // A stream without its End tag never finishes loading, so playing stops at its last frame.
    bool complete() const { return m_complete; }

    // Building, in stream order.
    Frame& building();
    void addLabel(const QString& label);
    void showFrame();
    void finish(bool complete);

private:
    std::vector<Frame> m_frames;
    std::vector<std::pair<QString, int>> m_labels;
    int m_declaredFrames;
    int m_shown = 0;
    bool m_complete = false;
};

} // namespace swf
