#include "MainWindow.h"
#include "Notebook.h"
#include "SceneInterpreter.h"
#include "ScopedScriptedUi.h"
#include "SkFlash.h"
#include "SkTrackBar.h"
#include "TempCourse.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using namespace player;

namespace {

// The demo course as the build makes it, copied so that the player's files stay out of the build.
class DemoCourseTest : public ::testing::Test {
protected:
    DemoCourseTest()
    {
        const QDir demo(COURSE_DEMO_DIR);
        for (QDirIterator it(demo.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                course.writeFile(demo.relativeFilePath(file.fileName()), file.readAll());
        }
        QDir::setCurrent(course.path());
        window.FormCreate();
    }
    ~DemoCourseTest() override { QDir::setCurrent(previousFolder); }

    template <typename Control>
    Control* Find(const char* name) const
    {
        return qobject_cast<Control*>(window.ShowScene()->Registry().Find(name));
    }

    const QString previousFolder = QDir::currentPath();
    TempCourse course;
    ScopedScriptedUi ui;
    MainWindow window;
};

TEST_F(DemoCourseTest, TheLessonMovieDrivesThePositionBar)
{
    window.MainScene()->RunActionString("tutor*0");
    auto* lesson = Find<TSkFlash>("see_flash");
    auto* bar = Find<TSkTrackBar>("position");
    ASSERT_TRUE(lesson && bar);
    EXPECT_EQ(lesson->MovieName(), "Content\\1.1.dat");
    EXPECT_TRUE(lesson->Following()) << "the lesson movie is bound to the position bar";
    EXPECT_GT(lesson->TotalFrames(), 1);
    EXPECT_EQ(bar->maximum(), lesson->TotalFrames());
    EXPECT_TRUE(ui->Calls().empty());
}

TEST_F(DemoCourseTest, TheFrameMoviesNextAndPreviousStepThroughTheLessons)
{
    window.MainScene()->RunActionString("tutor*0");
    auto* frame = Find<TSkFlash>("main_flash");
    ASSERT_TRUE(frame);
    const struct {
        int frame;   // counted from 0, as the control counts
        const char* lesson;
    } steps[] = {{2, "1.2"}, {2, "2.1"}, {2, "2.1"}, {1, "1.2"}};   // "next" is frame 2, "previous" frame 1
    for (const auto& step : steps) {
        frame->GotoFrame(step.frame);
        frame->Tick();
        EXPECT_EQ(Find<TSkFlash>("see_flash")->MovieName(), QStringLiteral("Content\\%1.dat").arg(step.lesson));
    }
    EXPECT_TRUE(ui->Calls().empty());
}

}  // namespace
