/*
 * Tests how TSkCommand splits action strings and how SceneInterpreter dispatches them. Commands
 * are separated by "//" and arguments by "*"; names are lowercased, and empty pieces are dropped.
 * A command the interpreter does not know goes, together with the raw rest of the string, to the
 * unknown-action handler recorded in `actions`, and nothing after it runs in that string. The
 * remaining tests cover senders, flags, modal scenes, nesting limits, program exit, menus, speed
 * buttons and help topics.
 */
#include "AppError.h"
#include "CodePage.h"
#include "ErrorGuard.h"
#include "PathUtils.h"
#include "ProgramExit.h"
#include "SceneInterpreter.h"
#include "SceneTest.h"
#include "ScopedScriptedUi.h"
#include "SkButton.h"
#include "SkCheckBox.h"
#include "SkComboBox.h"
#include "SkCommand.h"
#include "SkEditBox.h"
#include "SkForm.h"
#include "SkListBox.h"
#include "SkPanel.h"
#include "SkSpeedButton.h"
#include "TempCourse.h"
#include "UrlCatcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryDir>
#include <QMenu>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace player;

namespace {

using Kind = ScriptedUi::Kind;

// The text splits into "Html_Load*html1**Page.htm*", "nil", an empty piece, "*skipped", "x*A" and
// an empty piece. The nameless "*skipped" is dropped with its argument, which leaves 3 commands.
// ArgText keeps the raw text after the first "*", while Args drops the empty pieces. Rest is
// everything after the command's own "//". CommandText rebuilds the command from its name and
// arguments, and gives an empty string for an index out of range.
TEST(SkCommand, ParsesNamesArgumentsAndRests)
{
    const TSkCommand parsed("Html_Load*html1**Page.htm*//nil////*skipped//x*A//");
    ASSERT_EQ(parsed.Count(), 3);
    const RCommand& first = parsed.Commands()[0];
    EXPECT_EQ(first.Name, "html_load");
    EXPECT_EQ(first.ArgText, "html1**Page.htm*");
    EXPECT_EQ(first.Args, QStringList({"html1", "Page.htm"}));
    EXPECT_EQ(first.Rest(), "nil////*skipped//x*A//");
    EXPECT_EQ(parsed.Commands()[1].Name, "nil");
    EXPECT_EQ(parsed.Commands()[2].Name, "x");
    EXPECT_EQ(parsed.Commands()[2].Rest(), "");
    EXPECT_EQ(parsed.CommandText(0), "html_load*html1*Page.htm");
    EXPECT_EQ(parsed.CommandText(3), "");
    EXPECT_EQ(TSkCommand("//").Count(), 0);
    EXPECT_EQ(TSkCommand("a////b").Count(), 2);
    EXPECT_EQ(TSkCommand("click_but *ok").Commands()[0].Name, "click_but ") << "blanks belong to the name";
}

// Every command of a long action string keeps its name, arguments and raw rest.
TEST(SkCommand, EveryCommandOfALongActionKeepsItsRawRest)
{
    // Each command is followed by an empty piece, so the text holds twice as many separators as
    // commands. The sampled indices include the first, a middle one and the last.
    QStringList commands;
    for (int i = 0; i < TSkCommand::kMaxCommands; ++i)
        commands << QStringLiteral("Cmd%1*a%1**b").arg(i) << QString();  // empty commands add nothing
    const QString text = commands.join("//");
    const TSkCommand parsed(text);
    ASSERT_EQ(parsed.Count(), TSkCommand::kMaxCommands);
    for (int i : {0, 1, 4567, TSkCommand::kMaxCommands - 1}) {
        SCOPED_TRACE(i);
        const RCommand& command = parsed.Commands()[size_t(i)];
        EXPECT_EQ(command.Name, QStringLiteral("cmd%1").arg(i));
        EXPECT_EQ(command.Args, QStringList({QStringLiteral("a%1").arg(i), "b"}));
        const QString written = QStringLiteral("Cmd%1*a%1**b//").arg(i);
        // The "*" after the number keeps "Cmd1*" from matching inside "Cmd12*", so indexOf finds
        // the command's own text.
        EXPECT_EQ(command.Rest(), text.sliced(text.indexOf(written) + written.size()));
    }
}

class ActionDispatchTest : public SceneTest {
protected:
    // Clears a quit recorded by form_close so that it does not carry over into later tests.
    ~ActionDispatchTest() override { ProgramExit::Cancel(); }
};

// In the first string, "lesson" is unknown: it goes to the owner with the rest of the string, and
// the later "test*never" is not run. In the second string the name is lowercased and the empty
// argument dropped. A missing control gives an error box, and nil does nothing.
TEST_F(ActionDispatchTest, UnknownCommandsGoToTheOwnerWithTheRawRest)
{
    const auto scene = Load("[x]\ntype=none\n");
    scene->RunActionString("test*a//lesson*1*2//html_go_top*html1//test*never");
    scene->RunActionString("Lesson*1**2");
    scene->RunActionString("CLICK_BUT*missing//nil");
    EXPECT_EQ(actions, QStringList({"lesson*1*2//html_go_top*html1//test*never", "lesson*1*2"}));
    EXPECT_EQ(ui->Texts(Kind::Message), QStringList{"a*"});
    EXPECT_EQ(ui->Texts(Kind::ErrorBox), QStringList{QString::fromUtf8("Error. Не найден контрол: missing")});
}

// An action string with more commands than any course writes is refused as a whole with one
// message, however it arrives; one long command still runs.
TEST_F(ActionDispatchTest, ActionWithTooManyCommandsIsRefusedBeforeAnyCommandRuns)
{
    // The limit is exact: one nil fewer than the maximum plus "test*last" runs, and one more is
    // refused before anything is shown. A ten-megabyte string of 1310720 short commands is refused
    // too. A single ten-megabyte command runs whole.
    const auto scene = Load("[x]\ntype=none\n");
    const auto nils = [](int count) { return QStringLiteral("nil//").repeated(count); };
    const QString tenMegabytes(10 << 20, u'w');
    struct Case {
        const char* name;
        QString action;
        QStringList messages;
        bool refused;
    };
    const Case cases[] = {
        {"as many commands as allowed", nils(TSkCommand::kMaxCommands - 1) + "test*last", {"last*"}, false},
        {"one command more", nils(TSkCommand::kMaxCommands) + "test*last", {}, true},
        {"ten megabytes of commands", QStringLiteral("test*a//").repeated((10 << 20) / 8), {}, true},
        {"one command of ten megabytes", "test*" + tenMegabytes, {tenMegabytes + '*'}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->Clear();
        // A refusal thrown out of the run must show up as exactly one ReportError text instead of
        // ending the test.
        GuardedCall([&] { scene->RunActionString(c.action); });
        EXPECT_EQ(ui->Texts(Kind::Message), c.messages);
        const QStringList errors = ui->Texts(Kind::ReportError);
        ASSERT_EQ(errors.size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_TRUE(errors[0].startsWith(QString::fromUtf8("Строка действий не выполнена: в ней больше 10000 команд.")))
                << errors[0].left(200).toStdString();
        }
    }
}

// An open_file(.ext) argument opens a dialog with a lowercased "*.ext" filter even inside nil and
// inside a command handed to the owner. The single queued file answers the first dialog, and the
// later ones are cancelled. The owner still receives the raw "open_file(.gif)" text.
TEST_F(ActionDispatchTest, OpenFileArgumentsAskEvenForNilAndHandedOverCommands)
{
    const auto scene = Load("[x]\ntype=none\n");
    ui->QueueOpenFile("/tmp/a.bmp");
    scene->RunActionString("nil*OPEN_FILE(.BMP)//test*x*open_file(.txt)//mine*open_file(.gif)");
    EXPECT_EQ(ui->Texts(Kind::OpenFile), QStringList({"*.bmp", "*.txt", "*.gif"}));
    EXPECT_EQ(ui->Texts(Kind::Message), QStringList{"x*"}) << "a cancelled dialog gives an empty argument";
    EXPECT_EQ(actions, QStringList{"mine*open_file(.gif)"});
}

// "x" is not an integer, so the AppError escapes the run and "test*after" is never shown.
TEST_F(ActionDispatchTest, ConversionErrorEndsTheActionString)
{
    const auto scene = Load("[x]\ntype=none\n");
    try {
        scene->RunActionString("test*before//form_close*x//test*after");
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.text(), "'x' is not a valid integer value");
    }
    EXPECT_EQ(ui->Texts(Kind::Message), QStringList{"before*"});
}

// "One#;#1" gives the list's first row the value 1, which replaces "insert" in "l*insert". "None"
// has no value, so selecting it sends nothing. The check box appends its state as -1. The edit box
// sends its action on Return, and the panel on a double click. A button's request also carries its
// height and its global top-left corner.
TEST_F(ActionDispatchTest, EverySenderSendsItsOwnAction)
{
    Write("items.txt", "One#;#1\nNone\n");
    const auto scene = Load(R"(
[button]
type=button
action=b*1
left=20
top=30
height=25
[speed]
type=sp_button
action=s*2
[panel]
type=panel
action=p*3
[list]
type=list_box
load=items.txt
action=l*insert
[combo]
type=combo_box
load=items.txt
action=c
[box]
type=check_box
action=k
[edit]
type=edit_box
action=e*5
)");
    ActionRequest buttonAction;
    scene->SetOnUnknownAction([&](const ActionRequest& action) {
        actions << action.Action;
        if (action.Action == "b*1")
            buttonAction = action;
    });
    // Showing the form gives the controls real screen positions for mapToGlobal.
    form.show();
    auto* button = Find<TSkButton>(*scene, "button");
    button->click();
    Find<TSkSpeedButton>(*scene, "speed")->click();
    QTest::mouseDClick(Find<TSkPanel>(*scene, "panel"), Qt::LeftButton);
    auto* list = Find<TSkListBox>(*scene, "list");
    list->setCurrentRow(0);
    scene->ControlClick(list);
    list->setCurrentRow(1);
    scene->ControlClick(list);  // no value: nothing
    scene->ControlClick(Find<TSkComboBox>(*scene, "combo"));  // no entry chosen: sent empty
    Find<TSkCheckBox>(*scene, "box")->setChecked(true);
    auto* edit = Find<TSkEditBox>(*scene, "edit");
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(actions, QStringList({"b*1", "s*2", "p*3", "l*1", "c", "k*-1", "e*5"}));
    EXPECT_EQ(buttonAction.Height, 25);
    EXPECT_EQ(QPoint(buttonAction.X, buttonAction.Y), button->mapToGlobal(QPoint(0, 0)));
}

// "false" and "0" hide the panel. A missing flag shows it, and so does an unrecognised word such
// as "no". enabled*panel1*0 disables the panel without changing its visibility. The check box
// appends its state: unchecked gives "0" and hides the panel, checked gives "-1" and shows it.
TEST_F(ActionDispatchTest, VisibilityFlagsAndCheckBoxTemplates)
{
    const auto scene = Load("[panel1]\ntype=panel\n[box]\ntype=check_box\naction=visible*panel1\n");
    auto* panel = Find<TSkPanel>(*scene, "panel1");
    const std::vector<std::pair<const char*, bool>> cases = {
        {"visible*panel1*false", false}, {"visible*panel1", true},  {"visible*panel1*0", false},
        {"visible*panel1*no", true},     {"enabled*panel1*0", true},
    };
    for (const auto& [action, visible] : cases) {
        scene->RunActionString(action);
        EXPECT_EQ(!panel->isHidden(), visible) << action;
    }
    EXPECT_FALSE(panel->isEnabled());
    auto* box = Find<TSkCheckBox>(*scene, "box");
    box->setChecked(true);
    box->setChecked(false);
    EXPECT_TRUE(panel->isHidden()) << "'visible*panel1*0'";
    box->setChecked(true);
    EXPECT_FALSE(panel->isHidden()) << "'-1' is no flag word: the default shows it";
}

// click_but runs the button's whole action, including handing "mine" to the owner, before the next
// command of the calling string. That hand-off ends only the button's action, not the caller's.
TEST_F(ActionDispatchTest, ClickButRunsTheButtonsWholeActionFirst)
{
    const auto scene = Load("[ok]\ntype=button\naction=test*ok//mine\n");
    scene->RunActionString("click_but*ok//test*second");
    EXPECT_EQ(ui->Texts(Kind::Message), QStringList({"ok*", "second*"}));
    EXPECT_EQ(actions, QStringList{"mine"});
}

// The hook clicks ok, whose form_close*2 sets modalResult to 2 and hides the window. The rest of
// the button's action ("after") still runs before the caller's "back".
TEST_F(ActionDispatchTest, FormShowRunsAModalSceneAndReturnsItsResult)
{
    Write("sub.txt", "[sub]\ntype=form\ncaption=Sub\n[ok]\ntype=button\naction=form_close*2//test*after\n");
    const auto scene = Load("[x]\ntype=none\n");
    QString subTemp;
    QVariant result;
    ui->OnModal([&](QWidget& window) {
        auto* ok = window.findChild<TSkButton*>("ok");
        ASSERT_NE(ok, nullptr);
        ok->click();
        result = window.property("modalResult");
        EXPECT_FALSE(window.isVisible());
    });
    scene->RunActionString("form_show*sub.txt//test*back");
    EXPECT_EQ(result.toInt(), 2);
    EXPECT_EQ(ui->Texts(Kind::ExecModal), QStringList{"Sub"});
    EXPECT_EQ(ui->Texts(Kind::Message), QStringList({"after*", "back*"}));
    EXPECT_TRUE(form.findChildren<TSkForm*>().isEmpty()) << "the scene window is freed";
}

// Actions that start themselves again, directly or through other controls, from a click or the
// window's start action, stop at a nesting limit with one message naming the action; the
// enclosing actions stop too, and the scene works normally afterwards.
TEST_F(ActionDispatchTest, ActionsThatClickThemselvesStopWithOneMessage)
{
    // The cases are a direct self-click, a loop through a speed button, repeated self-clicks, and
    // the form's start action: a top-level action= line run with an empty string. Each must give
    // one error box naming a click_ command, must never show "never*", and must leave the scene
    // able to run "test*after".
    struct Case {
        const char* body;
        const char* run;
    };
    const Case cases[] = {
        {"[a]\ntype=button\naction=click_but*a\n", "click_but*a//test*never"},
        {"[a]\ntype=button\naction=click_spbut*b\n[b]\ntype=sp_button\naction=click_but*a\n", "click_spbut*b"},
        {"[a]\ntype=button\naction=click_but*a//click_but*a//test*never\n", "click_but*a"},
        {"action=click_but*a\n[a]\ntype=button\naction=test*x//click_but*a\n", ""},
    };
    for (const Case& loop : cases) {
        SCOPED_TRACE(loop.body);
        ui->Clear();
        const auto scene = Load(loop.body);
        scene->RunActionString(loop.run);
        const QStringList errors = ui->Texts(Kind::ErrorBox);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains("click_")) << errors[0].toStdString();
        EXPECT_FALSE(ui->Texts(Kind::Message).contains("never*"));
        scene->RunActionString("test*after");
        EXPECT_EQ(ui->Texts(Kind::Message).last(), "after*");
    }
}

