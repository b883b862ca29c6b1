/*
 * Checks one scene the way its loader reads it. Check loads the INI text, types each section,
 * works out the creation order, checks each object's keys in that order and then the objects that
 * are never created, and finally runs CheckCollected. The key tables call back through the
 * KeyExaminer overrides. Those callbacks rely on object_, key_ and place_, which CheckObject sets
 * before each CheckKey. Files and actions are only queued during the key pass; they are checked at
 * the end, once objects_ and prefixes_ hold the whole scene.
 */
#include "SceneChecker.h"

#include "AppError.h"
#include "ControlKeys.h"
#include "ControlPlacement.h"
#include "FormKeys.h"
#include "MenuBuilder.h"
#include "PropertySetter.h"
#include "ResourceLoader.h"
#include "ShortCut.h"
#include "TextUtils.h"

namespace player {

namespace {

// Compared against types already lowered by ReadSections.
const QString kForm = QStringLiteral("form");
const QString kMenu = QStringLiteral("pop_menu");

// Types the loader handles without a control of their own.
bool IsSceneType(const QString& type)
{
    // These types are checked for keys but have no control family.
    return type == kForm || type == QLatin1String("hot_key") || type == QLatin1String("none");
}

}  // namespace

SceneChecker::SceneChecker(CheckContext& context, FileChecker& files, const QString& scene, ActionChecker::Owner owner)
    : context_(context), files_(files), scene_(scene), owner_(std::move(owner))
{
}

void SceneChecker::Check()
{
    // Nothing filled here is cleared, so a second call would find every section already typed and
    // list none.
    ini_ = IniFile::FromBytes(GetData(scene_));
    context_.CountFileRead();
    const QStringList sections = ReadSections();
    // Objects left out of the order are still checked afterwards, but they never enter objects_ or
    // built_.
    const QStringList order = CreationOrder(sections);
    for (const QString& name : order)
        CheckObject(name);
    for (const QString& name : sections) {
        if (!order.contains(name))  // never created: only its keys can be checked
            CheckObject(name);
    }
    CheckCollected();
}

// The sections the loader lists, each name once, with their types.
QStringList SceneChecker::ReadSections()
{
    // When the name list overflows, every section from firstLost on is dropped and reported once,
    // at that section's line.
    const IniFile::SectionList listed = ini_.ListedSections();
    if (!listed.complete)
        context_.Report({scene_, ini_.SectionLine(listed.firstLost)}, "section-limit",
                        QString::fromUtf8("Имена объектов не помещаются в %1 байт: объект %2 и все следующие плеер не читает.")
                            .arg(IniFile::kNameListBytes).arg(listed.firstLost));
    for (const IniFile::Shadowed& section : ini_.ShadowedSections())
        context_.Report({scene_, section.line}, "duplicate-section",
                        QString::fromUtf8("Раздел [%1] уже был выше: плеер читает ключи только первого.").arg(section.name));
    QStringList sections;
    // A repeated section name, compared without regard to case, is skipped, so it is neither
    // counted nor typed twice.
    for (const QString& name : listed.whole) {
        if (types_.contains(name.toLower()))
            continue;
        const QString type = ini_.ReadString(name, QStringLiteral("type")).toLower();
        types_.insert(name.toLower(), type);
        sections.append(name);
        context_.CountObject(type);
        // Reported at the type key's line, or at the section's line when the type key is absent
        // and KeyLine gives 0.
        if (!IsSceneType(type) && !FamilyOfType(type)) {
            const int line = ini_.KeyLine(name, QStringLiteral("type"));
            context_.Report({scene_, line ? line : ini_.SectionLine(name)}, "unknown-type",
                            QString::fromUtf8("Объект %1 имеет неизвестный тип \"%2\".").arg(name, type));
        }
    }
    return sections;
}

// The objects in the order the loader creates them: the form, the menus, then the controls as
// its control pass places them. Reports a missing or second form and the objects left over.
QStringList SceneChecker::CreationOrder(const QStringList& sections)
{
    // A second form is reported but still appended, and formName ends as the last form seen. Menus
    // are kept apart from placement; every other section becomes a placement entry with its
    // master.
    QStringList order;
    QString formName;
    QList<PlacementEntry> entries;
    for (const QString& name : sections) {
        const QString type = TypeOf(name);
        if (type == kForm && !formName.isEmpty())
            context_.Report({scene_, ini_.SectionLine(name)}, "second-form",
                            QString::fromUtf8("Второй объект типа form (%1): плеер добавляет окну ещё одну страницу.").arg(name));
        if (type == kForm) {
            formName = name.toLower();
            order.append(name);
        } else if (type != kMenu) {
            entries.append({name, MasterOf(name)});
        }
    }
    // Without a form the order is empty. Check then still checks every section, and because
    // objects_ stays empty, every object name a key gives is reported missing.
    if (formName.isEmpty()) {
        context_.Report({scene_, 0}, "no-form", QString::fromUtf8("В сцене нет объекта типа form: плеер не строит окно."));
        return {};
    }
    // Menus are created right after the form and registered before any control.
    for (const QString& name : sections) {
        if (TypeOf(name) == kMenu) {
            order.append(name);
            objects_.insert(name.toLower(), Family::PopMenu);
        }
    }
    // Serves as both callbacks; the bool is ignored. An object is appended even with an unknown
    // family, but it is registered only when it has a family. The result tells placement whether
    // the object can hold others.
    const auto create = [this, &order](const PlacementEntry& entry, bool = false) {
        order.append(entry.name);
        const std::optional<Family> family = FamilyOfType(TypeOf(entry.name));
        if (family)
            objects_.insert(entry.name.toLower(), *family);
        return family && HoldsObjects(*family);
    };
    for (const PlacementEntry& entry : PlaceControls(entries, formName, create, create))
        ReportLeftOver(entry.name);
    return order;
}

QString SceneChecker::MasterOf(const QString& name) const
{
    return ini_.ReadString(name, QStringLiteral("master"));
}

// Why the control pass left the object over: its master is missing, holds no objects, is part of
// a cycle of masters, or is itself left over.
void SceneChecker::ReportLeftOver(const QString& name)
{
    // The causes are tried in order: a missing master, a master that cannot hold objects, a cycle,
    // and otherwise a master that is itself left over.
    const QString master = MasterOf(name);
    const int line = ini_.KeyLine(name, QStringLiteral("master"));
    const Place place{scene_, line ? line : ini_.SectionLine(name)};
    const QString masterType = TypeOf(master);
    const std::optional<Family> family = FamilyOfType(masterType);
    if (!types_.contains(master.toLower())) {
        context_.Report(place, "missing-master",
                        QString::fromUtf8("Объект %1: master «%2» в сцене не найден, объект не создаётся.").arg(name, master));
    } else if (!family || !HoldsObjects(*family)) {
        context_.Report(place, "master-not-container",
                        QString::fromUtf8("Объект %1: master %2 типа %3 не может содержать объекты, объект не создаётся.")
                            .arg(name, master, masterType));
    } else {
        // Follows masters until one is not a section or repeats. With A→B and B→A, the walk stops
        // back at A, which is a cycle. With A→B, B→C and C→B, it stops at B, so A is reported only
        // as left over.
        QSet<QString> chain{name.toLower()};
        QString next = master;
        while (types_.contains(next.toLower()) && !chain.contains(next.toLower())) {
            chain.insert(next.toLower());
            next = MasterOf(next);
        }
        if (next.compare(name, Qt::CaseInsensitive) == 0)
            context_.Report(place, "master-cycle",
                            QString::fromUtf8("Объект %1 входит в круг объектов, каждый из которых master другого: они не создаются.")
                                .arg(name));
        else
            context_.Report(place, "left-over",
                            QString::fromUtf8("Объект %1 не создаётся: не создаётся его master %2.").arg(name, master));
    }
}

void SceneChecker::CheckObject(const QString& name)
{
    // Objects of unknown type skip their keys, since their type was already reported. An object is
    // marked built before its own keys, so those keys can name it under WhenBuilt.
    object_ = name;
    const QString type = TypeOf(name);
    if (!IsSceneType(type) && !FamilyOfType(type))
        return;  // reported with its type
    if (objects_.contains(name.toLower()))
        built_.insert(name.toLower());
    if (type == QLatin1String("html"))
        prefixes_.insert(name.toLower(), ini_.ReadString(name, QStringLiteral("action")));
    // Duplicate keys are reported here, and the loop checks only the first of each name, compared
    // in lower case.
    for (const IniFile::Shadowed& key : ini_.ShadowedKeys(name))
        context_.Report({scene_, key.line}, "duplicate-key",
                        QString::fromUtf8("Ключ %1 объекта %2 уже был выше: плеер читает только первый.").arg(key.name, name));
    QSet<QString> seen;
    for (const QString& key : ini_.KeyNames(name)) {
        if (seen.contains(key.toLower()))
            continue;
        seen.insert(key.toLower());
        key_ = key;
        place_ = {scene_, ini_.KeyLine(name, key)};
        CheckKey(type, key.toLower());
    }
}

// Keys go where the loader and property assignment send them: the form's to the common keys and
// the form table, a menu's to the menu builder, a hot-key object's to the hot keys, a control's
// to the common keys (media players take none) and its type's table.
void SceneChecker::CheckKey(const QString& type, const QString& key)
{
    // The value is read with the key's spelling as written in the file.
    const QString value = ini_.ReadString(object_, key_);
    // On a hot-key object, every key except type is a hot key, master included.
    if (type == QLatin1String("hot_key")) {
        if (key != QLatin1String("type"))
            CheckHotKey(value);
        return;
    }
    // A none object's keys are ignored.
    if (key == QLatin1String("type") || key == QLatin1String("master") || type == QLatin1String("none"))
        return;
    // Menus and media players take no common keys, so theirs fall through to their own tables.
    if (PropertySetter::IsCommonKey(key) && type != kMenu && type != QLatin1String("media")) {
        PropertySetter::ExamineCommonKey(*this, type, key, value);
        return;
    }
    if (type == kForm && key == QLatin1String("color"))
        ColorValue()(*this, value);  // the page colour, read by the loader
    else if (type == kForm && FormKeys::Knows(key))
        FormKeys::Examine(*this, key, value);
    else if (type == kMenu && MenuBuilder::Knows(key))
        MenuBuilder::Examine(*this, key, value);
    else if (type != kForm && type != kMenu && ControlKeys::Knows(type, key))
        ControlKeys::Examine(*this, type, key, value);
    else
        ReportUnknownKey(type);
}

void SceneChecker::ReportUnknownKey(const QString& type)
{
    context_.Report(place_, "unknown-key",
                    QString::fromUtf8("Ключ %1 объекта %2 не читается для типа %3.").arg(key_, object_, type));
}

// A hot key: the key text, "*" and the action it runs.
void SceneChecker::CheckHotKey(const QString& value)
{
    // A short cut text of 0 means unreadable. The action is queued even then.
    QString action = value;
    const QString key = SplitHead(action, QStringLiteral("*"));
    if (ShortCut::FromText(key) == 0)
        context_.Report(place_, "bad-hot-key",
                        QString::fromUtf8("Горячая клавиша «%1» не читается: она не сработает.").arg(key));
    RunsAction(action, false);
}

void SceneChecker::Converts(const std::function<void()>& convert)
{
    // A conversion that throws AppError becomes a bad-value report at the current key.
    try {
        convert();
    } catch (const AppError& error) {
        context_.Report(place_, "bad-value",
                        QString::fromUtf8("Ключ %1 объекта %2: %3").arg(key_, object_, error.text()));
    }
}

// An empty name is allowed. An empty family list accepts any family. WhenBuilt accepts only
// objects created no later than the current one.
void SceneChecker::NamesObject(const QString& name, const QList<Family>& families, Lookup lookup)
{
    if (name.isEmpty())
        return;
    const QString lower = name.toLower();
    const QString named = QString::fromUtf8("Ключ %1 объекта %2 называет объект %3").arg(key_, object_, name);
    if (!objects_.contains(lower)) {
        const QString why = types_.contains(lower) ? QString::fromUtf8(", который плеер не создаёт.")
                                                   : QString::fromUtf8(", которого нет в сцене.");
        context_.Report(place_, "missing-object", named + why);
    } else if (!families.isEmpty() && !families.contains(objects_.value(lower))) {
        context_.Report(place_, "wrong-type",
                        named + QString::fromUtf8(" типа %1, а нужен %2.")
                                    .arg(FamilyTypeName(objects_.value(lower)), FamilyNames(families)));
    } else if (lookup == Lookup::WhenBuilt && !built_.contains(lower)) {
        context_.Report(place_, "missing-object",
                        named + QString::fromUtf8(", который создаётся позже: плеер его не находит."));
    }
}

// Queued with the current place and object, so the file is checked after every object is known.
void SceneChecker::NamesFile(const QString& name, FileUse use)
{
    fileUses_.push_back({name, use, place_, object_});
}

// Templates and plain actions are kept apart because templates may be filled from item files.
void SceneChecker::RunsAction(const QString& text, bool isTemplate)
{
    (isTemplate ? templates_ : actions_).push_back({text, place_, object_});
}

void SceneChecker::ReadsShortCut(const QString& text)
{
    // An empty text is allowed; only non-empty text that does not parse is reported.
    if (!text.isEmpty() && ShortCut::FromText(text) == 0)
        context_.Report(place_, "bad-hot-key",
                        QString::fromUtf8("Горячая клавиша «%1» не читается: она не сработает.").arg(text));
}

// Files and actions are checked once every object of the scene is known. A template is checked
// filled with each value its object's items give, at the item's line.
void SceneChecker::CheckCollected()
{
    // Each file gets the action prefix of its own object, which is empty unless that object is an
    // HTML view. Item values are grouped by the lower-cased object name.
    ActionChecker actions(context_, files_, objects_, prefixes_, owner_);
    QHash<QString, std::vector<FileChecker::ItemValue>> values;
    for (const PendingFile& file : fileUses_) {
        const FileChecker::PageLinks links{&actions, prefixes_.value(file.object.toLower())};
        for (FileChecker::ItemValue& value : files_.Check(file.name, file.use, file.place, links))
            values[file.object.toLower()].push_back(std::move(value));
    }
    // A template whose object gave no item values is checked as written. Otherwise it is checked
    // once per value, at that value's line.
    for (const Pending& templ : templates_) {
        const auto items = values.constFind(templ.object.toLower());
        if (items == values.constEnd()) {
            actions.Check(templ.text, templ.place);
            continue;
        }
        // For combo boxes the template is filled without appending.
        const bool append = TypeOf(templ.object) != QLatin1String("combo_box");
        for (const FileChecker::ItemValue& item : *items)
            actions.Check(FillTemplate(templ.text, item.value, append), item.place);
    }
    for (const Pending& action : actions_)
        actions.Check(action.text, action.place);
}

}  // namespace player
