#pragma once

#include <QString>

namespace player {

// One finding of the course checker: where it is, how bad it is, which rule found it.
struct Diagnostic {
    enum class Severity { Error, Warning, Info };

    QString file;  // as the course names it
    int line = 0;  // from 1; 0 when the finding has no line
    Severity severity = Severity::Error;
    QString rule;     // the English rule id, such as "unknown-type"
    QString message;  // one line in Russian

    // "error", "warning" or "info".
    static const char* SeverityName(Severity severity)
    {
        static constexpr const char* names[] = {"error", "warning", "info"};
        return names[int(severity)];
    }
};

}  // namespace player
