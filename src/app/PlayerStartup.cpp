#include "PlayerStartup.h"

#include "ConsoleText.h"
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
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QScopeGuard>
#include <QScreen>
#include <cstdio>

namespace player {

namespace {

std::unique_ptr<Ui> BatchUi(const PlayerOptions& options)
{
    auto ui = std::make_unique<ConsoleUi>();
    ui->SetPrintTo(options.printTo);
    if (!options.grabFolder.isEmpty()) {
        QDir().mkpath(options.grabFolder);
        ui->SetGrabFolder(options.grabFolder);
    }
    return ui;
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

// The picture format a screenshot's file name asks for by its suffix; PNG for any other name.
QByteArray ScreenshotFormat(const QString& path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray("png");
}

// Prints the dump and saves the screenshot the options ask for.
int Report(MainWindow& window, const PlayerOptions& options)
{
    if (options.dump) {
        for (const SceneInterpreter* scene : {window.MainScene(), window.ShowScene()}) {
            if (scene)
                PrintUtf8(stdout, SceneDump(*scene));
        }
    }
    if (!options.screenshot.isEmpty()) {
        QCoreApplication::processEvents();
        if (!window.grab().save(options.screenshot, ScreenshotFormat(options.screenshot).constData())) {
            std::fprintf(stderr, "cannot save the screenshot to %s\n", qPrintable(options.screenshot));
            return 1;
        }
    }
    return 0;
}

// Started without a course folder from outside a course (from the desktop's menu, say), the
// player opens the demo course installed beside it.
QString DefaultCourseFolder()
{
    const QDir own(QCoreApplication::applicationDirPath());
    if (!own.entryList({QStringLiteral("struct_main.txt"), QStringLiteral("interface.dat")}, QDir::Files).isEmpty())
        return {};
    const QDir demo(own.absoluteFilePath(QStringLiteral("../share/course-player/demo-course")));
    return demo.exists() ? demo.canonicalPath() : QString();
}

}  // namespace

int RunPlayer(const PlayerOptions& options)
{
    const QString courseFolder = options.courseFolder.isEmpty() ? DefaultCourseFolder() : options.courseFolder;
    if (!courseFolder.isEmpty())
        SetProgramFolder(QDir(courseFolder).absolutePath());
    // Course files name some things relative to the current folder; shortcuts started there.
    QDir::setCurrent(FileSystemPath(ProgramFolder()));

    const bool batch = options.Batch();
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
        std::unique_ptr<CourseSearchWindow> search;
        CourseSearching() = CourseSearchWindow::OnDemand(search, ProgramFolder(), &window);
        const auto searchGone = qScopeGuard([] { CourseSearching() = nullptr; });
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
