#include "BuildPaths.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Answer {
    int status;
    QString out;
    QString err;
};

// The player started on a terminal without any display: help, version and mistakes are answered
// before a window system is needed.
Answer RunWithoutDisplay(const QStringList& arguments)
{
    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    player.setProcessEnvironment(environment);
    player.start(BuildPaths::CoursePlayer(), arguments);
    player.waitForFinished(30000);
    return {player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1,
            QString::fromUtf8(player.readAllStandardOutput()), QString::fromUtf8(player.readAllStandardError())};
}

TEST(PlayerOptions, HelpVersionAndMistakesAreAnsweredWithoutADisplay)
{
    const struct {
        QStringList arguments;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {{"--help"}, 0, "COURSE_FOLDER", ""},
        {{"-h"}, 0, "--screenshot <FILE>", ""},
        {{"--version"}, 0, "course-player " COURSE_VERSION "\n", ""},
        {{"--frobnicate"}, 2, "", "Unknown option 'frobnicate'"},
        {{"--screenshot"}, 2, "", "Missing value after '--screenshot'"},
        {{"one", "two"}, 2, "", "Too many course folders"},
    };
    for (const auto& c : cases) {
        const Answer answer = RunWithoutDisplay(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(answer.status, c.status) << what << answer.err.toStdString();
        EXPECT_TRUE(answer.out.contains(QString::fromUtf8(c.out))) << what << answer.out.toStdString();
        EXPECT_TRUE(answer.err.contains(QString::fromUtf8(c.err))) << what << answer.err.toStdString();
        if (c.status == 2) {
            EXPECT_TRUE(answer.err.contains("Usage:")) << what;
        }
    }
}

}  // namespace
