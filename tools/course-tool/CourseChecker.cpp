#include "CourseChecker.h"

#include "AppError.h"
#include "ContentControlKeys.h"
#include "Family.h"
#include "FormKeys.h"
#include "IniFile.h"
#include "ResourceLoader.h"
#include "SimpleControlKeys.h"
#include "SkCommand.h"

namespace player {

namespace {

// The scenes the main window builds when the course starts.
const char* const kStartScenes[] = {"struct_main.txt", "struct_show.txt"};

// Keys the scene loader reads of every object, and those it reads of every control before the
// type's own table (the common keys of property assignment).
bool IsSharedKey(const QString& key)
{
    static const QSet<QString> keys = {"type", "master", "top", "left", "width", "height",
                                       "enabled", "cursor", "visible", "align"};
    return keys.contains(key);
}

// Types the loader builds without a control of their own.
bool IsSceneType(const QString& type)
{
    return type == QLatin1String("form") || type == QLatin1String("hot_key") || type == QLatin1String("none");
}

const KeyTable* TableOf(const QString& type)
{
    for (const KeyTables* tables : {&SimpleControlKeyTables(), &ContentControlKeyTables()}) {
        const auto found = tables->find(type);
        if (found != tables->end())
            return &found->second;
    }
    return nullptr;
}

// Whether an object of the type reads the key. Hot keys take any name; the keys of menus are
// read by the menu builder, which has no table, so they are taken as known.
bool IsKnownKey(const QString& type, const QString& key)
{
    if (IsSharedKey(key) || type == QLatin1String("hot_key") || type == QLatin1String("pop_menu")
        || type == QLatin1String("none"))
        return true;
    if (type == QLatin1String("form"))
        return key == QLatin1String("color") || FormKeys::Knows(key);
    const KeyTable* table = TableOf(type);
    return table && table->count(key) > 0;
}

// The action strings of a value: a menu's item actions are separated by ";".
QStringList ActionStrings(const QString& type, const QString& key, const QString& value)
{
    const bool itemActions = type == QLatin1String("pop_menu")
                             && (key == QLatin1String("action") || key == QLatin1String("last_action"));
    return itemActions ? value.split(u';') : QStringList{value};
}

}  // namespace

std::vector<Diagnostic> CourseChecker::Check()
{
    for (const char* scene : kStartScenes)
        CheckScene(QString::fromLatin1(scene), {QString::fromLatin1(scene), 0});
    return std::move(diagnostics_);
}

void CourseChecker::CheckScene(const QString& scene, const Place& namedAt)
{
    if (visited_.contains(scene.toLower()))
        return;
    visited_.insert(scene.toLower());
    if (!ResourceExists(scene)) {
        Report(namedAt, Diagnostic::Severity::Error, "missing-scene",
               QString::fromUtf8("Файл сцены %1 не найден ни в папке курса, ни в архиве.").arg(scene));
        return;
    }
    const IniFile ini = IniFile::FromBytes(GetData(scene));
    QSet<QString> seen;  // of two sections with one name the player reads the first
    for (const QString& object : ini.ListedSections().whole) {
        if (seen.contains(object.toLower()))
            continue;
        seen.insert(object.toLower());
        CheckObject(ini, scene, object);
    }
}

void CourseChecker::CheckObject(const IniFile& ini, const QString& scene, const QString& object)
{
    const QString type = ini.ReadString(object, "type").toLower();
    if (!IsSceneType(type) && !FamilyOfType(type)) {
        const int line = ini.KeyLine(object, "type");
        Report({scene, line ? line : ini.SectionLine(object)}, Diagnostic::Severity::Error, "unknown-type",
               QString::fromUtf8("Объект %1 имеет неизвестный тип \"%2\".").arg(object, type));
    } else {
        CheckKeys(ini, scene, object, type);
    }
    FollowScenes(ini, scene, object, type);
}

void CourseChecker::CheckKeys(const IniFile& ini, const QString& scene, const QString& object, const QString& type)
{
    for (const QString& key : ini.KeyNames(object)) {
        if (!IsKnownKey(type, key.toLower()))
            Report({scene, ini.KeyLine(object, key)}, Diagnostic::Severity::Warning, "unknown-key",
                   QString::fromUtf8("Ключ %1 объекта %2 не читается для типа %3.").arg(key, object, type));
    }
}

// Every "form_show" command in the object's values names a scene the course can open.
void CourseChecker::FollowScenes(const IniFile& ini, const QString& scene, const QString& object, const QString& type)
{
    for (const QString& key : ini.KeyNames(object)) {
        for (const QString& text : ActionStrings(type, key.toLower(), ini.ReadString(object, key)))
            FollowScenes(text, {scene, ini.KeyLine(object, key)});
    }
}

void CourseChecker::FollowScenes(const QString& actionText, const Place& place)
{
    try {
        const TSkCommand action(actionText);
        for (const RCommand& command : action.Commands()) {
            if (command.Name == QLatin1String("form_show") && !command.Args.isEmpty())
                CheckScene(command.Args.first(), place);
        }
    } catch (const AppError&) {
        // A value of more commands than an action may hold is no action string.
    }
}

void CourseChecker::Report(const Place& place, Diagnostic::Severity severity, const QString& rule,
                           const QString& message)
{
    diagnostics_.push_back({place.file, place.line, severity, rule, message});
}

}  // namespace player
