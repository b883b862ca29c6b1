#include "PlayerStartup.h"

#include "ConsoleUi.h"
#include "CourseSearchWindow.h"
#include "DialogUi.h"
#include "ErrorGuard.h"
#include "MainWindow.h"
#include "PathUtils.h"
#include "PictureWindow.h"
#include "PrintEntries.h"
#include "ProgramExit.h"
#include "SceneDump.h"
#include "SceneInterpreter.h"
#include "SessionEnd.h"
#include "SkHtml.h"
#include "Ui.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QScreen>
#include <cstdio>

namespace player {

namespace {

struct Options {
    QString courseFolder;
    bool dump = false;
    QString screenshot;
    QStringList actions;
    QString printTo;
    QString grabFolder;
};

Options ParseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays a multimedia self-study course."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("COURSE_FOLDER"),
                                 QStringLiteral("The course folder (default: the program's own folder)."));
    const QCommandLineOption dump(QStringLiteral("dump"), QStringLiteral("Print the objects of the main window's scenes and exit."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save the main window as PNG and exit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption action(QStringLiteral("action"), QStringLiteral("Run an action string after start-up (repeatable)."),
                                    QStringLiteral("TEXT"));
    const QCommandLineOption printTo(QStringLiteral("print-to"),
                                     QStringLiteral("With --dump or --screenshot: answer every print dialog with all pages into this PDF file."),
                                     QStringLiteral("FILE.pdf"));
    const QCommandLineOption grabWindows(QStringLiteral("grab-windows"),
                                         QStringLiteral("With --dump or --screenshot: save every window the run opens as DIR/NN-OBJECTNAME.png before it closes."),
                                         QStringLiteral("DIR"));
    parser.addOptions({dump, screenshot, action, printTo, grabWindows});
    parser.process(arguments);
    return {parser.positionalArguments().value(0), parser.isSet(dump), parser.value(screenshot), parser.values(action),
            parser.value(printTo), parser.value(grabWindows)};
}

std::unique_ptr<Ui> BatchUi(const Options& options)
{
    auto ui = std::make_unique<ConsoleUi>();
    ui->SetPrintTo(options.printTo);
    if (!options.grabFolder.isEmpty()) {
        QDir().mkpath(options.grabFolder);
        ui->SetGrabFolder(options.grabFolder);
    }
    return ui;
}

void Print(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

void RunActions(MainWindow& window, const QStringList& actions)
{
    for (const QString& action : actions) {
        if (ProgramExit::Quitting())
            return;
        GuardedCall([&] {
            if (SceneInterpreter* scene = window.ActiveScene())
                scene->RunActionString(action);
        });
    }
}

// Prints the dump and saves the screenshot the options ask for.
int Report(MainWindow& window, const Options& options)
{
    if (options.dump) {
        for (const SceneInterpreter* scene : {window.MainScene(), window.ShowScene()}) {
            if (scene)
                Print(SceneDump(*scene));
        }
    }
    if (!options.screenshot.isEmpty()) {
        QCoreApplication::processEvents();
        if (!window.grab().save(options.screenshot, "PNG")) {
            std::fprintf(stderr, "cannot save the screenshot to %s\n", qPrintable(options.screenshot));
            return 1;
        }
    }
    return 0;
}

}  // namespace

int RunPlayer(const QStringList& arguments)
{
    const Options options = ParseOptions(arguments);
    if (!options.courseFolder.isEmpty())
        SetProgramFolder(QDir(options.courseFolder).absolutePath());
    // Course files name some things relative to the current folder; shortcuts started there.
    QDir::setCurrent(FileSystemPath(ProgramFolder()));

    const bool batch = options.dump || !options.screenshot.isEmpty();
    if (batch)
        Ui::Install(BatchUi(options));
    else
        Ui::Install(std::make_unique<DialogUi>());
    InstallPrintCommands();

    TSkHtml::PictureWindow() = &PictureWindow::OpenPictureWindow;
    InstallSessionEnd();
    int status = 0;
    {
        MainWindow window;
        CourseSearchWindow search(ProgramFolder(), &window);
        GuardedCall([&] { window.FormCreate(); });
        window.show();
        RunActions(window, options.actions);
        if (batch)
            status = Report(window, options);
        else if (!ProgramExit::Quitting())  // an action may have ended the program already
            status = QApplication::exec();
    }  // the window takes its scenes down here
    ProgramExit::FinishRestart();
    return status;
}

}  // namespace player
