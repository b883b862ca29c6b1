#include "Actions.h"
#include "AppError.h"
#include "CodePage.h"
#include "MainWindow.h"
#include "MovieWriter.h"
#include "Notebook.h"
#include "SceneInterpreter.h"
#include "ScopedScriptedUi.h"
#include "SkFlash.h"
#include "TempCourse.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace player;

namespace {

using Kind = ScriptedUi::Kind;
using swfwriter::Actions;

// A movie of empty frames whose first frame runs the script.
QByteArray Movie(int frames, const Actions& firstFrame = {})
{
    swfwriter::MovieWriter movie(550, 400, 12);
    movie.frame().action(firstFrame);
    for (int frame = 2; frame <= frames; ++frame)
        movie.frame();
    return movie.bytes();
}

// A movie of empty frames whose frame `frame` runs the script.
QByteArray MovieWithScriptAt(int frames, int frame, const Actions& script)
{
    swfwriter::MovieWriter movie(550, 400, 12);
    for (int number = 1; number <= frames; ++number)
        movie.frame().action(number == frame ? script : Actions());
    return movie.bytes();
}

class LessonPlayerTest : public ::testing::Test {
protected:
    LessonPlayerTest()
    {
        QDir::setCurrent(course.path());  // as the player does at start-up
        Write("struct_main.txt", "[main]\ntype=form\n[chooser]\ntype=panel\n");
        Write("Content/Listem.lst", "1.1=Введение#lead\n1.2=Второй урок\n3.1=Глава три\n");
        for (const char* lesson : {"0.0", "1.1", "1.2", "3.1"})
            course.writeFile(QStringLiteral("Content/%1.dat").arg(lesson), Movie(5));
    }

    void SetUp() override
    {
        Start("[show]\ntype=form\n[main_flash]\ntype=flash\n[see_flash]\ntype=flash\n"
              "[next]\ntype=sp_button\naction=list*++\n");
    }

    void Start(const char* lessonWindow)
    {
        Write("struct_show.txt", lessonWindow);
        window.FormCreate();
    }

    void Write(const QString& file, const char* text)
    {
        course.writeFile(file, CodePage::ToAnsi(QString::fromUtf8(text)));
    }

    void Chooser(const QString& action) { window.MainScene()->RunActionString(action); }
    void Lesson(const QString& action) { window.ShowScene()->RunActionString(action); }

    TSkFlash* Flash(const char* name) const
    {
        return qobject_cast<TSkFlash*>(window.ShowScene()->Registry().Find(name));
    }

    QString Variables() const
    {
        QStringList pairs;
        for (const auto& [name, value] : Flash("main_flash")->VariablesSet())
            pairs << name + '=' + value;
        return pairs.join(' ');
    }

    ~LessonPlayerTest() override { QDir::setCurrent(previousFolder); }

