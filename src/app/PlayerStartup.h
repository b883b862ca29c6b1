#pragma once

#include <QStringList>

namespace player {

// The program's command line and start-up:
//   course-player [COURSE_FOLDER] [--dump] [--screenshot FILE] [--action TEXT]...
//                 [--print-to FILE.pdf] [--grab-windows DIR]
// Returns the process exit status.
int RunPlayer(const QStringList& arguments);

}  // namespace player
