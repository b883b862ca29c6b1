#include "CourseChecker.h"

#include "ActionChecker.h"
#include "EntryFile.h"
#include "FileChecker.h"
#include "MainWindow.h"
#include "PreviewWindow.h"
#include "ResourceLoader.h"
#include "SceneChecker.h"

namespace player {

namespace {

const QString kMainScene = QStringLiteral("struct_main.txt");
const QString kShowScene = QStringLiteral("struct_show.txt");
const QString kPrintScene = QStringLiteral("struct_print.txt");
const QString kAboutScene = QStringLiteral("struct_about.txt");
const QString kLessonList = QStringLiteral("Content\\Listem.lst");
const QString kResetMovie = QStringLiteral("Content\\0.0.dat");

template <typename Table>
ActionChecker::Owner OwnerOf(const Table& commands)
{
    ActionChecker::Owner owner{true, {}};
    for (auto it = commands.constBegin(); it != commands.constEnd(); ++it)
        owner.commands.insert(it.key());
    return owner;
}

// The windows that hand the commands their scene does not know to their own handlers: the main
// window its lesson commands, the print preview its page commands. Other scenes have no owner.
ActionChecker::Owner OwnerOfScene(const QString& scene)
{
    if (scene.compare(kMainScene, Qt::CaseInsensitive) == 0)
        return OwnerOf(MainWindow::ChooserCommands());
    if (scene.compare(kShowScene, Qt::CaseInsensitive) == 0)
        return OwnerOf(MainWindow::LessonWindowCommands());
    if (scene.compare(kPrintScene, Qt::CaseInsensitive) == 0)
        return OwnerOf(PreviewWindow::OwnCommands());
    return {};
}

}  // namespace

CourseChecker::Result CourseChecker::Check()
{
    CheckContext context;
    FileChecker files(context);
    for (const QString& scene : {kMainScene, kShowScene})
        context.QueueScene(scene, {scene, 0});
    // The print preview and the about box are built only when a course ships them.
    for (const QString& scene : {kPrintScene, kAboutScene}) {
        if (ResourceExists(scene))
            context.QueueScene(scene, {scene, 0});
    }
    QString scene;
    Place namedAt;
    while (context.NextScene(scene, namedAt))
        CheckScene(context, files, scene, namedAt);
    CheckLessons(context, files);
    files.ReportUnused();
    return {context.TakeDiagnostics(), context.GetSummary()};
}

void CourseChecker::CheckScene(CheckContext& context, FileChecker& files, const QString& scene, const Place& namedAt)
{
    if (!ResourceExists(scene)) {
        context.Report(namedAt, "missing-scene",
                       QString::fromUtf8("Файл сцены %1 не найден ни в папке курса, ни в архиве.").arg(scene));
        return;
    }
    context.MarkUsed(scene);
    SceneChecker(context, files, CheckContext::CourseFile(scene), OwnerOfScene(scene)).Check();
}

// Each line "chapter.lesson=title" of the lesson list names the movie Content\chapter.lesson.dat;
// the lesson window also opens the reset movie. Without a list no lesson starts.
void CourseChecker::CheckLessons(CheckContext& context, FileChecker& files)
{
    const Place listed{CheckContext::CourseFile(kLessonList), 0};
    if (!ResourceExists(kLessonList)) {
        context.Report(listed, "missing-file", Diagnostic::Severity::Warning,
                       QString::fromUtf8("Список уроков %1 не найден: уроки не запускаются.").arg(kLessonList));
        return;
    }
    context.MarkUsed(kLessonList);
    const QStringList lines = ReadEntryLines(kLessonList);
    context.CountFileRead();
    files.CheckMovie(kResetMovie, listed);
    for (int i = 0; i < lines.size(); ++i) {
        const QString key = lines[i].section(u'=', 0, 0);
        if (lines[i].contains(u'=') && !key.isEmpty())
            files.CheckMovie(QStringLiteral("Content\\") + key + QStringLiteral(".dat"), {listed.file, i + 1});
    }
}

}  // namespace player