// Scene windows whose start actions open themselves or each other stop at a small depth with one
// message; no window is left open and every temporary copy of their struct files is removed.
TEST_F(ActionDispatchTest, ScenesOpeningEachOtherStopAndLeaveNoTemporaryFiles)
{
    // Redirecting XDG_RUNTIME_DIR puts the scene copies under temp, where the test checks that the
    // course-player folder is left empty. The variable is restored at the end.
    const auto scene = Load("[x]\ntype=none\n");
    QTemporaryDir temp;  // for the copies of the scenes opened from here
    const QByteArray previousTemp = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", temp.path().toLocal8Bit());
    Write("self.txt", "[w]\ntype=form\naction=form_show*self.txt\n");
    Write("a.txt", "[w]\ntype=form\naction=form_show*b.txt\n");
    Write("b.txt", "[w]\ntype=form\naction=test*b//form_show*a.txt\n");
    for (const char* start : {"self.txt", "a.txt"}) {
        SCOPED_TRACE(start);
        ui->Clear();
        scene->RunActionString(QStringLiteral("form_show*%1//test*never").arg(start));
        const QStringList errors = ui->Texts(Kind::ErrorBox);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains("form_show*")) << errors[0].toStdString();
        EXPECT_TRUE(ui->Texts(Kind::ExecModal).isEmpty());
        EXPECT_FALSE(ui->Texts(Kind::Message).contains("never*"));
        EXPECT_TRUE(QDir(temp.filePath("course-player")).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(form.findChildren<TSkForm*>().isEmpty());
    }
    qputenv("XDG_RUNTIME_DIR", previousTemp);
}

