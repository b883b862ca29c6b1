/*
 * Starts the built player with every display variable removed and checks what help, version and
 * wrong arguments give. Each case looks for a fragment of stdout and of stderr and checks the exit
 * status: 0 for answers, 2 for mistakes. Mistakes must also print the usage text.
 */
#include "PlayerRun.h"

#include <gtest/gtest.h>

namespace {

// The player started on a terminal without any display: help, version and mistakes are answered
// before a window system is needed.
PlayerRun RunWithoutDisplay(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no DISPLAY, no WAYLAND_DISPLAY and no forced platform, any attempt to open a window
    // system would fail the run.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    return PlayerRun::Of(arguments, environment);
}

TEST(PlayerOptions, HelpVersionAndMistakesAreAnsweredWithoutADisplay)
{
    // The out and err fields are fragments searched for with contains, not whole outputs.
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
        const PlayerRun answer = RunWithoutDisplay(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(answer.status, c.status) << what << answer.err.toStdString();
        EXPECT_TRUE(answer.out.contains(QString::fromUtf8(c.out))) << what << answer.out.toStdString();
        EXPECT_TRUE(answer.err.contains(QString::fromUtf8(c.err))) << what << answer.err.toStdString();
        // Usage errors exit with 2 and also print the usage text on stderr.
        if (c.status == 2) {
            EXPECT_TRUE(answer.err.contains("Usage:")) << what;
        }
    }
}

}  // namespace
