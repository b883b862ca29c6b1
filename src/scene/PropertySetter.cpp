/*
 * Applies the keys of one struct-file section to an object it was created for, and checks common
 * key values without applying them. SetProperty first runs the placement and state keys on any
 * widget through ApplyCommonKeys. It then hands every key of the section to FormKeys for a form,
 * or to ControlKeys for any other known type. The anchors a control had before are cleared while
 * the common keys set its geometry, and they are put back if the type keys set none. CommonKeys is
 * the shared table that both IsCommonKey and ExamineCommonKey read.
 */
#include "PropertySetter.h"

#include "ControlKeys.h"
#include "ControlGeometry.h"
#include "ParentPanel.h"
#include "CursorTable.h"
#include "DragHook.h"
#include "Family.h"
#include "FormKeys.h"
#include "IniFile.h"
#include "KeyExaminer.h"
#include "NumberText.h"
#include "SceneContext.h"
#include "SkForm.h"
#include "Ui.h"
#include "ValueParsers.h"

#include <array>
#include <map>
#include <utility>

namespace player {

namespace {

// Cursor names of the host library and their numbers.
constexpr std::array<std::pair<const char*, int>, 22> kCursorNames = {{
    {"crDefault", 0},     {"crArrow", -2},      {"crCross", -3},     {"crIBeam", -4},      {"crSizeNESW", -6},
    {"crSizeNS", -7},     {"crSizeNWSE", -8},   {"crSizeWE", -9},    {"crUpArrow", -10},   {"crHourGlass", -11},
    {"crDrag", -12},      {"crNoDrop", -13},    {"crHSplit", -14},   {"crVSplit", -15},    {"crMultiDrag", -16},
    {"crSQLWait", -17},   {"crNo", -18},        {"crAppStart", -19}, {"crHelp", -20},      {"crHandPoint", -21},
    {"crSizeAll", -22},   {"crSize", -22},
}};

// Matches the host library's cursor names without regard to case, so "CRARROW" and "crArrow" give
// the same number; crSize and crSizeAll give one number.
int CursorNumber(const QString& text)
{
    for (const auto& [name, number] : kCursorNames) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return number;
    }
    // Any other text is read as a number, so a conversion failure of StrToInt leaves here and
    // travels out of the caller.
    return StrToInt(text);
}

// Controls that drag the window by their background while the window moves by its body.
bool IsDraggedByItsBody(const QString& type)
{
    static const QStringList types = {"panel", "parent_panel", "label", "gif", "pic"};
    return types.contains(type);
}

// The common keys, each with what its value means to a course check (nothing for text and flags).
const std::map<QString, Examine>& CommonKeys()
{
    // Built once on first call; an empty Examine marks a key whose value is not checked.
    static const std::map<QString, Examine> keys = {
        {"top", NumberValue()},
        {"left", NumberValue()},
        {"width", NumberValue()},
        {"height", NumberValue()},
        {"cursor", [](KeyExaminer& examiner, const QString& value) { examiner.Converts([&value] { CursorNumber(value); }); }},
        {"enabled", {}},
        {"visible", {}},
        {"align", {}},
    };
    return keys;
}

}  // namespace

bool PropertySetter::IsCommonKey(const QString& key)
{
    return CommonKeys().count(key) > 0;
}

void PropertySetter::ExamineCommonKey(KeyExaminer& examiner, const QString& type, const QString& key,
                                      const QString& value)
{
    // A parent panel's width or height may be a share of its parent such as "50%", so it is
    // checked by the panel's own size reader instead of as a plain number.
    const bool parentPanelSize = type == QLatin1String("parent_panel")
                                 && (key == QLatin1String("width") || key == QLatin1String("height"));
    if (parentPanelSize) {
        examiner.Converts([&value] { TParentPanel::ReadSizeText(value); });
        return;
    }
    const auto found = CommonKeys().find(key);
    // Keys outside the table, and table keys without a check, are passed over.
    if (found != CommonKeys().end() && found->second)
        found->second(examiner, value);
}

