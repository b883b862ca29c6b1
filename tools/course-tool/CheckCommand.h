#pragma once

#include <QStringList>

namespace player {

// The course tool's "check" command: lists the mistakes of a course's scenes.
namespace CheckCommand {

// Runs "check COURSE_FOLDER [--format text|json]" (the arguments after the command name);
// returns 0 without errors, 1 with errors, 2 when the command line or the folder is wrong.
int Run(const QStringList& args);

}  // namespace CheckCommand

}  // namespace player