    const QString previousFolder = QDir::currentPath();
    TempCourse course;
    ScopedScriptedUi ui;
    MainWindow window;
};

TEST_F(LessonPlayerTest, ChoosingALessonPlaysItOnTheLessonPage)
{
    Chooser("folder*3");
    Chooser("tutor*0");
    EXPECT_EQ(window.Pages()->CurrentIndex(), window.ShowScene()->PageIndex());
    EXPECT_EQ(Flash("see_flash")->MovieName(), "Content\\3.1.dat");
    EXPECT_EQ(Flash("see_flash")->CurrentFrame(), 0);
    EXPECT_EQ(Variables(), QString::fromUtf8("name=0.0 ext=.dat my_play=stop loading=1 tutor=3.1 tutor2=Глава три "
                                             "my_frame=1 my_play=play"));
    EXPECT_EQ(window.LessonTitle, QString::fromUtf8("Глава три"));
}

TEST_F(LessonPlayerTest, StepsThroughTheLessonListAndStopsAtItsEnds)
{
    Chooser("tutor*0");
    EXPECT_EQ(window.LessonTitle, QString::fromUtf8("Введение")) << "text after '#' is not part of the title";
    Lesson("list*--");
    EXPECT_EQ(window.Lesson, 1) << "nothing before the first line";
    Lesson("list*++");
    EXPECT_EQ(Flash("see_flash")->MovieName(), "Content\\1.2.dat");
    Lesson("list*++");
    EXPECT_EQ(window.Chapter, 3);
    EXPECT_EQ(window.Lesson, 1);
    Lesson("list*++");
    EXPECT_EQ(Flash("see_flash")->MovieName(), "Content\\3.1.dat") << "nothing after the last line";
    Lesson("list*--");
    EXPECT_EQ(Flash("see_flash")->MovieName(), "Content\\1.2.dat");
}

TEST_F(LessonPlayerTest, FirstReturnsToTheChooserWithTheChapterKept)
{
    Chooser("folder*2");
    Chooser("folder*1");
    Chooser("tutor*1");
    Chooser("folder*2");
    Lesson("first");
    EXPECT_EQ(window.Chapter, 2);
    EXPECT_EQ(window.Pages()->CurrentIndex(), window.MainScene()->PageIndex());
    EXPECT_EQ(Flash("see_flash")->MovieName(), "Content\\0.0.dat");
    EXPECT_EQ(Flash("main_flash")->VariablesSet().back(), std::make_pair(QString("tutor2"), QString()));
}

TEST_F(LessonPlayerTest, PlayBeginRestartsTheLessonAndOtherArgumentsDoNothing)
{
    Chooser("tutor*0");
    Flash("see_flash")->Tick();
    Flash("see_flash")->Tick();
    ASSERT_GT(Flash("see_flash")->CurrentFrame(), 0);
    Lesson("play*end");
    EXPECT_GT(Flash("see_flash")->CurrentFrame(), 0);
    Lesson("play*BEGIN");
    EXPECT_EQ(Flash("see_flash")->CurrentFrame(), 0);
    EXPECT_EQ(Flash("see_flash")->MovieName(), "Content\\1.1.dat");
}

TEST_F(LessonPlayerTest, UnknownCommandsAreShownInTheChooserAndIgnoredInTheLesson)
{
    Chooser("nonsense*1//more");
    Lesson("nonsense*2");
    EXPECT_EQ(ui->Texts(Kind::Message), QStringList{"nonsense*1//more"});
    EXPECT_THROW(Chooser("tutor*x"), AppError);
    EXPECT_EQ(window.Pages()->CurrentIndex(), window.MainScene()->PageIndex()) << "a bad number changes nothing";
}

TEST_F(LessonPlayerTest, AMissingMovieIsReportedAndTheLessonStateStillChanges)
{
    Chooser("folder*7");
    Chooser("tutor*4");
    EXPECT_EQ(ui->Texts(Kind::Message), QStringList{QString::fromUtf8("Не найден файл Content\\7.5.dat")});
    EXPECT_EQ(window.Chapter, 7);
    EXPECT_EQ(window.Lesson, 5);
}

TEST_F(LessonPlayerTest, AMoviesFsCommandRunsAsAnAction)
{
    course.writeFile("Content/1.1.dat", Movie(3, Actions().fsCommand("test", "from movie")));
    Chooser("tutor*0");
    EXPECT_EQ(ui->Texts(Kind::Message), QStringList{"from movie*"});
}

// Lessons step the list themselves when they end, directly or through a button of the lesson
// window, in their first frame or a later one. The movie whose script runs is replaced under
// it: the new lesson starts once that script has returned, so each lesson plays in turn and the
// last one stays.
TEST_F(LessonPlayerTest, LessonsThatStepTheListThemselvesPlayInTurn)
{
    struct Case {
        const char* command;
        const char* argument;
        int frame;
    };
    for (const Case& step : {Case{"list", "++", 1}, Case{"list", "++", 3}, Case{"click_spbut", "next", 1},
                             Case{"click_spbut", "next", 2}}) {
        SCOPED_TRACE(std::string(step.command) + " in frame " + std::to_string(step.frame));
        for (const char* lesson : {"1.1", "1.2", "3.1"})
            course.writeFile(QStringLiteral("Content/%1.dat").arg(lesson),
                             MovieWithScriptAt(4, step.frame, Actions().fsCommand(step.command, step.argument)));
        Chooser("tutor*0");
        Flash("see_flash")->SetManualTicks(true);
        for (int tick = 0; tick < 12; ++tick)
            Flash("see_flash")->Tick();
        EXPECT_EQ(Flash("see_flash")->MovieName(), "Content\\3.1.dat");
        EXPECT_EQ(window.Chapter, 3);
        EXPECT_EQ(window.Lesson, 1);
        EXPECT_EQ(window.LessonTitle, QString::fromUtf8("Глава три"));
    }
    // The same as the window plays it, on its frame timer.
    for (const char* lesson : {"1.1", "1.2", "3.1"})
        course.writeFile(QStringLiteral("Content/%1.dat").arg(lesson), MovieWithScriptAt(3, 2, Actions().fsCommand("list", "++")));
    Flash("see_flash")->SetManualTicks(false);
    Chooser("tutor*0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Flash("see_flash")->MovieName() == "Content\\3.1.dat"; }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(Flash("see_flash")->MovieName(), "Content\\3.1.dat");
}

// A movie that loads itself again from its first frame restarts once a tick instead of
// recursing: the window stays responsive and the movie keeps its name.
TEST_F(LessonPlayerTest, AMovieThatLoadsItselfRestartsWithoutRecursing)
{
    course.writeFile("Content/1.1.dat",
                     Movie(3, Actions().fsCommand("flash_load", "see_flash*Content\\1.1.dat").trace("x")));
    Chooser("tutor*0");
    Flash("see_flash")->SetManualTicks(true);
    for (int tick = 0; tick < 5; ++tick)
        Flash("see_flash")->Tick();
    EXPECT_EQ(Flash("see_flash")->MovieName(), "Content\\1.1.dat");
    EXPECT_EQ(Flash("see_flash")->CurrentFrame(), 0);
    EXPECT_TRUE(ui->Texts(Kind::Message).isEmpty()) << ui->Texts(Kind::Message).join('|').toStdString();
}

TEST_F(LessonPlayerTest, BlankLinesOfTheLessonListAreSkipped)
{
    Write("Content/Listem.lst", "1.1=Введение\n\n1.2=Второй урок\n  \n\n3.1=Глава три\n");
    Chooser("tutor*0");
    Lesson("list*++");
    EXPECT_EQ(window.Lesson, 2);
    Lesson("list*++");
    EXPECT_EQ(window.Chapter, 3);
    Lesson("list*--");
    Lesson("list*--");
    EXPECT_EQ(window.Chapter, 1);
    EXPECT_EQ(window.Lesson, 1);
}

// A lesson window that cannot be built as written still leaves the window usable.
class BrokenLessonWindowTest : public LessonPlayerTest {
protected:
    void SetUp() override {}
};

// The frame movie is damaged or missing: it is reported, the rest of the lesson window is built,
// the chooser is shown, and each lesson start says that the frame movie got no lesson data.
TEST_F(BrokenLessonWindowTest, AFrameMovieThatFailsToLoadLeavesTheWindowUsable)
{
    course.writeFile("Content/frame.dat", "not a movie");
    Start("[show]\ntype=form\n[main_flash]\ntype=flash\nload=Content\\frame.dat\n[see_flash]\ntype=flash\n");
    ASSERT_EQ(ui->Texts(Kind::ErrorBox).size(), 1);
    EXPECT_TRUE(ui->Texts(Kind::ErrorBox)[0].contains("Content\\frame.dat"));
    EXPECT_EQ(window.Pages()->CurrentIndex(), window.MainScene()->PageIndex());

    Chooser("tutor*0");
    EXPECT_EQ(window.Pages()->CurrentIndex(), window.ShowScene()->PageIndex());
    EXPECT_EQ(Flash("see_flash")->MovieName(), "Content\\1.1.dat");
    const QStringList messages = ui->Texts(Kind::Message);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("Фильм-рамка урока ")));
    EXPECT_TRUE(messages[0].endsWith(QString::fromUtf8("frame.dat не загружен: данные урока ему не переданы.")));
}

// The lesson window fails half-way: the error travels out to be reported, the chooser is shown
// and its lesson commands are heard, reporting the missing lesson movie control.
TEST_F(BrokenLessonWindowTest, ALessonWindowThatFailsHalfWayKeepsTheChooserWorking)
{
    EXPECT_THROW(Start("[show]\ntype=form\n[main_flash]\ntype=flash\nwidth=wide\n[see_flash]\ntype=flash\n"), AppError);
    EXPECT_EQ(window.Pages()->CurrentIndex(), window.MainScene()->PageIndex());
    Chooser("folder*3");
    Chooser("tutor*0");
    EXPECT_EQ(window.Chapter, 3);
    EXPECT_TRUE(ui->Texts(Kind::ErrorBox).contains(QString::fromUtf8("Error. Не найден контрол: see_flash")))
        << ui->Texts(Kind::ErrorBox).join('|').toStdString();
}

}  // namespace
