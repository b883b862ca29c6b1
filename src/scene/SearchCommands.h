#pragma once

#include "CommandCall.h"

#include <QStringList>
#include <functional>

namespace player {

class TSkForm;

// The course search window lives above the scenes; start-up sets how it opens, from the window
// the user asked in and with the text to search for. Until then "course_search" does nothing.
using CourseSearchOpener = std::function<void(TSkForm* window, const QString& text)>;
CourseSearchOpener& CourseSearching();

// The catalogue's command that opens the course search: "course_search" (text).
CommandTable SearchCommands();

// A page the course search found, and where the course shows it.
struct FoundPage {
    QString name;
    QString scene;  // struct file
    QString view;   // HTML view of that scene
};

// Shows the page in its scene's view, through "html_load" (so a linked tree follows), with the
// words found highlighted: in `window` when it shows that scene, else in a window of that scene
// opened modally over `window`.
void ShowFoundPage(TSkForm* window, const FoundPage& page, const QStringList& queryWords);

}  // namespace player
