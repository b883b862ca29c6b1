#pragma once

#include "CheckContext.h"
#include "Diagnostic.h"

#include <vector>

namespace player {

class FileChecker;

// Reads a whole course as the player would: the scenes of the main window, the print preview
// and the about box, every scene a "form_show" command opens, every file their keys, items,
// pages and actions name, the lesson list and the lesson movies; and lists every mistake found,
// and the files nothing refers to.
class CourseChecker {
public:
    struct Result {
        std::vector<Diagnostic> diagnostics;
        CheckContext::Summary summary;
    };

    // Checks the course of the program folder (SetProgramFolder).
    Result Check();

private:
    static void CheckScene(CheckContext& context, FileChecker& files, const QString& scene, const Place& namedAt);
    static void CheckLessons(CheckContext& context, FileChecker& files);
};

}  // namespace player
