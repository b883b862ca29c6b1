#pragma once

#include "Diagnostic.h"

#include <vector>

namespace player {

// One rule of the course checker: its English id, how bad a finding of it is, and a line that
// explains it (for "check --rules").
struct CheckRule {
    const char* id;
    Diagnostic::Severity severity;
    const char* explanation;  // UTF-8
};

// Every rule, in the order "--rules" lists them.
const std::vector<CheckRule>& CheckRules();

// The severity of the rule with that id; an error for an id not in the table.
Diagnostic::Severity RuleSeverity(const QString& id);

}  // namespace player
