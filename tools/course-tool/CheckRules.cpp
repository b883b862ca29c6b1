/*
 * Holds the course checker's rule table: each rule id with its severity and a UTF-8 explanation.
 * The table is built on the first call and shared after that. RuleSeverity looks an id up in it
 * and falls back to an error.
 */
#include "CheckRules.h"

namespace player {

namespace {

using Severity = Diagnostic::Severity;

}  // namespace

const std::vector<CheckRule>& CheckRules()
{
    // A function-local static, so the table is built once, on first use. Its order is the order
    // "--rules" prints. Each id must match, byte for byte, the string passed to
    // CheckContext::Report, or the finding silently takes the fallback severity instead.
    static const std::vector<CheckRule> rules = {
        {"missing-scene", Severity::Error, "файл сцены не найден ни в папке курса, ни в архиве"},
        {"no-form", Severity::Error, "в сцене нет объекта типа form: плеер не строит окно"},
        {"second-form", Severity::Error, "второй объект типа form: плеер добавляет ещё одну страницу"},
        {"section-limit", Severity::Error, "имена разделов не помещаются в 16384 байта: дальние объекты не читаются"},
        {"duplicate-section", Severity::Warning, "раздел с тем же именем уже был: читается только первый"},
        {"duplicate-key", Severity::Warning, "ключ с тем же именем уже был в разделе: читается только первый"},
        {"unknown-type", Severity::Error, "неизвестный тип объекта: объект не создаётся"},
        {"unknown-key", Severity::Warning, "ключ, который объект этого типа не читает"},
        {"bad-value", Severity::Error, "значение не преобразуется: плеер прерывает загрузку сцены"},
        {"missing-master", Severity::Error, "master называет объект, которого нет: объект не создаётся"},
        {"master-not-container", Severity::Error, "master не может содержать объекты: объект не создаётся"},
        {"master-cycle", Severity::Error, "объекты являются master друг для друга по кругу: они не создаются"},
        {"left-over", Severity::Error, "объект не создаётся, потому что не создаётся его master"},
        {"missing-object", Severity::Error, "ключ или команда называет объект, которого нет (или он создаётся позже)"},
        {"wrong-type", Severity::Error, "ключ или команда называет объект не того типа"},
        {"missing-file", Severity::Error, "файл не найден так, как его ищет плеер (папка курса, затем архив)"},
        {"unused-file", Severity::Info, "файл курса или архива, на который ничто не ссылается"},
        {"unknown-command", Severity::Error, "команда, которую не выполняет ни сцена, ни её владелец"},
        {"latin-collapse", Severity::Error, "tree_collapse написано латинской c: команда называется tree_сollapse с русской с"},
        {"bad-number", Severity::Error, "числовой аргумент команды не является числом"},
        {"bad-hot-key", Severity::Error, "горячая клавиша, которую плеер не может прочитать: она не сработает"},
        {"bad-movie", Severity::Error, "фильм Flash не читается"},
    };
    return rules;
}

// A linear scan of the table: "unused-file" gives Info, while a misspelt id such as "unused-files"
// matches nothing and gives Error.
Diagnostic::Severity RuleSeverity(const QString& id)
{
    for (const CheckRule& rule : CheckRules()) {
        if (id == QLatin1String(rule.id))
            return rule.severity;
    }
    return Severity::Error;
}

}  // namespace player
