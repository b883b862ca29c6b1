#pragma once

#include "Diagnostic.h"

#include <QSet>
#include <QString>
#include <map>
#include <utility>
#include <vector>

namespace player {

// Where a finding is: a course file, named relative to the course folder, and a line from 1
// (0 when the finding has no line).
struct Place {
    QString file;
    int line = 0;
};

// What one run of the course checker gathers: the findings, the figures of the summary and the
// course files something refers to.
class CheckContext {
public:
    struct Summary {
        int filesRead = 0;
        int actionsChecked = 0;
        std::map<QString, int> objectsByType;
    };

    // A finding of the rule, with the rule's own severity or the one given.
    void Report(const Place& place, const char* rule, const QString& message);
    void Report(const Place& place, const char* rule, Diagnostic::Severity severity, const QString& message);

    void CountFileRead() { ++summary_.filesRead; }
    void CountAction() { ++summary_.actionsChecked; }
    void CountObject(const QString& type) { ++summary_.objectsByType[type]; }

    // Marks a file the course refers to, by the name the player is given; true the first time.
    bool MarkUsed(const QString& name);
    bool IsUsed(const QString& courseFile) const { return used_.contains(courseFile.toLower()); }

    // A scene the course can open, named at `place`; each scene is queued once.
    void QueueScene(const QString& name, const Place& namedAt);
    // The next queued scene and where it was named; false when none is left.
    bool NextScene(QString& name, Place& namedAt);

    // The name of a file as findings give it: relative to the course folder, "/" between folders.
    static QString CourseFile(const QString& name);

    std::vector<Diagnostic> TakeDiagnostics() { return std::move(diagnostics_); }
    const Summary& GetSummary() const { return summary_; }

private:
    std::vector<Diagnostic> diagnostics_;
    Summary summary_;
    QSet<QString> used_;  // CourseFile names, lower case
    QSet<QString> queued_;  // scene names, lower case
    std::vector<std::pair<QString, Place>> scenes_;  // queued and not yet taken, in order
    size_t nextScene_ = 0;
};

}  // namespace player
