#pragma once

#include <QStringList>
#include <optional>

namespace player {

// The program's command line:
//   course-player [COURSE_FOLDER] [--dump] [--screenshot FILE] [--action TEXT]...
//                 [--print-to FILE.pdf] [--grab-windows DIR] [--help] [--version]
// Read before the application object exists, so that --help, --version and mistakes are
// answered on a terminal without a display.
struct PlayerOptions {
    QString courseFolder;
    bool dump = false;
    QString screenshot;
    QStringList actions;
    QString printTo;
    QString grabFolder;
    // Set when the command line is answered without starting: 0 after --help or --version,
    // 2 after a mistake (the usage is printed).
    std::optional<int> exitStatus;

    bool Batch() const { return dump || !screenshot.isEmpty(); }

    static PlayerOptions Parse(const QStringList& arguments);
};

}  // namespace player
