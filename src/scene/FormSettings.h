#pragma once

#include <QString>

namespace player {

// What the form keys of a scene tell its interpreter rather than its window: the help topic, the
// registry key of the scene's values and whether the window keeps its position.
struct FormSettings {
    QString helpId;
    QString regKey;
    bool savePos = false;
};

}  // namespace player
