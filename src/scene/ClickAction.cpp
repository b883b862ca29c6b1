/*
 * Turns the control that raised a click or a change of value into the action request the scene
 * dispatches. The sender is tried against each control type in a fixed order, and the first match
 * decides how the text is built. The text can be a plain action text, a template filled with the
 * chosen value, or a button's text together with its screen position. An unrecognised sender sends
 * nothing.
 */
#include "ClickAction.h"

#include "ActionBearing.h"
#include "SceneContext.h"
#include "SkButton.h"
#include "SkCheckBox.h"
#include "SkComboBox.h"
#include "SkListBox.h"
#include "SkItem.h"
#include "SkPanel.h"
#include "SkSpeedButton.h"
#include "SkTree.h"
#include "SkTreeEx.h"
#include "TextUtils.h"

namespace player {

namespace {

// Buttons open pop-up menus just below themselves.
ActionRequest FromButton(QWidget* button, const QString& action)
{
    // The top-left corner in screen coordinates and the height let menu_show open a menu at corner
    // plus height, just below the button.
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    return ActionRequest{action, button->height(), corner.x(), corner.y()};
}

// Lists and trees send the value chosen in their template; an entry without one sends nothing.
std::optional<ActionRequest> FromChoice(const ActionBearing& control, const QString& value)
{
    if (value.isEmpty())
        return std::nullopt;
    return ActionRequest{FillTemplate(control.ActionText, value, true)};
}

ActionRequest FromCheckBox(SceneContext& scene, TSkCheckBox& box)
{
    // A checked box sends -1 and an unchecked one 0. The same state first enables or disables each
    // control on its enable list that the scene finds.
    const bool checked = box.isChecked();
    for (const QString& name : box.EnableList()) {
        if (auto* control = qobject_cast<QWidget*>(scene.GetControl(name)))
            control->setEnabled(checked);
    }
    return ActionRequest{FillTemplate(box.ActionText, checked ? QStringLiteral("-1") : QStringLiteral("0"), true)};
}

}  // namespace

std::optional<ActionRequest> ClickAction(SceneContext& scene, QObject* sender)
{
    // A combo box always sends its filled template, even with an empty selection, unlike lists and
    // trees.
    if (auto* combo = qobject_cast<TSkComboBox*>(sender))
        return ActionRequest{FillTemplate(combo->ActionText, combo->SelectedValue(), false)};
    if (auto* tree = qobject_cast<TSkTree*>(sender))
        return FromChoice(*tree, tree->SelectedLink());
    if (auto* tree = qobject_cast<TSkTreeEx*>(sender))
        return FromChoice(*tree, tree->FocusedLink());
    if (auto* list = qobject_cast<TSkListBox*>(sender))
        return FromChoice(*list, list->EntryValue(list->currentRow()));
    if (auto* button = qobject_cast<TSkButton*>(sender))
        return FromButton(button, button->ActionText);
    if (auto* speedButton = qobject_cast<TSkSpeedButton*>(sender))
        return FromButton(speedButton, speedButton->ActionText);
    if (auto* item = qobject_cast<TSkItem*>(sender))
        return ActionRequest{item->ActionText};
    if (auto* panel = qobject_cast<TSkPanel*>(sender))
        return ActionRequest{panel->ActionText};
    if (auto* box = qobject_cast<TSkCheckBox*>(sender))
        return FromCheckBox(scene, *box);
    return std::nullopt;
}

}  // namespace player
