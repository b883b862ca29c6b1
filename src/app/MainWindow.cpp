/*
 * Builds the main window around two scenes, the chooser from struct_main.txt and the lesson window
 * from struct_show.txt. Actions that neither scene knows are routed to two command tables, the
 * chooser's and the lesson window's. Chapter and Lesson form the key "chapter.lesson": under it
 * the lesson list Content\Listem.lst gives the lesson's title, and Content\<key>.dat is the lesson
 * movie. Starting a lesson hands the key and title to the frame movie main_flash and plays the
 * lesson in see_flash, and stepping moves the key along the list's line order. The scenes are
 * dropped before the window itself.
 */
#include "MainWindow.h"

#include "AboutWindow.h"
#include "AppError.h"
#include "EntryFile.h"
#include "FileIO.h"
#include "Notebook.h"
#include "NumberText.h"
#include "PathUtils.h"
#include "SceneInterpreter.h"
#include "SkCommand.h"
#include "SkFlash.h"
#include "TextUtils.h"
#include "Ui.h"
#include "WindowDefaults.h"

#include <QCloseEvent>

namespace player {

MainWindow::MainWindow(QWidget* owner) : TSkForm(owner)
{
    setObjectName(QStringLiteral("frmMain"));  // the name its saved position is stored under
    setWindowTitle(QString::fromUtf8("Самоучитель"));
    WindowDefaults::Apply(*this, QSize(775, 513));
    SetClientSize(QSize(775, 513));
    WindowDefaults::CentreOnScreen(*this);
}

MainWindow::~MainWindow()
{
    // The scenes are dropped first, while the widgets they built on this window still exist.
    DestroyScenes();
}

// A course's Windows Flash control file ("Drives\FlashEx.ocx") is never loaded: movies play in
// the built-in engine, and loading a library from a course folder would run its code.
void MainWindow::FormCreate()
{
    // Both start at 1, so a "tutor" with no earlier "folder" opens lessons of chapter 1.
    SelectedChapter = 1;
    Chapter = 1;
    try {
        // struct_show.txt is loaded only after struct_main.txt succeeded; a failure in the first
        // leaves showScene_ null.
        mainScene_ = std::make_unique<SceneInterpreter>(this, QStringLiteral("struct_main.txt"));
        mainScene_->LoadStruct();
        showScene_ = std::make_unique<SceneInterpreter>(this, QStringLiteral("struct_show.txt"));
        showScene_->LoadStruct();
    } catch (...) {
        ConnectScenes();  // what was built stays usable; the error is still reported
        throw;
    }
    ConnectScenes();
}

// The lesson commands reach the window from the scenes that exist, and the chooser is shown.
void MainWindow::ConnectScenes()
{
    // The handlers are set before the chooser is activated, so any action run during activation
    // already finds them.
    if (mainScene_)
        mainScene_->SetOnUnknownAction([this](const ActionRequest& action) { HandleMainCommand(action); });
    if (showScene_)
        showScene_->SetOnUnknownAction([this](const ActionRequest& action) { HandleShowCommand(action); });
    if (mainScene_)
        mainScene_->Activate();
}

SceneInterpreter* MainWindow::ActiveScene() const
{
    for (SceneInterpreter* scene : {mainScene_.get(), showScene_.get()}) {
        // The scene whose page is current on the page control wins, the chooser being checked
        // first; without a page control or a match, the chooser is returned, which may be null.
        if (scene && Pages() && Pages()->CurrentIndex() == scene->PageIndex())
            return scene;
    }
    return mainScene_.get();
}

void MainWindow::ShowAbout()
{
    const std::unique_ptr<AboutWindow> aboutForm = std::make_unique<AboutWindow>(this);
    SceneInterpreter aboutScene(aboutForm.get(), QStringLiteral("struct_about.txt"));  // goes before its window
    aboutScene.LoadStruct();
    // ExecModal returns when the box closes; the scene, declared after the form, is destroyed
    // before it.
    Ui::Instance().ExecModal(aboutForm.get());
}

namespace {

const QString kLessonList = QStringLiteral("Content\\Listem.lst");
const QString kResetMovie = QStringLiteral("Content\\0.0.dat");

// The first command of a handed-over action, with its first two arguments read.
struct LessonCommand {
    QString name;
    QString arg0;
    QString arg1;
};

LessonCommand FirstCommand(const ActionRequest& action)
{
    // Only the first command is read. For example, "tutor*0//click*x" gives name "tutor" and arg0
    // "0".
    const TSkCommand parsed(action.Action);
    if (parsed.Count() == 0)
        return {};
    const RCommand& command = parsed.Commands().front();
    // GetArg may use this chooser to fetch an argument through the Ui's open-file dialog.
    const FileChooser chooseFile = [](const QString& filter) { return Ui::Instance().OpenFile(filter); };
    return {command.Name, GetArg(command.Args, 0, chooseFile), GetArg(command.Args, 1, chooseFile)};
}

// The value of the line "key=value" whose key is `key` (without regard to case); empty if none.
QString ValueOfKey(const QStringList& lines, const QString& key)
{
    const int index = IndexOfKey(lines, key);
    // Everything after the first '=' is the value, so the line "1.2=a=b" gives "a=b".
    return index < 0 ? QString() : lines[index].section(u'=', 1);
}

}  // namespace

const MainWindow::LessonCommands& MainWindow::ChooserCommands()
{
    static const LessonCommands commands = {
        {"folder", [](MainWindow& window, const QString& arg0) {
             // For example, "folder*3" selects chapter 3 for later "tutor" commands and makes it
             // the current chapter.
             const int chapter = StrToInt(arg0);
             window.SelectedChapter = chapter;
             window.Chapter = chapter;
         }},
        {"tutor", [](MainWindow& window, const QString& arg0) {
             // The chooser counts lessons from 0 and the list from 1, so "tutor*0" in chapter 1
             // starts key "1.1".
             const int lesson = StrToInt(arg0) + 1;
             window.Lesson = lesson;
             window.Chapter = window.SelectedChapter;
             window.StartLesson();
             if (window.showScene_)
                 window.showScene_->Activate();
             window.FocusLesson();
         }},
        {"about", [](MainWindow& window, const QString&) { window.ShowAbout(); }},
    };
    return commands;
}

const MainWindow::LessonCommands& MainWindow::LessonWindowCommands()
{
    static const LessonCommands commands = {
        {"first", [](MainWindow& window, const QString&) {
             // Returns to the chooser. It clears the frame's title and loads the reset movie, and
             // it restores Chapter, which stepping may have moved, to the selected chapter.
             window.ResetLesson();
             window.Chapter = window.SelectedChapter;
             if (window.mainScene_)
                 window.mainScene_->Activate();
         }},
        {"list", [](MainWindow& window, const QString& arg0) { window.StepLesson(arg0); }},
        {"about", [](MainWindow& window, const QString&) { window.ShowAbout(); }},
        {"play", [](MainWindow& window, const QString& arg0) {
             // Only "play*begin", in any case, acts; any other argument is ignored.
             if (arg0.compare(QLatin1String("begin"), Qt::CaseInsensitive) == 0)
                 window.RestartLesson();
         }},
        {"click", [](MainWindow& window, const QString&) { window.FocusLesson(); }},
    };
    return commands;
}

// The chooser shows a command it does not know; the lesson window ignores it.
void MainWindow::HandleMainCommand(const ActionRequest& action)
{
    const LessonCommand command = FirstCommand(action);
    const auto it = ChooserCommands().constFind(command.name);
    if (it != ChooserCommands().constEnd())
        (*it)(*this, command.arg0);
    else
        Ui::Instance().Message(action.Action);
}

void MainWindow::HandleShowCommand(const ActionRequest& action)
{
    const LessonCommand command = FirstCommand(action);
    const auto it = LessonWindowCommands().constFind(command.name);
    if (it != LessonWindowCommands().constEnd())
        (*it)(*this, command.arg0);
}

QString MainWindow::LessonKey() const
{
    // For example, Chapter 2 and Lesson 10 give "2.10".
    return QString::number(Chapter) + u'.' + QString::number(Lesson);
}

TSkFlash* MainWindow::LessonFlash(const QString& name) const
{
    // Null without the lesson scene, or without a Flash object of that name in it.
    return showScene_ ? qobject_cast<TSkFlash*>(showScene_->FindInFamily(name, Family::Flash)) : nullptr;
}

void MainWindow::FocusLesson() const
{
    if (TSkFlash* movie = LessonFlash(QStringLiteral("see_flash")))
        movie->setFocus();
}

void MainWindow::StartLesson()
{
    const QString key = LessonKey();
    const QString value = ValueOfKey(ReadEntryLines(kLessonList), key);
    // The title is the value up to the first '#', so "Second#x" gives "Second".
    LessonTitle = value.section(u'#', 0, 0);
    if (TSkFlash* frame = LessonFlash(QStringLiteral("main_flash"))) {
        // The variables are still set on a frame whose movie failed; the message tells the user
        // that the lesson data did not reach it.
        if (!frame->FailedMovie().isEmpty())
            Ui::Instance().Message(QString::fromUtf8("Фильм-рамка урока ") + frame->FailedMovie()
                                   + QString::fromUtf8(" не загружен: данные урока ему не переданы."));
        // The variables are set in this order: my_play is "stop" while tutor and tutor2 receive
        // the key and title, and becomes "play" only at the end.
        const std::pair<const char*, QString> variables[] = {
            {"name", "0.0"}, {"ext", ".dat"},  {"my_play", "stop"},   {"loading", "1"},
            {"tutor", key},  {"tutor2", LessonTitle}, {"my_frame", "1"}, {"my_play", "play"},
        };
        for (const auto& [name, text] : variables)
            frame->SetVariable(QLatin1String(name), text);
    }
    if (TSkFlash* movie = LessonFlash(QStringLiteral("see_flash"))) {
        // For example, key "1.2" opens "Content\1.2.dat" and plays it from frame 0.
        movie->OpenMovie(QStringLiteral("Content\\") + key + QStringLiteral(".dat"));
        movie->GotoFrame(0);
        movie->Play();
    }
}

void MainWindow::ResetLesson()
{
    if (TSkFlash* frame = LessonFlash(QStringLiteral("main_flash")))
        frame->SetVariable(QStringLiteral("tutor2"), QString());
    if (TSkFlash* movie = LessonFlash(QStringLiteral("see_flash"))) {
        // The reset movie replaces the lesson and is stopped in place.
        movie->OpenMovie(kResetMovie);
        movie->Stop();
    }
}

// Steps through the loose lesson list (no archive fallback) to the next or previous lesson.
void MainWindow::StepLesson(const QString& direction)
{
    QStringList lines = TextLines(ReadWholeFile(ProgramPath(kLessonList)));
    // A blank line would stop every step at it with a conversion error.
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    const int index = IndexOfKey(lines, LessonKey());
    int next = 0;
    if (direction == QLatin1String("++"))
        next = index + 1;
    else if (direction == QLatin1String("--"))
        next = index - 1;
    else
        throw AppError(AppError::Kind::Conversion, QStringLiteral("'%1' is not a valid integer value").arg(direction));
    // A step past either end changes nothing, so Chapter and Lesson keep their values.
    if (next < 0 || next >= lines.size())
        return;
    FocusLesson();
    const QString key = lines[next].section(u'=', 0, 0);
    // The key is split at its dots: "2.10=Title" gives Chapter 2 and Lesson 10.
    Lesson = StrToInt(key.section(u'.', 1));
    Chapter = StrToInt(key.section(u'.', 0, 0));
    StartLesson();
}

// Opening another movie and then the lesson again reloads the lesson from its start.
void MainWindow::RestartLesson()
{
    TSkFlash* movie = LessonFlash(QStringLiteral("see_flash"));
    if (!movie)
        return;
    // The lesson's name is kept so that it can be reopened after the reset movie.
    const QString lesson = movie->MovieName();
    movie->OpenMovie(kResetMovie);
    movie->OpenMovie(lesson);
    movie->GotoFrame(0);
    FocusLesson();
    movie->Play();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The scenes go before the window closes, so the later call from the destructor finds nothing
    // left to reset.
    DestroyScenes();
    event->accept();
}

void MainWindow::DestroyScenes()
{
    // Resetting an already empty pointer does nothing, so calling this twice is harmless.
    mainScene_.reset();
    showScene_.reset();
}

}  // namespace player