void PropertySetter::SetProperty(QObject* control, const QString& name, const QString& type)
{
    const QString lowerType = type.toLower();
    const QStringList keys = scene_.Ini().KeyNames(name);
    // A section with no keys changes nothing, not even the anchors.
    if (keys.isEmpty())
        return;
    auto* widget = qobject_cast<QWidget*>(control);
    ControlGeometry* geometry = widget ? ControlGeometry::Of(widget) : nullptr;
    // Taken before ApplyCommonKeys clears the anchors, so they can be restored at the end.
    const ControlGeometry::Anchors remembered = geometry ? geometry->GetAnchors() : ControlGeometry::Anchors();
    if (widget)
        ApplyCommonKeys(widget, name, keys);
    // In a movable window, panels, labels and pictures hand a mouse-down on their body to the
    // form's drag.
    if (widget && scene_.Form()->Moving() && IsDraggedByItsBody(lowerType))
        DragHook::Bind(widget, scene_.Form());
    // An unknown type is reported, but its common keys have already been applied above.
    if (!HasKeyTable(lowerType)) {
        Ui::Instance().Message(QString::fromUtf8("SetProperty. Объект ") + name + QString::fromUtf8(" имеет неизвестный тип ")
                               + lowerType);
    } else if (auto* form = qobject_cast<TSkForm*>(control); form && lowerType == QLatin1String("form")) {
        FormKeys formKeys(scene_);
        for (const QString& key : keys)
            formKeys.Apply(form, key.toLower(), scene_.Ini().ReadString(name, key));
    } else {
        ControlKeys controlKeys(scene_);
        for (const QString& key : keys)
            controlKeys.Apply(control, lowerType, key.toLower(), scene_.Ini().ReadString(name, key));
    }
    // Puts back the earlier anchors only when the object had some and no type key set new ones;
    // anchors set by a type key are kept.
    if (geometry && remembered && !geometry->GetAnchors())
        geometry->SetAnchors(remembered);
}

void PropertySetter::ApplyCommonKeys(QWidget* control, const QString& name, const QStringList& keys)
{
    ControlGeometry* geometry = ControlGeometry::Of(control);
    auto* parentPanel = qobject_cast<TParentPanel*>(control);
    // Cleared first; SetProperty restores the remembered anchors afterwards if no type key sets
    // new ones.
    geometry->SetAnchors({});
    // Walked from the last key to the first, so for a section listing top and then left, left is
    // set before top.
    for (auto it = keys.crbegin(); it != keys.crend(); ++it) {
        const QString key = it->toLower();
        // Read with the key's spelling in the file, while the comparisons below use the lower-case
        // copy.
        const QString value = scene_.Ini().ReadString(name, *it);
        if (key == QLatin1String("top"))
            geometry->SetTop(StrToInt(value));
        else if (key == QLatin1String("left"))
            geometry->SetLeft(StrToInt(value));
        else if (key == QLatin1String("width") && parentPanel)
            parentPanel->SetWidthText(value);  // may be a share of the parent: "50%"
        else if (key == QLatin1String("width"))
            geometry->SetWidth(StrToInt(value));
        else if (key == QLatin1String("height") && parentPanel)
            parentPanel->SetHeightText(value);
        else if (key == QLatin1String("height"))
            geometry->SetHeight(StrToInt(value));
        else if (key == QLatin1String("enabled"))
            control->setEnabled(ParseBool(value, true));
        else if (key == QLatin1String("cursor"))
            control->setCursor(CursorTable::Cursor(CursorNumber(value)));
        else if (key == QLatin1String("visible"))
            control->setVisible(ParseBool(value, true));
        else if (key == QLatin1String("align"))
            geometry->SetAlign(ParseAlign(value));
    }
}

bool PropertySetter::HasKeyTable(const QString& type) const
{
    // The form and every type that has a family have a key table; any other type is reported as
    // unknown by SetProperty.
    return type == QLatin1String("form") || FamilyOfType(type).has_value();
}

}  // namespace player
