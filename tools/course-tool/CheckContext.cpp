/*
 * Gathers the findings, summary counts, used files and scene queue of one check run. Scenes are
 * deduplicated case-insensitively and handed out in queue order, so a scene queued while another
 * is being checked is visited later in the same loop.
 */
#include "CheckContext.h"

#include "CheckRules.h"
#include "PathUtils.h"

#include <tuple>

namespace player {

void CheckContext::Report(const Place& place, const char* rule, const QString& message)
{
    // The severity comes from the rule table; an id not in the table is reported as an error.
    Report(place, rule, RuleSeverity(QLatin1String(rule)), message);
}

void CheckContext::Report(const Place& place, const char* rule, Diagnostic::Severity severity, const QString& message)
{
    diagnostics_.push_back({place.file, place.line, severity, QLatin1String(rule), message});
}

bool CheckContext::MarkUsed(const QString& name)
{
    // Names are compared through CourseFile and in lower case, so different spellings of one file
    // count once.
    const QString key = CourseFile(name).toLower();
    if (used_.contains(key))
        return false;
    used_.insert(key);
    return true;
}

void CheckContext::QueueScene(const QString& name, const Place& namedAt)
{
    // Only the first spelling of a scene is queued and kept.
    if (queued_.contains(name.toLower()))
        return;
    queued_.insert(name.toLower());
    scenes_.emplace_back(name, namedAt);
}

bool CheckContext::NextScene(QString& name, Place& namedAt)
{
    // scenes_ never shrinks; only the index moves, so QueueScene can add scenes while NextScene is
    // being looped over.
    if (nextScene_ == scenes_.size())
        return false;
    std::tie(name, namedAt) = scenes_[nextScene_++];
    return true;
}

QString CheckContext::CourseFile(const QString& name)
{
    QString relative = RelativeToProgramFolder(ProgramPath(name));
    return relative.replace(u'\\', u'/');
}

}  // namespace player
