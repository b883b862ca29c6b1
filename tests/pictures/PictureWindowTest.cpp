/*
 * Checks the picture window opened from a course page: its title comes from a ".cap" file next to
 * the picture, a picture wider than the screen switches it to full screen and keeps it on top,
 * Escape is held back by a guard timer, and both print paths reach a preview hook. The fixture
 * writes a small picture with a caption and a huge one without, inside a temporary course folder.
 */
#include "CodePage.h"
#include "HtmlViewer.h"
#include "PictureBytes.h"
#include "PictureWindow.h"
#include "HtmlPrinting.h"
#include "ScopedScriptedUi.h"
#include "SkButton.h"
#include "SkHtml.h"
#include "SkinForm.h"
#include "TempCourse.h"

#include <QApplication>
#include <QBuffer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace player;

namespace {

bool StaysOnTop(const QWidget& window)
{
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

class PictureWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        course.writeFile("pages/img/small.png", FilledPicture(Qt::darkCyan, {120, 80}, "PNG"));
        // The caption is stored in the ANSI code page with CRLF line ends, and only its first line
        // becomes the window title.
        course.writeFile("pages/img/small.cap", CodePage::ToAnsi(QString::fromUtf8("Схема цеха\r\nвторая строка\r\n")));
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        // The picture is 50 pixels wider than the available area of the primary screen, so it can
        // never fit in a framed window on the machine running the tests.
        course.writeFile("pages/img/huge.png", FilledPicture(Qt::darkCyan, {screen.width() + 50, 100}, "PNG"));
    }

    TempCourse course;
    ScopedScriptedUi ui;
};

}  // namespace

TEST_F(PictureWindowTest, APictureThatFitsOpensFramedAtThePageSizeWithItsCaption)
{
    PictureWindow window;
    // The picture path is relative to the page's folder and uses backslashes, as page links do.
    window.OpenPicture(course.filePath("pages/index.htm"), "img\\small.png");
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Схема цеха"));
    EXPECT_FALSE(window.FullScreen());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HtmlViewer* viewer = window.View()->Viewer();
    // A scroll bar maximum of 0 means the viewport already holds the whole picture along that
    // axis.
    EXPECT_EQ(viewer->horizontalScrollBar()->maximum(), 0);  // the whole picture is in view
    EXPECT_EQ(viewer->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(viewer->viewport()->width(), 120);
    EXPECT_LT(viewer->viewport()->width(), 120 + 40);  // and the window is not much larger
}

TEST_F(PictureWindowTest, APictureWiderThanTheScreenOpensFullScreenAndTheButtonOffersTheWayBack)
{
    PictureWindow window;
    window.OpenPicture(course.filePath("pages/index.htm"), "img\\huge.png");
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Увеличенное изображение"));  // no caption file
    EXPECT_TRUE(window.FullScreen());
    EXPECT_TRUE(StaysOnTop(window));
    EXPECT_EQ(window.FullScreenButton()->toolTip(), QString::fromUtf8("Свернуть в окно"));
    EXPECT_EQ(window.FullScreenButton()->property("themeObject").toString(), "ButtonRes");
    // Leaving full screen also drops the stays-on-top flag and changes the button's tooltip.
    window.ToggleFullScreen();
    EXPECT_FALSE(window.FullScreen());
    EXPECT_FALSE(StaysOnTop(window));
    EXPECT_EQ(window.FullScreenButton()->toolTip(), QString::fromUtf8("Развернуть на весь экран"));
}

TEST_F(PictureWindowTest, EscapeClosesOnlyAfterTheGuardTime)
{
    PictureWindow window;
    window.OpenPicture(course.filePath("pages/index.htm"), "img\\small.png");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.EscapeTimer()->interval(), PictureWindow::kEscapeGuardMs);
    // The key goes to the focused widget when there is one, falling back to the window itself.
    auto pressEscape = [&] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape); };
    pressEscape();
    EXPECT_TRUE(window.isVisible());
    // Restarting the guard timer with a zero interval makes it fire on the next event loop pass.
    // The wait then spins until the window reports that Escape may close it.
    window.EscapeTimer()->start(0);  // the guard time passes now
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.EscClose(); }, 1000));
    pressEscape();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PictureWindowTest, PrintingFromTheButtonEndsStayingOnTopButCtrlPDoesNot)
{
    int previews = 0;
    // The preview hook replaces the real print preview, counts its calls and checks that the
    // printed HTML refers to the picture.
    HtmlPrinting().preview = [&](QWidget*, HtmlViewer& viewer) {
        ++previews;
        EXPECT_TRUE(viewer.toHtml().contains("huge.png"));
    };
    PictureWindow window;
    window.OpenPicture(course.filePath("pages/index.htm"), "img\\huge.png");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    // Ctrl+P prints but leaves the stays-on-top flag as it was. Only the button's print path
    // clears it.
    EXPECT_TRUE(StaysOnTop(window));
    window.PrintFromButton();
    EXPECT_FALSE(StaysOnTop(window));
    EXPECT_EQ(previews, 2);
    // The hook is shared through HtmlPrinting(), so it is reset here, at the end of the test.
    HtmlPrinting().preview = nullptr;
}
