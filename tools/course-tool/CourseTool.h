#pragma once

#include <QStringList>

namespace player {

// The command line of the course tool: pack, list, get, check and the movie commands.
namespace CourseTool {

// Runs the command in `arguments` (the program name first); returns the exit status.
int Run(const QStringList& arguments);

}  // namespace CourseTool

}  // namespace player
