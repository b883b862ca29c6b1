#pragma once

#include "Diagnostic.h"

#include <QSet>
#include <QString>
#include <vector>

namespace player {

class IniFile;

// Reads the scenes of a course as the player does, from the start scenes on through every scene
// a "form_show" command opens, and collects every mistake it finds in them.
class CourseChecker {
public:
    // Checks the course of the program folder (SetProgramFolder).
    std::vector<Diagnostic> Check();

private:
    struct Place {
        QString file;
        int line = 0;
    };

    void CheckScene(const QString& scene, const Place& namedAt);
    void CheckObject(const IniFile& ini, const QString& scene, const QString& object);
    void CheckKeys(const IniFile& ini, const QString& scene, const QString& object, const QString& type);
    void FollowScenes(const IniFile& ini, const QString& scene, const QString& object, const QString& type);
    void FollowScenes(const QString& actionText, const Place& place);
    void Report(const Place& place, Diagnostic::Severity severity, const QString& rule, const QString& message);

    QSet<QString> visited_;  // scene names, lower case
    std::vector<Diagnostic> diagnostics_;
};

}  // namespace player
