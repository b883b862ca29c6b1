/*
 * Checks MainWindow in two ways. In-process tests build it with FormCreate over a TempCourse that
 * holds struct_main.txt and struct_show.txt, while ScopedScriptedUi records or scripts the
 * dialogs. Other tests start the built player as a separate offscreen process through PlayerRun
 * and read its --dump output, its exit status and the pictures that --screenshot writes. The main
 * scene is always loaded before the show scene, so a failure in the main scene leaves no show
 * scene. Each test gets a fresh course folder and scripted UI from the fixture.
 */
#include "AppError.h"
#include "CodePage.h"
#include "MainWindow.h"
#include "Notebook.h"
#include "PathUtils.h"
#include "PlayerRun.h"
#include "SceneInterpreter.h"
#include "ScopedScriptedUi.h"
#include "SkinForm.h"
#include "TempCourse.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <gtest/gtest.h>

using namespace player;

namespace {

using Kind = ScriptedUi::Kind;

// The caption becomes the window title, as the first test checks, and the button gives the chooser
// something to hold.
const char* const kMainScene = "[main]\ntype=form\ncaption=Chooser\n[choose]\ntype=button\n";
// The sp_button names the flash object as its master, so in the dump the play line carries "movie"
// in its master field.
const char* const kShowScene = "[show]\ntype=form\n[movie]\ntype=flash\n[play]\ntype=sp_button\nmaster=movie\n";

// The player on the offscreen platform.
PlayerRun RunPlayer(const QStringList& arguments)
{
    // Starts from the whole test environment so that build and library paths reach the child, and
    // only the platform plugin is changed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return PlayerRun::Of(arguments, environment);
}

class MainWindowTest : public ::testing::Test {
protected:
    // Scene text is written in the bytes that CodePage::ToAnsi produces, not as UTF-8, so
    // non-ASCII captions reach the player in the course's encoding.
    void WriteScene(const QString& name, const char* text)
    {
        course.writeFile(name, CodePage::ToAnsi(QString::fromUtf8(text)));
    }

