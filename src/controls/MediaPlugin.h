#pragma once

#include "MediaBackend.h"

namespace player {

// Loads the media plug-in once, the first time a medium is played. It lives in
// "../lib/course-player" from the program's folder: the installed layout, and the build tree's
// for the player, the tests and the benchmarks alike.
class MediaPlugin {
public:
    // A new backend, or null with the reason in `error` when the plug-in cannot be loaded.
    static std::unique_ptr<MediaBackend> Create(QWidget* display, MediaBackend::Events events, QString& error);
    static QString Path();
};

}  // namespace player
