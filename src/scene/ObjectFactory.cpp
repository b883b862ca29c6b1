/*
 * Creates the control for a scene object by family and wires its events back to the scene. Create
 * claims the component name first, so a bad or duplicate name fails before any control exists. It
 * then builds the control, names it, gives it the default theme and shows it. NewControl picks
 * both the class and the hook. Clickable connects a signal to the scene's click handling,
 * KeyboardClickable adds Enter and Space, and KeysToScene forwards key presses. Flash, HTML and
 * image-strip controls send their link actions to the scene's dispatcher. Created carries the
 * object, the widget that holds children, and an optional step to run after the keys.
 */
#include "ObjectFactory.h"

#include "ComponentNames.h"
#include "ErrorGuard.h"
#include "ListImg.h"
#include "ParentPanel.h"
#include "PlaceholderControl.h"
#include "SceneContext.h"
#include "SkButton.h"
#include "SkCheckBox.h"
#include "SkComboBox.h"
#include "SkEditBox.h"
#include "SkFlash.h"
#include "SkForm.h"
#include "SkGif.h"
#include "SkGrid.h"
#include "SkHtml.h"
#include "SkHtmlGrid.h"
#include "KeyboardClick.h"
#include "SkImage.h"
#include "SkLabel.h"
#include "SkListBox.h"
#include "SkMedia.h"
#include "SkPanel.h"
#include "SkPic.h"
#include "SkPopMenu.h"
#include "SkProgressBar.h"
#include "SkRadioButton.h"
#include "SkScrollBox.h"
#include "SkSpeedButton.h"
#include "SkSpinEdit.h"
#include "SkSplitter.h"
#include "SkTrackBar.h"
#include "SkTree.h"
#include "SkTreeEx.h"
#include "ThemeObject.h"

#include <QMenu>