    // A fresh temporary course folder for each test, in which the player under test looks for its
    // scene files.
    TempCourse course;
    ScopedScriptedUi ui;
};

TEST_F(MainWindowTest, StartsOnTheChooserPage)
{
    WriteScene("struct_main.txt", kMainScene);
    WriteScene("struct_show.txt", kShowScene);
    // A plain text file where the control library would be, which must fail to load without any
    // dialog being raised.
    course.writeFile("Drives/FlashEx.ocx", "not a library");
    MainWindow window;
    window.FormCreate();

    ASSERT_NE(window.MainScene(), nullptr);
    ASSERT_NE(window.ShowScene(), nullptr);
    // After FormCreate the page stack shows the main scene's page, and the show scene sits at
    // index 1 behind it.
    EXPECT_EQ(window.Pages()->CurrentIndex(), window.MainScene()->PageIndex());
    EXPECT_EQ(window.ActiveScene(), window.MainScene());
    EXPECT_EQ(window.ShowScene()->PageIndex(), 1);
    EXPECT_EQ(window.windowTitle(), "Chooser");
    EXPECT_TRUE(ui->Calls().empty()) << "a control file that does not load is ignored quietly";

    // Activating the show scene makes it the active scene; page 1 is not checked here.
    window.ShowScene()->Activate();
    EXPECT_EQ(window.ActiveScene(), window.ShowScene());
}

// A course folder is data: a library put where the Windows control file lies is never loaded,
// so neither its load-time code nor its registration entry runs.
TEST_F(MainWindowTest, ControlFileOfTheCourseIsNeverRunAsCode)
{
    WriteScene("struct_main.txt", kMainScene);
    WriteScene("struct_show.txt", kShowScene);
    // An empty file is written first only so that the Drives folder exists for the copy that
    // follows.
    course.writeFile("Drives/FlashEx.ocx", QByteArray());
    const QString control = course.filePath("Drives/FlashEx.ocx");
    // Puts the probe library in place of the control file.
    ASSERT_TRUE(QFile::remove(control) && QFile::copy(NATIVE_LIBRARY_PROBE, control));
    const QString marker = course.filePath("loaded");
    // The marker path is passed through the environment, and the test asks only that no file
    // exists there afterward.
    qputenv("COURSE_LIBRARY_PROBE_MARKER", marker.toLocal8Bit());
    {
        // Scoped, so the window is destroyed before the variable is removed and the marker is
        // checked.
        MainWindow window;
        window.FormCreate();
    }
    qunsetenv("COURSE_LIBRARY_PROBE_MARKER");
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(MainWindowTest, ClosingTakesBothScenesDownOnceWithTheirTemporaryFiles)
{
    WriteScene("struct_main.txt", kMainScene);
    WriteScene("struct_show.txt", kShowScene);
    MainWindow window;
    window.FormCreate();
    // The paths are read before closing, because closing sets both scene pointers to null.
    const QStringList temps = {FileSystemPath(window.MainScene()->TempFile()),
                               FileSystemPath(window.ShowScene()->TempFile())};
    for (const QString& temp : temps)
        EXPECT_TRUE(QFile::exists(temp));
    // Shown first, so that close() goes through a real close of a visible window.
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(window.MainScene(), nullptr);
    EXPECT_EQ(window.ShowScene(), nullptr);
    for (const QString& temp : temps)
        EXPECT_FALSE(QFile::exists(temp)) << temp.toStdString();
    EXPECT_TRUE(window.close()) << "closing again finds nothing left to take down";
}

TEST_F(MainWindowTest, MissingMainSceneStopsStartUpButTheWindowStillCloses)
{
    WriteScene("struct_show.txt", kShowScene);
    MainWindow window;
    try {
        // FormCreate must throw AppError for the missing main scene file; reaching the next line
        // counts as a failure.
        window.FormCreate();
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.text(), QString::fromUtf8("GetData. Не найден файл: struct_main.txt"));
    }
    // The main scene is loaded before the show scene, so the show scene is never created.
    EXPECT_EQ(window.ShowScene(), nullptr) << "start-up ends at the failing scene";
    window.show();
    EXPECT_TRUE(window.close());
}

TEST_F(MainWindowTest, AboutBoxIsBuiltAnewEachTimeAndLeavesTheMainWindowAsItWas)
{
    WriteScene("struct_main.txt", kMainScene);
    WriteScene("struct_show.txt", kShowScene);
    WriteScene("struct_about.txt", "[about]\ntype=form\ncaption=About\n[ok]\ntype=button\n");
    MainWindow window;
    window.FormCreate();
    QStringList seen;
    // Records the title of every modal widget that is shown, so two calls must give two separate
    // About windows.
    ui->OnModal([&](QWidget& about) { seen << about.windowTitle(); });
    window.ShowAbout();
    window.ShowAbout();
    EXPECT_EQ(seen, QStringList({"About", "About"}));
    // Page 0 and the main scene stay current, so showing the dialog switches no page.
    EXPECT_EQ(window.Pages()->CurrentIndex(), 0);
    EXPECT_EQ(window.ActiveScene(), window.MainScene());
}

// The player as authors run it: --dump lists the objects of both scenes and the leftovers.
TEST_F(MainWindowTest, DumpListsEveryObjectInCreationOrder)
{
    // Button b names panel p, which comes after it, and label lost names a master that never
    // exists. The dump therefore prints p before b and reports lost as a leftover.
    WriteScene("struct_main.txt", "[main]\ntype=form\n[b]\ntype=button\nmaster=p\n[p]\ntype=panel\nleft=5\ntop=6\n"
                                  "width=70\nheight=80\n[lost]\ntype=label\nmaster=nowhere\n");
    WriteScene("struct_show.txt", kShowScene);
    const PlayerRun run = RunPlayer({course.path(), "--dump"});
    EXPECT_EQ(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // Five lines are expected: p, b and the leftover from the main scene, then movie and play from
    // the show scene.
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    // The fields are tab-separated: name, type, class, master ("-" for none), a scene field (0
    // here, 1 for show objects), geometry left,top,width,height, then visible and enabled, with a
    // trailing tab.
    EXPECT_EQ(lines[0], "p\tpanel\tTSkPanel\t-\t0\t5,6,70,80\t1\t1\t");
    EXPECT_TRUE(lines[1].startsWith("b\tbutton\t")) << lines[1].toStdString();
    // The field after the master is 0 for a main-scene object, while play in the show scene has 1.
    EXPECT_TRUE(lines[1].contains("\tp\t0\t"));
    EXPECT_EQ(lines[2], "leftover lost");
    EXPECT_TRUE(lines[3].startsWith("movie\tflash\t"));
    EXPECT_TRUE(lines[4].startsWith("play\tsp_button\t"));
    EXPECT_TRUE(lines[4].contains("\tmovie\t1\t"));
}

TEST_F(MainWindowTest, ActionsRunBeforeTheDump)
{
    WriteScene("struct_main.txt", "[main]\ntype=form\n[panel1]\ntype=panel\n");
    WriteScene("struct_show.txt", kShowScene);
    // The action hides panel1 with visible 0 before the dump is written, so the dump shows the
    // state after the action.
    const QString dump = RunPlayer({course.path(), "--action", "visible*panel1*0", "--dump"}).out;
    EXPECT_TRUE(dump.startsWith("panel1\tpanel\tTSkPanel\t-\t0\t")) << dump.toStdString();
    // The last two fields of the first line are visible and enabled, so "\t0\t1\t" means hidden
    // but still enabled.
    EXPECT_TRUE(dump.section('\n', 0, 0).endsWith("\t0\t1\t")) << "hidden, enabled: " << dump.toStdString();
}

// A form asking for more than the largest window size gets that size, and its screenshot too.
TEST_F(MainWindowTest, ScreenshotsOfWindowsOfAnySize)
{
    // The expected limit comes from the same function the form uses.
    const QSize largest = SkinForm::LargestSize(QGuiApplication::primaryScreen());
    struct Case {
        const char* size;
        QSize saved;
    };
    // Width and height are limited separately: 100000x300 keeps its 300 height. Minimum sizes
    // above the limit, extreme positions and INT_MAX sizes all end at the largest size.
    const Case cases[] = {
        {"width=500\nheight=400\n", QSize(500, 400)},
        {"width=100000\nheight=100000\n", largest},
        {"width=2147483647\nheight=2147483647\nleft=2147483647\ntop=-2147483648\n", largest},
        {"width=100000\nheight=300\n", QSize(largest.width(), 300)},
        {"width=300\nheight=400\nmin_width=2147483647\nmin_height=100000\n", largest},
    };
    WriteScene("struct_show.txt", kShowScene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        WriteScene("struct_main.txt", (QByteArray("[main]\ntype=form\n") + c.size).constData());
        const QString picture = course.filePath("shot.png");
        // Removes the picture left by the previous case, so a run that writes nothing is read as a
        // null image and fails the check.
        QFile::remove(picture);
        const PlayerRun run = RunPlayer({course.path(), "--screenshot", picture});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(QImage(picture).size(), c.saved);
    }
}

// A known picture suffix names the format; any other name gets PNG.
TEST_F(MainWindowTest, ScreenshotFormatFollowsTheSuffix)
{
    WriteScene("struct_main.txt", "[main]\ntype=form\n");
    WriteScene("struct_show.txt", kShowScene);
    // The suffix is matched without regard to case, so shot.PNG is PNG, and the unknown suffix
    // ".picture" falls back to PNG.
    for (const auto& [name, format] : {std::pair{"shot.bmp", "bmp"}, {"shot.PNG", "png"}, {"shot.picture", "png"}}) {
        const QString picture = course.filePath(name);
        const PlayerRun run = RunPlayer({course.path(), "--screenshot", picture});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(QImageReader(picture).format(), format) << name;
    }
}

TEST_F(MainWindowTest, BatchRunsReportErrorsOnOneLineAndStillFinish)
{
    // No scene files are written. The batch run still exits with 0 and reports the load error on a
    // single "error: " line on stderr.
    const PlayerRun run = RunPlayer({course.path(), "--dump"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("error: GetData. Не найден файл: struct_main.txt\n")));
}

}  // namespace
