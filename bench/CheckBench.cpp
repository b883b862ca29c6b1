// The course checker on a generated course of 20 scenes with 1,000 objects, 2,000 pages, 10,000
// archive members and 20 lesson movies: the time of one whole check and the process's peak memory
// after it.
#include "ArchiveWriter.h"
#include "CodePage.h"
#include "CourseChecker.h"
#include "MovieWriter.h"
#include "PathUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

using namespace player;

namespace {

// Each scene gets a form, a menu, a view, a tree, ten panels and 36 buttons, 50 objects in all, so
// 20 scenes give 1,000 objects and 2,000 pages.
constexpr int kScenes = 20;
constexpr int kObjectsPerScene = 50;
constexpr int kPagesPerScene = 100;
constexpr int kPicturesPerPage = 4;
constexpr int kLessons = 20;

// Unlike the shared helper in BenchFiles.h, reports a failed open or a short write on stderr, so a
// broken fixture shows up before the timings.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Scene 0 is struct_main.txt and scene 1 struct_show.txt; any other number n gives struct_sn.txt,
// e.g. 5 gives struct_s5.txt.
QString SceneName(int scene)
{
    return scene == 0 ? QStringLiteral("struct_main.txt")
           : scene == 1 ? QStringLiteral("struct_show.txt")
                        : QStringLiteral("struct_s%1.txt").arg(scene);
}

// The name as pages refer to it, with backslashes: (3, 7) gives pages\s3\page7.htm. The same file
// is written to disk with forward slashes in the fixture.
QString PageName(int scene, int page)
{
    return QStringLiteral("pages\\s%1\\page%2.htm").arg(scene).arg(page);
}

// A page with its pictures, a link to the next page of its scene and an action link.
QByteArray Page(int scene, int page)
{
    QString html = QStringLiteral("<html><head><title>Страница %1</title></head><body>\r\n<h1>Страница %1</h1>\r\n").arg(page);
    for (int p = 0; p < kPicturesPerPage; ++p)
        html += QStringLiteral("<p>Рисунок и текст урока.</p><img src=\"pics\\p%1_%2.png\">\r\n").arg(page).arg(p);
    // The link wraps at the end of the scene: page 99 points to page0.htm.
    html += QStringLiteral("<a href=\"page%1.htm\">Дальше</a> <a href=\"$html_go_top*view\">Наверх</a>\r\n</body></html>\r\n")
                .arg((page + 1) % kPagesPerScene);
    (void)scene;
    return CodePage::ToAnsi(html);
}

// A form, a menu, a view, a tree of the scene's pages, ten panels and buttons on them; the main
// scene's buttons open the other scenes.
QByteArray Scene(int scene)
{
    // The tree's action loads its chosen page into the view, and link_html ties the tree to that
    // view.
    QStringList lines = {"[form]", "type=form", "caption=Сцена", "width=800", "height=600",
                         "[menu]", "type=pop_menu", "caption=Наверх;Назад", "action=html_go_top*view;html_back*view",
                         "[view]", "type=html", "align=client", QStringLiteral("load=%1").arg(PageName(scene, 0)),
                         "[tree]", "type=tree", "align=left", "width=200", QStringLiteral("load=lists\\s%1.txt").arg(scene),
                         "action=html_load*view*insert", "link_html=view"};
    for (int p = 0; p < 10; ++p)
        lines += {QStringLiteral("[panel%1]").arg(p), "type=panel", "align=top", "height=30"};
    // The four named objects and ten panels take 14 of the 50 slots, which leaves 36 buttons.
    for (int b = 0; b < kObjectsPerScene - 14; ++b) {
        // Targets run over scenes 2 to 19: button 0 opens scene 2 and button 17 opens scene 19.
        const int target = 2 + b % (kScenes - 2);
        // Only the main scene's first 18 buttons open other scenes. Every other button hides panel
        // b % 10 and scrolls the view to the top.
        const QString action = scene == 0 && b < kScenes - 2 ? QStringLiteral("form_show*%1").arg(SceneName(target))
                                                             : QStringLiteral("visible*panel%1*0//html_go_top*view").arg(b % 10);
        lines += {QStringLiteral("[button%1]").arg(b), "type=button", QStringLiteral("master=panel%1").arg(b % 10),
                  QStringLiteral("left=%1").arg(b * 20), "caption=Кнопка", QStringLiteral("action=%1").arg(action)};
    }
    return CodePage::ToAnsi(lines.join("\r\n"));
}

// One "caption;page" line per page of the scene, the list the tree's load= entry names.
QByteArray TreeItems(int scene)
{
    QStringList lines;
    for (int page = 0; page < kPagesPerScene; ++page)
        lines.append(QStringLiteral("Страница %1;%2").arg(page).arg(PageName(scene, page)));
    return CodePage::ToAnsi(lines.join("\r\n"));
}

// A movie of 100 empty frames.
QByteArray LessonMovie()
{
    swfwriter::MovieWriter movie(800, 600, 12);
    for (int frame = 0; frame < 100; ++frame)
        movie.frame();
    return movie.bytes();
}

struct Fixture {
    QTemporaryDir dir;
    CourseChecker::Result first;