namespace player {

namespace {

// Menus and media players belong to the window; every other control to its parent.
bool IsOwnedByWindow(Family family)
{
    return family == Family::PopMenu || family == Family::Media;
}

// Controls that start with the theme's "default" object.
bool TakesDefaultTheme(Family family)
{
    switch (family) {
    case Family::Button:
    case Family::SpButton:
    case Family::Panel:
    case Family::Split:
    case Family::Label:
    case Family::TrackBar:
    case Family::ListBox:
    case Family::ScrollBox:
    case Family::Tree:
    case Family::TreeEx:
        return true;
    default:
        return false;
    }
}

}  // namespace

ObjectFactory::Created ObjectFactory::Create(Family family, QWidget* parent, const QString& name)
{
    // The name is claimed under the same object that will own the control: the form for menus and
    // media players, the parent for everything else.
    ComponentNames::Claim(IsOwnedByWindow(family) ? static_cast<QObject*>(scene_.Form()) : parent, name);
    Created created = NewControl(family, parent);
    created.object->setObjectName(name);
    if (auto* box = qobject_cast<TSkCheckBox*>(created.object))
        box->setText(name);  // until a "caption" key replaces it
    auto* widget = qobject_cast<QWidget*>(created.object);
    if (widget && TakesDefaultTheme(family))
        SetThemeObject(widget, QStringLiteral("default"));
    // Window-owned objects are not shown here.
    if (widget && !IsOwnedByWindow(family))
        widget->show();
    return created;
}

ObjectFactory::Created ObjectFactory::NewControl(Family family, QWidget* parent)
{
    switch (family) {
    case Family::Button:
        return Clickable(new TSkButton(parent), &TSkButton::clicked);
    case Family::SpButton:
        return KeyboardClickable(new TSkSpeedButton(parent), &TSkSpeedButton::clicked);
    case Family::Panel: {
        auto* panel = new TSkPanel(parent);
        // A panel runs its action on a double click and can hold children, so it is both the
        // object and the container.
        KeyboardClickable(panel, &TSkPanel::doubleClicked);
        return {panel, panel};
    }
    case Family::Split:
        // Families returned as {control} get no event hook and hold no children.
        return {new TSkSplitter(parent)};
    case Family::Label:
        return {new TSkLabel(parent)};
    case Family::TrackBar:
        return {new TSkTrackBar(parent)};
    case Family::ListBox:
        return Clickable(new TSkListBox(parent), &TSkListBox::entryClicked);
    case Family::EditBox:
        return KeysToScene(new TSkEditBox(parent));
    case Family::CheckBox:
        // The action runs on every toggle, both on and off.
        return Clickable(new TSkCheckBox(parent), &TSkCheckBox::toggled);
    case Family::RButton:
        return {new TSkRadioButton(parent)};
    case Family::ProgressBar:
        return {new TSkProgressBar(parent)};
    case Family::ComboBox:
        return Clickable(new TSkComboBox(parent), &TSkComboBox::valueChosen);
    case Family::SpinEdit:
        return {new TSkSpinEdit(parent)};
    case Family::ScrollBox: {
        auto* box = new TSkScrollBox(parent);
        // Children go into the scroll box's content widget, not into the box itself.
        return {box, box->ContentWidget()};
    }
    case Family::Pic:
        return {new TSkPic(parent)};
    case Family::PopMenu:
        // The menu's parent is the form, not the given parent.
        return {new TSkPopMenu(scene_.Form())};
    case Family::Media:
        return {new TSkMedia(scene_.Form(), parent)};
    case Family::Gif:
        return {new TSkGif(parent)};
    case Family::Flash:
        return Flash(parent);
    case Family::Html:
        return Html(parent);
    case Family::Image:
        return KeyboardClickable(new TSkImage(parent), &TSkImage::clicked);
    case Family::Grid:
        return {new TSkGrid(parent)};
    case Family::HtmlGrid:
        return HtmlGrid(parent);
    case Family::Tree:
        return Clickable(new TSkTree(parent), &TSkTree::clicked);
    case Family::TreeEx:
        return TreeEx(parent);
    case Family::ParentPanel: {
        auto* panel = new TParentPanel(parent);
        return {panel, panel};
    }
    case Family::ListImg: {
        auto* strip = new TListImg(parent);
        strip->OnAction = [scene = &scene_](const ActionRequest& action) { scene->DispatchAction(action); };
        return {strip};
    }
    default:
        // Families without a class here become placeholders that carry the family's type name.
        return {new PlaceholderControl(FamilyTypeName(family), parent)};
    }
}

ObjectFactory::Created ObjectFactory::Flash(QWidget* parent)
{
    auto* flash = new TSkFlash(parent);
    flash->OnAction = [scene = &scene_](const ActionRequest& action) { scene->DispatchAction(action); };
    return {flash, flash};
}

template <typename View>
View* ObjectFactory::HtmlView(QWidget* parent)
{
    auto* view = new View(parent);
    view->OnAction = [scene = &scene_](const ActionRequest& action) { scene->DispatchAction(action); };
    return view;
}

ObjectFactory::Created ObjectFactory::Html(QWidget* parent)
{
    return {HtmlView<TSkHtml>(parent)};
}

// The table is drawn once, after all the object's keys.
ObjectFactory::Created ObjectFactory::HtmlGrid(QWidget* parent)
{
    auto* grid = HtmlView<TskHtmlGrid>(parent);
    grid->SetAutoRefresh(false);
    // The container is null because the grid holds no child objects.
    return {grid, nullptr, [grid] { grid->SetAutoRefresh(true); }};
}

std::function<void()> ObjectFactory::ClickOf(QObject* control)
{
    // Errors of the action end here, in the slot: they must not unwind through Qt's signal code.
    return [scene = &scene_, control] { GuardedCall([&] { scene->ControlClick(control); }); };
}

template <typename Control, typename Signal>
ObjectFactory::Created ObjectFactory::Clickable(Control* control, Signal signal)
{
    // The control itself is the connection's context, so the connection ends when the control is
    // destroyed.
    QObject::connect(control, signal, control, ClickOf(control));
    return {control};
}

template <typename Control, typename Signal>
ObjectFactory::Created ObjectFactory::KeyboardClickable(Control* control, Signal signal)
{
    // The keyboard path and the signal both call the same click handler.
    KeyboardClick::Enable(control, ClickOf(control));
    return Clickable(control, signal);
}

template <typename Control>
ObjectFactory::Created ObjectFactory::KeysToScene(Control* control)
{
    // Only the key code is passed on; the modifiers are dropped.
    QObject::connect(control, &Control::keyDown, control, [scene = &scene_, control](int key, Qt::KeyboardModifiers) {
        GuardedCall([&] { scene->ControlKeyDown(control, key); });
    });
    return {control};
}

ObjectFactory::Created ObjectFactory::TreeEx(QWidget* parent)
{
    auto* tree = new TSkTreeEx(parent);
    // The Created from Clickable is dropped because KeysToScene returns the same object.
    Clickable(tree, &TSkTreeEx::clicked);
    return KeysToScene(tree);
}

}  // namespace player
