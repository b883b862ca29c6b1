/*
 * Checks the action strings written in course scenes. Each action is parsed into commands, and
 * each command is looked up in the catalogue. Its first two arguments are then checked by kind:
 * object names against the scene's object table, numbers by conversion, files through the
 * `FileChecker` with a prefix chosen by the first argument, and scenes by queuing them on the
 * context. Problems are reported to the `CheckContext` with a code and a message at the given
 * place. A parse failure, a bad number, or an unknown command the owner takes over ends checking
 * of the rest of that action.
 */
#include "ActionChecker.h"

#include "ActionCatalogue.h"
#include "AppError.h"
#include "CommandCall.h"
#include "FileChecker.h"
#include "NumberText.h"
#include "SkCommand.h"
#include "TextUtils.h"

namespace player {

namespace {

// The catalogue's command spelled with a Latin "c" where scenes must write the Cyrillic "с".
const QString kLatinCollapse = QStringLiteral("tree_collapse");

// An "open_file(...)" argument is the file the user picks: there is nothing to check.
struct ReadArg {
    QString value;
    bool chosen = false;
};

// The callback sets `chosen` and makes the value empty, so `Check` skips both checks for that
// argument.
ReadArg ArgAt(const RCommand& command, int index)
{
    ReadArg arg;
    arg.value = GetArg(command.Args, index, [&arg](const QString&) {
        arg.chosen = true;
        return QString();
    });
    return arg;
}

}  // namespace

// An empty list means any type is accepted. Two families give their type names joined by " или ",
// for example "A или B".
QString FamilyNames(const QList<Family>& families)
{
    if (families.isEmpty())
        return QString::fromUtf8("любой");
    QStringList names;
    for (const Family family : families)
        names.append(FamilyTypeName(family));
    return names.join(QString::fromUtf8(" или "));
}

ActionChecker::ActionChecker(CheckContext& context, FileChecker& files, const QHash<QString, Family>& objects,
                             const QHash<QString, QString>& prefixes, Owner owner)
    : context_(context), files_(files), objects_(objects), prefixes_(prefixes), owner_(std::move(owner))
{
}

void ActionChecker::Check(const QString& action, const Place& place)
{
    if (action.isEmpty())
        return;
    // The action is counted before parsing, so actions that fail to parse are counted too.
    context_.CountAction();
    std::optional<TSkCommand> parsed;
    try {
        parsed.emplace(action);
    } catch (const AppError& error) {
        context_.Report(place, "bad-value", error.text());
        return;
    }
    for (const RCommand& command : parsed->Commands()) {
        const Command* known = ActionCatalogue::Find(command.Name);
        if (!known) {
            if (command.Name == QLatin1String("nil"))
                continue;
            if (Unknown(command, place))
                return;
            continue;
        }
        const ReadArg arg0 = ArgAt(command, 0);
        const ReadArg arg1 = ArgAt(command, 1);
        // The first argument has no target. The second gets the first's value, which selects the
        // file prefix.
        if (!arg0.chosen && !CheckArg(command, known->arg0, arg0.value, QString(), place))
            return;
        if (!arg1.chosen && !CheckArg(command, known->arg1, arg1.value, arg0.value, place))
            return;
    }
}

// A command the catalogue does not know: the owner's, a mistake, or the Latin spelling of
// "tree_сollapse". True when the rest of the action goes to the owner.
bool ActionChecker::Unknown(const RCommand& command, const Place& place)
{
    // An owner command is not reported, and the caller stops, leaving the rest of the action to
    // the owner.
    if (owner_.commands.contains(command.Name))
        return true;
    if (command.Name == kLatinCollapse) {
        context_.Report(place, "latin-collapse",
                        QString::fromUtf8("Команда tree_collapse написана латинской «c»: плеер знает только tree_сollapse "
                                          "с русской «с»."));
    } else {
        context_.Report(place, "unknown-command",
                        QString::fromUtf8("Команда %1 неизвестна: ни сцена, ни её владелец её не выполняют.").arg(command.Name));
    }
    // After a report, `handsOver` decides whether checking stops there or goes on with the next
    // command.
    return owner_.handsOver;
}

// `target` is the command's first argument, which a page or scene argument may depend on.
bool ActionChecker::CheckArg(const RCommand& command, const CommandArg& arg, const QString& value, const QString& target,
                             const Place& place)
{
    // An empty object name or number is looked up or converted like any other.
    const bool mayBeEmpty = arg.optional || (arg.kind != CommandArg::Kind::Object && arg.kind != CommandArg::Kind::Number);
    // Text, File and Scene arguments, and optional ones, may be empty.
    if (value.isEmpty() && mayBeEmpty)
        return true;
    switch (arg.kind) {
    case CommandArg::Kind::Text:
        break;
    case CommandArg::Kind::Object:
        CheckObject(command, arg, value, place);
        break;
    case CommandArg::Kind::Number:
        // `CheckArg` returns false only here, so a bad number ends checking of the whole action.
        return !ReportsNumber(command, value, place);
    case CommandArg::Kind::File:
        // A target with no entry gets an empty prefix from `QHash::value`.
        files_.Check(value, arg.use, place, {this, prefixes_.value(target.toLower())});
        break;
    case CommandArg::Kind::Scene:
        // The scene is only queued here and is checked later by the context.
        context_.QueueScene(value, place);
        break;
    }
    return true;
}

// Returns true when it has reported the value, so the caller inverts the result.
bool ActionChecker::ReportsNumber(const RCommand& command, const QString& value, const Place& place)
{
    try {
        StrToInt(value);
        return false;
    } catch (const AppError& error) {
        context_.Report(place, "bad-number",
                        QString::fromUtf8("Команда %1: аргумент не является числом: %2").arg(command.Name, error.text()));
        return true;
    }
}

void ActionChecker::CheckObject(const RCommand& command, const CommandArg& arg, const QString& name, const Place& place)
{
    // Names are lowercased before lookup, so they match only if `objects_` is keyed in lower case.
    const auto found = objects_.constFind(name.toLower());
    if (found == objects_.constEnd()) {
        context_.Report(place, "missing-object",
                        QString::fromUtf8("Команда %1: объект «%2» в сцене не найден.").arg(command.Name, name));
    } else if (!arg.families.isEmpty() && !arg.families.contains(*found)) {
        context_.Report(place, "wrong-type",
                        QString::fromUtf8("Команда %1: объект %2 имеет тип %3, а нужен %4.")
                            .arg(command.Name, name, FamilyTypeName(*found), FamilyNames(arg.families)));
    }
}

}  // namespace player