    Fixture()
    {
        const QString source = dir.path() + "/source/";
        // Counts what goes into the archive: two text files per scene and each page with its four
        // pictures, 502 a scene and 10,040 in all.
        int members = 0;
        for (int scene = 0; scene < kScenes; ++scene) {
            WriteFile(source + SceneName(scene), Scene(scene));
            WriteFile(source + QStringLiteral("lists/s%1.txt").arg(scene), TreeItems(scene));
            members += 2;
            for (int page = 0; page < kPagesPerScene; ++page) {
                const QString folder = source + QStringLiteral("pages/s%1/").arg(scene);
                WriteFile(folder + QStringLiteral("page%1.htm").arg(page), Page(scene, page));
                for (int p = 0; p < kPicturesPerPage; ++p)
                    WriteFile(folder + QStringLiteral("pics/p%1_%2.png").arg(page).arg(p), QByteArray(64, 'x'));
                members += 1 + kPicturesPerPage;
            }
        }
        const QString course = dir.path() + "/course/";
        QDir().mkpath(course);
        // The lesson movies are written beside the archive, in Content, and not packed into it.
        ArchiveWriter::Pack(source, course + "interface.dat");
        QStringList lessons;
        for (int lesson = 1; lesson <= kLessons; ++lesson) {
            // Each list line "1.n=Урок n" matches the movie Content/1.n.dat written next to it.
            // 0.0.dat below is written but not listed.
            lessons.append(QStringLiteral("1.%1=Урок %1").arg(lesson));
            WriteFile(course + QStringLiteral("Content/1.%1.dat").arg(lesson), LessonMovie());
        }
        WriteFile(course + "Content/0.0.dat", LessonMovie());
        WriteFile(course + "Content/Listem.lst", CodePage::ToAnsi(lessons.join("\r\n")));
        SetProgramFolder(course);
        QThread::msleep(200);  // the archive's time ages past the window in which it is not trusted
        // The first check runs once, outside any timing. Its summary feeds the counters, and its
        // findings are counted here.
        first = CourseChecker().Check();
        std::fprintf(stderr, "%d archive members, %zu findings on the first check\n", members, first.diagnostics.size());
    }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

// On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes. It is the peak since
// the process began, so it includes building the fixture.
double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_CheckCourse(benchmark::State& state)
{
    // Builds the fixture before the timed loop, so writing and packing the course is not measured.
    TheFixture();
    int objects = 0;
    for (const auto& [type, count] : TheFixture().first.summary.objectsByType)
        objects += count;
    for (auto _ : state)
        benchmark::DoNotOptimize(CourseChecker().Check());
    state.counters["objects"] = objects;
    state.counters["files_read"] = TheFixture().first.summary.filesRead;
    state.counters["actions"] = TheFixture().first.summary.actionsChecked;
    state.counters["peak_rss_MB"] = PeakMegabytes();
}

// A fixed three iterations, since one whole check of the course takes long.
BENCHMARK(BM_CheckCourse)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