// form_close with no result marks the program as quitting and stops the rest of the string.
TEST_F(ActionDispatchTest, FormCloseWithoutResultEndsTheProgramAndTheActionString)
{
    const auto scene = Load("[x]\ntype=none\n");
    scene->RunActionString("form_close//test*never");
    EXPECT_TRUE(ProgramExit::Quitting());
    EXPECT_TRUE(ui->Texts(Kind::Message).isEmpty());
}

// When a button click sends the action, the menu opens below that button whatever arg1 names. A
// string sent directly places the menu below the control named in arg1. An unknown name shows a
// message, and the menu still opens.
TEST_F(ActionDispatchTest, MenuShowOpensBelowItsAnchor)
{
    const auto scene = Load(R"(
[menu1]
type=pop_menu
glob_action=nil
[btn]
type=button
left=10
top=10
height=20
action=menu_show*menu1*other
[other]
type=button
left=100
top=50
height=30
[speed]
type=sp_button
left=200
top=60
height=24
)");
    form.show();
    auto* menu = qobject_cast<QMenu*>(scene->Registry().Find("menu1"));
    // Gives the menu an item to show.
    menu->addAction("item");
    const auto below = [](QWidget* control) { return control->mapToGlobal(QPoint(0, control->height())); };

    Find<TSkButton>(*scene, "btn")->click();
    EXPECT_EQ(menu->pos(), below(Find<TSkButton>(*scene, "btn"))) << "the sending button wins over arg1";
    menu->hide();
    scene->RunActionString("menu_show*menu1*other");
    EXPECT_EQ(menu->pos(), below(Find<TSkButton>(*scene, "other")));
    menu->hide();
    scene->RunActionString("menu_show*menu1*speed");
    EXPECT_EQ(menu->pos(), below(Find<TSkSpeedButton>(*scene, "speed")));
    EXPECT_EQ(ui->Texts(Kind::ErrorBox), QStringList{QString::fromUtf8("Error. Не найден контрол: speed")});
    menu->hide();
    scene->RunActionString("menu_show*menu1*nothing");
    EXPECT_EQ(ui->Texts(Kind::Message), QStringList{QString::fromUtf8("menu_show. Не найден контрол nothing")});
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

// Each sbutton_down flips DownMark. Down follows the mark on the first two calls, but the third
// sets the mark without pressing the button.
TEST_F(ActionDispatchTest, SpeedButtonDownTogglesItsMark)
{
    const auto scene = Load("[a]\ntype=sp_button\ngroup=1\ndown=1\n[b]\ntype=sp_button\ngroup=1\n");
    auto* a = Find<TSkSpeedButton>(*scene, "a");
    scene->RunActionString("sbutton_down*a");
    EXPECT_TRUE(a->DownMark);
    EXPECT_TRUE(a->Down());
    scene->RunActionString("sbutton_down*a");
    EXPECT_FALSE(a->DownMark);
    EXPECT_FALSE(a->Down());
    scene->RunActionString("sbutton_down*a");
    EXPECT_TRUE(a->DownMark);
    EXPECT_FALSE(a->Down());
}

// The backslash path resolves to help/guide.htm inside the course. Only the two commands that name
// a topic reach the catcher, in order, each carrying its topic as the URL fragment.
TEST_F(ActionDispatchTest, HelpOpensTheTopicOfAnHtmlHelpFile)
{
    UrlCatcher catcher({"file"});
    const auto scene = Load("[x]\ntype=none\n");
    course.writeFile("help/guide.htm", "<html></html>");
    scene->RunActionString("help_id*intro//help*help\\guide.htm//help*help\\guide.htm*setup");
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0].fragment(), "intro");
    EXPECT_EQ(catcher.urls[1].fragment(), "setup");
    EXPECT_TRUE(catcher.urls[0].toLocalFile().endsWith("help/guide.htm"));
}

}  // namespace
