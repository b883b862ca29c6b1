/*
 * Maps command names to the routines a scene's dispatcher carries out itself, and runs them. Each
 * routine receives a CommandCall holding the scene, the command, its first two arguments as read
 * and the request that brought it. Many routines look their target up by name and do nothing when
 * it is not found. The full table joins these own commands with the HTML, tree, picture, menu and
 * search tables once, on first use. Run looks a name up and calls its entry; Find hands out the
 * entry with its argument descriptions, so commands can be checked without running.
 */
#include "ActionCatalogue.h"

#include "ActionNesting.h"
#include "CommandCall.h"
#include "HtmlCommands.h"
#include "MenuBuilder.h"
#include "MenuCommands.h"
#include "PictureCommands.h"
#include "SearchCommands.h"
#include "TreeCommands.h"
#include "FormSettings.h"
#include "HelpViewer.h"
#include "NumberText.h"
#include "PathUtils.h"
#include "ProgramExit.h"
#include "SceneContext.h"
#include "ShellOpen.h"
#include "SkButton.h"
#include "SkCommand.h"
#include "SkFlash.h"
#include "SkForm.h"
#include "SkinForm.h"
#include "SkMedia.h"
#include "SkPanel.h"
#include "SkPopMenu.h"
#include "SkSpeedButton.h"
#include "SkSplitter.h"
#include "Ui.h"
#include "ValueParsers.h"

