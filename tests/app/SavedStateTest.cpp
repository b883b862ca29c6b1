/*
 * Runs the built player as separate processes that share one temporary home, with XDG_CONFIG_HOME
 * and XDG_RUNTIME_DIR pointed into it, so that each run reads what the run before it saved. The
 * main scene stores its settings under the registry path Software\Test\Runs, which the player
 * writes as a .reg file under the config folder. The tests cover favourites and the window
 * position across runs, shutdown by SIGTERM, and a truncated settings file. Scene files are
 * unpacked into the runtime folder while the scenes are loaded.
 */
#include "BuildPaths.h"
#include "CodePage.h"
#include "TempCourse.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace player;

namespace {

// A chooser scene with a favourites menu over a topic tree, kept under its own registry path.
const char* const kMainScene = R"([main]
type=form
reg_dat=Software\Test\Runs
save_pos=1
[fav]
type=pop_menu
favorite=1
glob_action=nil
caption=Add
action=tree_add_favorite*toc
[toc]
type=tree
width=200
height=200
action=go*insert
load=topics.txt
)";

// Real runs of the player sharing one configuration folder, as a learner's runs do.
class SavedStateTest : public ::testing::Test {
protected:
    // Each test starts from the same course: a tree of three topics, each line giving a caption
    // and a page separated by ";".
    SavedStateTest()
    {
        course.writeFile("struct_main.txt", CodePage::ToAnsi(QString::fromUtf8(kMainScene)));
        course.writeFile("struct_show.txt", "[show]\ntype=form\n");
        course.writeFile("topics.txt", "A;a.htm\nB;b.htm\nC;c.htm\n");
        QDir().mkpath(home.path() + "/runtime");
        // The XDG base directory spec expects a runtime directory that only its owner can read,
        // write and enter; looser modes can make Qt warn or reject it.
        QFile::setPermissions(home.path() + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Where the player unpacks the scenes' struct files while they are loaded.
    QString temp() const { return home.path() + "/runtime/course-player"; }
    // The backslash-separated reg_dat path of the scene becomes folders under
    // config/course-player, with a .reg suffix.
    QString settingsFile() const { return home.path() + "/config/course-player/Software/Test/Runs.reg"; }

    void Start(QProcess& player, QStringList arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
        environment.insert("XDG_RUNTIME_DIR", home.path() + "/runtime");
        player.setProcessEnvironment(environment);
        player.start(BuildPaths::CoursePlayer(), QStringList{course.path()} + arguments);
    }

    // A run with --dump: its standard output and error.
    std::pair<QString, QString> Dump(const QStringList& arguments = {})
    {
        QProcess player;
        // --dump comes before any extra arguments, so the actions passed in run before the dump is
        // written.
        Start(player, QStringList{"--dump"} + arguments);
        // EXPECT rather than ASSERT, so the output is still returned and the caller's checks
        // report what went wrong.
        EXPECT_TRUE(player.waitForFinished(60000));
        EXPECT_EQ(player.exitCode(), 0);
        return {QString::fromUtf8(player.readAllStandardOutput()), QString::fromUtf8(player.readAllStandardError())};
    }

    QTemporaryDir home;
    TempCourse course;
};

TEST_F(SavedStateTest, FavouritesAndThePositionComeBackInTheNextRun)
{
    // "//" separates actions: tree_go selects the node with page b.htm, then tree_add_favorite
    // adds it to the menu.
    const auto [first, firstErrors] = Dump({"--action", "tree_go*toc*b.htm//tree_add_favorite*toc"});
    EXPECT_TRUE(first.contains("fav\tpop_menu\tTSkPopMenu\t")) << first.toStdString();
    // The menu holds the fixed Add item and then favourite B. Its action go*b.htm is the tree's
    // go*insert with insert replaced by the node's page.
    EXPECT_TRUE(first.contains("item\tAdd\ttree_add_favorite*toc\nitem\tB\tgo*b.htm\n")) << first.toStdString();
    EXPECT_EQ(firstErrors, "");

    QFile settings(settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "written where XDG_CONFIG_HOME says";
    const QString text = QString::fromUtf8(settings.readAll());
    // A saved favourite is stored as an index, then caption=action, for example
    // favorite_0=B=go*b.htm.
    EXPECT_TRUE(text.contains("favorite_0=B=go*b.htm\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("pos_frmMain=")) << text.toStdString();

    // This run has no actions, so the favourite can only have come from the settings file.
    const auto [second, secondErrors] = Dump();
    EXPECT_TRUE(second.contains("item\tAdd\ttree_add_favorite*toc\nitem\tB\tgo*b.htm\n")) << second.toStdString();
    EXPECT_EQ(secondErrors, "");
}

TEST_F(SavedStateTest, TheWindowComesBackWhereItWas)
{
    QDir().mkpath(QFileInfo(settingsFile()).path());
    QFile settings(settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // A window position of 37,41 at 640x480 with a trailing field of 0, followed by a "; end" line
    // after the last entry.
    settings.write("pos_frmMain=37;41;640;480;0\n; end\n");
    settings.close();
    Dump();
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("pos_frmMain=37;41;640;480;0\n")) << "restored, then saved unchanged";
}

TEST_F(SavedStateTest, EndingTheProgramWithSigtermKeepsTheNewFavourite)
{
    QProcess player;
    Start(player, {"--action", "tree_go*toc*c.htm//tree_add_favorite*toc"});
    // Both scenes have copied their struct files once they are loaded; the action runs before the
    // event loop can take the signal.
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms, for at most 60 s, until both scenes have unpacked their BMA files, so the
    // signal arrives after loading.
    while (QDir(temp()).entryList({"BMA*"}, QDir::Files).size() < 2 && waited.elapsed() < 60000)
        QThread::msleep(20);
    // terminate sends SIGTERM on Unix; the player must handle it and exit normally with code 0.
    player.terminate();
    ASSERT_TRUE(player.waitForFinished(60000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    // No BMA files are left, so both scenes went through their normal shutdown.
    EXPECT_TRUE(QDir(temp()).entryList({"BMA*"}, QDir::Files).isEmpty()) << "the scenes were taken down";

    const auto [dump, errors] = Dump();
    EXPECT_TRUE(dump.contains("item\tC\tgo*c.htm\n")) << dump.toStdString();
}

TEST_F(SavedStateTest, AHalfWrittenSettingsFileGivesOneMessageAndAWorkingWindow)
{
    // Adds two favourites, A then B, so that cutting the file in half damages saved data.
    Dump({"--action", "tree_go*toc*a.htm//tree_add_favorite*toc//tree_go*toc*b.htm//tree_add_favorite*toc"});
    QFile settings(settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadWrite));
    settings.resize(settings.size() / 2);
    settings.close();

    const auto [dump, errors] = Dump();
    // The damaged-file message must appear exactly once for the whole run.
    EXPECT_EQ(errors.count(QString::fromUtf8("повреждён")), 1) << errors.toStdString();
    EXPECT_TRUE(dump.contains("toc\ttree\t")) << "the window is built";
    // Favourite A does not come back, so nothing is read from the damaged file.
    EXPECT_FALSE(dump.contains("item\tA\t"));

    const auto [again, againErrors] = Dump();
    // A third run reads without errors, so the second run replaced the damaged file when it ended.
    EXPECT_EQ(againErrors, "") << "the settings were written whole when the run ended";
}

}  // namespace
