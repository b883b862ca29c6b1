#pragma once

#include <QStringList>

namespace player {

// The course tool's "search" command: the course's pages that hold some words, best first.
namespace SearchCommand {

// Runs "search COURSE_FOLDER WORDS…" (the arguments after the command name); returns 0 when
// pages were found, 1 when none were, 2 when the command line or the folder is wrong.
int Run(const QStringList& args);

}  // namespace SearchCommand

}  // namespace player