namespace player {

namespace {

void ClickButton(const CommandCall& call)
{
    // The found button goes to the scene's ControlClick; a name that is not a button in that
    // family does nothing here.
    if (auto* button = call.Find<TSkButton>(Family::Button))
        call.scene.ControlClick(button);
}

void ClickSpeedButton(const CommandCall& call)
{
    if (auto* button = call.Find<TSkSpeedButton>(Family::SpButton))
        call.scene.ControlClick(button);
}

// Without a result code the program ends; with one the window closes and hands the code to
// whoever showed it modally.
void CloseForm(const CommandCall& call)
{
    SuspendImageScaling(call.scene);
    // An empty first argument ends the whole program rather than only this window, after image
    // scaling has been suspended.
    if (call.arg0.isEmpty()) {
        ProgramExit::Quit();
        return;
    }
    TSkForm* form = call.scene.Form();
    // The code is stored as the form's "modalResult" property before closing, e.g. "form_close 2"
    // leaves 2 there for the code that showed the scene modally; a non-number makes StrToInt fail
    // before the window closes.
    form->setProperty("modalResult", StrToInt(call.arg0));
    form->close();
}

void MinimizeForm(const CommandCall& call)
{
    SkinForm* skin = call.scene.Form()->Skin();
    // Toggles: a minimized window returns to normal, any other state is minimized.
    const bool minimized = skin->State() == SkinForm::WindowState::Minimized;
    skin->SetState(minimized ? SkinForm::WindowState::Normal : SkinForm::WindowState::Minimized);
}

void MaximizeForm(const CommandCall& call)
{
    // Image scaling is held off while the window changes size and resumed once the toggle has
    // returned.
    SuspendImageScaling(call.scene);
    call.scene.Form()->Skin()->ToggleMaximized();
    ResumeImageScaling(call.scene);
}

// A scene window of its own, shown modally; the command returns when it has closed.
void ShowForm(const CommandCall& call)
{
    if (call.arg0.isEmpty())
        return;
    // The guard lives through the whole modal show, so scenes opened from inside this one count
    // toward the window limit; when the level is refused, or an action too deep is unwinding,
    // nothing is shown.
    const ActionNesting nesting(ActionNesting::Level::Window, QStringLiteral("form_show*") + call.arg0);
    if (nesting.Entered())
        call.scene.ShowSceneModal(call.arg0);
}

// Opens the menu below the control that sent the command, else below the button that arg1
// names, else at the top-left corner of the screen.
void ShowMenu(const CommandCall& call)
{
    auto* menu = call.Find<TSkPopMenu>(Family::PopMenu);
    if (!menu)
        return;
    // The history entries are rebuilt into the menu each time, before it opens.
    MenuBuilder(call.scene).BuildHistoryMenu(menu);
    QPoint corner(call.incoming.X, call.incoming.Y);
    int height = call.incoming.Height;
    // Only when no sender position came with the request (height 0, corner at 0,0) is the button
    // named by arg1 used. A button at screen (100, 200) that is 25 high opens the menu at (100,
    // 225). If no button is found, a message is shown and the menu opens at the screen's top-left
    // corner.
    if (height == 0 && corner.isNull() && !call.arg1.isEmpty()) {
        QWidget* anchor = qobject_cast<QWidget*>(call.scene.FindInFamily(call.arg1, Family::Button));
        if (!anchor)
            anchor = qobject_cast<QWidget*>(call.scene.FindInFamily(call.arg1, Family::SpButton));
        if (anchor) {
            corner = anchor->mapToGlobal(QPoint(0, 0));
            height = anchor->height();
        } else {
            Ui::Instance().Message(QString::fromUtf8("menu_show. Не найден контрол ") + call.arg1);
        }
    }
    menu->popup(corner + QPoint(0, height));
}

void Run(const CommandCall& call)
{
    // The first argument is resolved through ProgramPath; the second is passed on to ShellOpen
    // with the "open" verb.
    ShellOpen(ProgramPath(call.arg0), call.arg1, QStringLiteral("open"));
}

void SetVisible(const CommandCall& call)
{
    // Any word other than the true and false ones counts as true, so the control is shown.
    if (auto* control = qobject_cast<QWidget*>(call.scene.GetControl(call.arg0)))
        control->setVisible(ParseBool(call.arg1, true));
}

void SetEnabled(const CommandCall& call)
{
    if (auto* control = qobject_cast<QWidget*>(call.scene.GetControl(call.arg0)))
        control->setEnabled(ParseBool(call.arg1, true));
}

void ToggleSplitter(const CommandCall& call)
{
    if (auto* splitter = call.Find<TSkSplitter>(Family::Split))
        splitter->ToggleShown();
}

void TogglePanel(const CommandCall& call)
{
    if (auto* panel = call.Find<TSkPanel>(Family::Panel))
        panel->ToggleShown();
}

// The first press marks the button; the second releases it and clears the mark.
void SpeedButtonDown(const CommandCall& call)
{
    auto* button = call.Find<TSkSpeedButton>(Family::SpButton);
    if (!button)
        return;
    // The first command only sets the mark and leaves the button as it is; the next one raises the
    // button and clears the mark, so two calls make one cycle.
    if (!button->DownMark) {
        button->DownMark = true;
        return;
    }
    button->SetDown(false);
    button->DownMark = false;
}

void SetHelpId(const CommandCall& call)
{
    call.scene.Settings().helpId = call.arg0;
}

void Help(const CommandCall& call)
{
    // Without a topic in the second argument, the topic last stored by "help_id" for this scene is
    // used.
    ShowHelpTopic(ProgramPath(call.arg0), call.arg1.isEmpty() ? call.scene.Settings().helpId : call.arg1);
}

void Test(const CommandCall& call)
{
    Ui::Instance().Message(call.arg0 + u'*' + call.arg1);
}

CommandTable OwnCommands()
{
    // Entries given as a bare function describe both arguments as unchecked text; the others state
    // what arg0 and arg1 must name for the checker.
    return {
        {"click_but", {ClickButton, CommandArg::Object({Family::Button})}},
        {"click_spbut", {ClickSpeedButton, CommandArg::Object({Family::SpButton})}},
        {"form_close", {CloseForm, CommandArg::Optional(CommandArg::Number())}},
        {"form_mini", MinimizeForm},
        {"form_maxi", MaximizeForm},
        {"form_show", {ShowForm, CommandArg::Scene()}},
        {"menu_show", {ShowMenu, CommandArg::Object({Family::PopMenu}),
                       CommandArg::Optional(CommandArg::Object({Family::Button, Family::SpButton}))}},
        {"media_load", On<TSkMedia>(Family::Media, [](TSkMedia& media, const CommandCall& call) { media.LoadFile(call.arg1); },
                                    CommandArg::File(FileUse::Loose))},
        {"media_pause", On<TSkMedia>(Family::Media, [](TSkMedia& media, const CommandCall&) { media.Pause(); })},
        {"media_stop", On<TSkMedia>(Family::Media, [](TSkMedia& media, const CommandCall&) { media.Stop(); })},
        {"media_play", On<TSkMedia>(Family::Media, [](TSkMedia& media, const CommandCall&) { media.Play(); })},
        {"flash_load", On<TSkFlash>(
                           Family::Flash,
                           [](TSkFlash& flash, const CommandCall& call) {
                               flash.OpenMovie(call.arg1);
                               flash.Play();
                           },
                           CommandArg::File(FileUse::Movie))},
        {"flash_play", On<TSkFlash>(Family::Flash, [](TSkFlash& flash, const CommandCall&) { flash.Play(); })},
        {"flash_stop", On<TSkFlash>(Family::Flash, [](TSkFlash& flash, const CommandCall&) { flash.Stop(); })},
        {"run", Run},
        {"visible", {SetVisible, CommandArg::Object({})}},
        {"enabled", {SetEnabled, CommandArg::Object({})}},
        {"split_show_or_hide", {ToggleSplitter, CommandArg::Object({Family::Split})}},
        {"panel_show_or_hide", {TogglePanel, CommandArg::Object({Family::Panel})}},
        {"sbutton_down", {SpeedButtonDown, CommandArg::Object({Family::SpButton})}},
        {"help_id", SetHelpId},
        {"help", {Help, CommandArg::File(FileUse::Loose)}},
        {"test", Test},
        {"nil", {[](const CommandCall&) {}}},
    };
}

const CommandTable& Commands()
{
    // The table is built once. QHash::insert with another hash replaces values under shared keys,
    // so a name repeated in a later table overrides the earlier entry, and the order of these
    // inserts decides.
    static const CommandTable commands = [] {
        CommandTable table = OwnCommands();
        table.insert(HtmlCommands());
        table.insert(TreeCommands());
        table.insert(PictureCommands());
        table.insert(MenuCommands());
        table.insert(SearchCommands());
        return table;
    }();
    return commands;
}

}  // namespace

namespace ActionCatalogue {

Outcome Run(SceneContext& scene, const RCommand& command, const QString& arg0, const QString& arg1,
            const ActionRequest& incoming)
{
    // The name is matched exactly as stored in the command, with case counting.
    const auto it = Commands().constFind(command.Name);
    if (it == Commands().constEnd())
        return Outcome::Unknown;
    (*it)(CommandCall{scene, command, arg0, arg1, incoming});
    return Outcome::Done;
}

const Command* Find(const QString& name)
{
    const auto it = Commands().constFind(name);
    // The pointer refers into the static table and stays valid for the rest of the program.
    return it == Commands().constEnd() ? nullptr : &*it;
}

}  // namespace ActionCatalogue

}  // namespace player
