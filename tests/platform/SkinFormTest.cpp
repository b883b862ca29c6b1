/*
 * Tests SkinForm, which gives a plain QWidget a frameless look with its own caption bar, border,
 * client area, window menu, resize zones and show animations. Most tests build a 400x300 window at
 * (100, 100) owning a SkinForm child. They drive it through its API or through mouse, context-menu
 * and enter events sent straight to parts found by object name, such as captionBar, captionTitle
 * and skinFrame. Geometry checks after a show or state change go through Settle(), because layout
 * requests and the platform's geometry answers arrive as posted events.
 */
#include "SkinForm.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace player;

namespace {

using State = SkinForm::WindowState;

// A local event loop lets timers and animation ticks be delivered while the test waits, which a
// plain sleep would block.
void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sends a mouse event at a screen position, as the platform would while the target may move.
void SendMouseAt(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // Presses and releases name the left button as their cause. Moves have no cause button and
    // only report the held buttons.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The local position is computed from the global one at send time. Once the window has moved,
    // later events of the same drag land at new local coordinates, as real input would.
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // Converts a position inside the target to the screen position SendMouseAt expects.
    SendMouseAt(target, type, target->mapToGlobal(pos), buttons);
}

// Presses at `from` (in the target), moves the cursor by `delta` and releases.
void Drag(QWidget* target, QPoint from, QPoint delta)
{
    const QPoint start = target->mapToGlobal(from);
    SendMouseAt(target, QEvent::MouseButtonPress, start);
    // The halfway move splits the drag into two steps. For a delta of (30, 20), the cursor goes to
    // start + (15, 10), then to start + (30, 20).
    SendMouseAt(target, QEvent::MouseMove, start + delta / 2);
    SendMouseAt(target, QEvent::MouseMove, start + delta);
    // The release reports no held buttons, matching the state once the button is up.
    SendMouseAt(target, QEvent::MouseButtonRelease, start + delta, Qt::NoButton);
}

// Lets posted layout requests and the platform's answers (geometry, window state) arrive.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

template <typename T = QWidget>
T* Part(const QWidget& window, const char* name)
{
    T* part = window.findChild<T*>(name);
    // A missing part is reported with its name, but the null pointer is still returned to the
    // caller.
    EXPECT_NE(part, nullptr) << name;
    return part;
}

// The caption buttons shown, as SkinForm::CaptionButton flags.
int ShownButtons(const QWidget& window)
{
    // Pairs each caption part's object name with the flag it stands for. captionIcon counts as the
    // system-menu flag.
    const std::pair<const char*, int> buttons[] = {
        {"captionHelpButton", SkinForm::Help},         {"captionMinimizeButton", SkinForm::Minimize},
        {"captionMaximizeButton", SkinForm::Maximize}, {"captionCloseButton", SkinForm::Close},
        {"captionIcon", SkinForm::SystemMenu},
    };
    int shown = 0;
    for (const auto& [name, flag] : buttons)
        shown |= Part(window, name)->isVisibleTo(&window) ? flag : 0;
    return shown;
}

QRect InWindow(const QWidget& window, const QWidget* part)
{
    // Maps the part's origin into window coordinates and keeps its size, giving its rectangle
    // relative to the window's top-left corner.
    return QRect(part->mapTo(&window, QPoint()), part->size());
}

// Opens the window menu by a right click on the caption and triggers the item with that text.
QStringList ChooseFromWindowMenu(QWidget& window, const QString& item)
{
    QStringList items;
    // The menu runs its own event loop, so sendEvent below does not return until it closes. This
    // zero timer fires inside that loop. It records every item's text, including separators as
    // empty strings, and triggers the matching item.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // ASSERT_NE inside the lambda only leaves the lambda, not the test.
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            items << action->text();
            if (action->text() == item)
                action->trigger();
        }
        // Closing ends the menu's loop even when no item matched.
        menu->close();
    });
    QWidget* caption = Part(window, "captionBar");
    // The right click is aimed at (50, 10) in the caption bar, clear of the caption buttons.
    QContextMenuEvent event(QContextMenuEvent::Mouse, {50, 10}, caption->mapToGlobal(QPoint(50, 10)));
    QApplication::sendEvent(caption, &event);
    return items;
}

class SkinFormTest : public ::testing::Test {
protected:
    SkinFormTest()
    {
        // Every fixture test starts from this geometry, which later tests compare positions and
        // sizes against.
        window.setGeometry(100, 100, 400, 300);
        window.setWindowTitle("Window");
    }

    void Show()
    {
        window.show();
        Settle();
    }

    QWidget window;
    // The window is declared before skin, so it already exists when this initializer runs. As the
    // SkinForm's Qt parent, the window also destroys it.
    SkinForm* skin = new SkinForm(&window);
};

TEST_F(SkinFormTest, GivesTheFramelessWindowACaptionAboveTheClientAreaInsideABorder)
{
    Show();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QRect caption = InWindow(window, Part(window, "captionBar"));
    const QRect client = InWindow(window, skin->ClientArea());
    EXPECT_TRUE(Part(window, "captionBar")->isVisible());
    // The caption sits directly on the client area with no gap. The remaining checks show the
    // frame inset on all four sides.
    EXPECT_EQ(caption.bottom() + 1, client.top());
    EXPECT_GT(caption.top(), 0);
    EXPECT_GT(client.left(), 0);
    EXPECT_LT(client.right(), window.width() - 1);
    EXPECT_LT(client.bottom(), window.height() - 1);

    EXPECT_EQ(Part<QLabel>(window, "captionTitle")->text(), "Window");
    // A later title change reaches the caption label too, so the title is followed, not copied
    // once.
    window.setWindowTitle(QString::fromUtf8("Самоучитель"));
    EXPECT_EQ(Part<QLabel>(window, "captionTitle")->text(), QString::fromUtf8("Самоучитель"));
}

TEST(SkinFormButtonsTest, CaptionButtonsAndDoubleClickFollowButtonsAndSizeable)
{
    using S = SkinForm;
    const int standard = S::Minimize | S::Maximize | S::Close | S::SystemMenu;
    struct Case {
        const char* name;
        std::function<void(SkinForm&)> setup;
        int shown;
        bool doubleClickMaximizes;
    };
    // Whether a double click maximizes follows SetSizeable, not the Maximize button. A fixed size
    // keeps all the buttons but stops the double click. A window with only Close still maximizes
    // on a double click.
    const Case cases[] = {
        {"at the start", [](S&) {}, standard, true},
        {"help added", [](S& s) { s.AddButtons(S::Help); }, S::Help | standard, true},
        {"fixed size keeps its buttons", [](S& s) { s.SetSizeable(false); }, standard, false},
        {"dialog",
         [](S& s) {
             s.SetSizeable(false);
             s.RemoveButtons(S::Maximize | S::Minimize);
         },
         S::Close | S::SystemMenu, false},
        {"dialog made sizeable again",
         [](S& s) {
             s.SetSizeable(false);
             s.RemoveButtons(S::Maximize | S::Minimize);
             s.SetSizeable(true);
             s.AddButtons(S::Maximize);
         },
         S::Maximize | S::Close | S::SystemMenu, true},
        {"close only", [](S& s) { s.SetButtons(S::Close); }, S::Close, true},
    };
    for (const Case& c : cases) {
        QWidget window;
        // Each case gets a fresh window that owns its SkinForm and destroys it at the end of the
        // iteration.
        SkinForm& skin = *new SkinForm(&window);
        c.setup(skin);
        // Buttons() reports the flag set, and ShownButtons checks the same set against the parts
        // actually visible.
        EXPECT_EQ(skin.Buttons(), c.shown) << c.name;
        EXPECT_EQ(ShownButtons(window), c.shown) << c.name;

        window.show();
        SendMouse(Part(window, "captionTitle"), QEvent::MouseButtonDblClick, {5, 5});
        EXPECT_EQ(skin.State() == State::Maximized, c.doubleClickMaximizes) << c.name;
    }
}

TEST_F(SkinFormTest, MaximizeHandlerRunsBeforeEveryChangeBetweenMaximizedAndNormal)
{
    Show();
    std::vector<State> seen;
    // The handler records the state at the moment it runs, so each entry in the expected list is a
    // state the window was leaving. A SetState to the current state adds nothing.
    skin->SetOnMaximize([&] { seen.push_back(skin->State()); });
    auto* maximize = Part<QToolButton>(window, "captionMaximizeButton");

    maximize->click();
    EXPECT_EQ(skin->State(), State::Maximized);
    SendMouse(Part(window, "captionTitle"), QEvent::MouseButtonDblClick, {5, 5});
    EXPECT_EQ(skin->State(), State::Normal);
    skin->SetState(State::Maximized);
    skin->SetState(State::RolledUp);
    EXPECT_EQ(skin->State(), State::RolledUp);
    maximize->click();  // unrolls, then maximizes
    EXPECT_EQ(skin->State(), State::Maximized);
    skin->SetState(State::Maximized);  // no change
    skin->SetState(State::Minimized);
    EXPECT_EQ(skin->State(), State::Minimized);

    const std::vector<State> expected = {State::Normal, State::Maximized, State::Normal, State::Maximized, State::Normal};
    EXPECT_EQ(seen, expected);
}

TEST_F(SkinFormTest, MaximizedWindowFillsTheScreenWithoutBorderAndComesBack)
{
    Show();
    skin->SetState(State::Maximized);
    Settle();
    // Maximized, the window takes the screen's available area, and the caption moves to (0, 0)
    // because the border is dropped.
    EXPECT_EQ(window.geometry(), window.screen()->availableGeometry());
    EXPECT_EQ(InWindow(window, Part(window, "captionBar")).topLeft(), QPoint(0, 0));
    // The maximize button's windowMaximized property tracks the state: true here, and false after
    // restoring.
    EXPECT_TRUE(Part<QToolButton>(window, "captionMaximizeButton")->property("windowMaximized").toBool());

    skin->SetState(State::Normal);
    Settle();
    // Restoring brings back the geometry from before maximizing, and the caption is inset by the
    // 4-pixel border again.
    EXPECT_EQ(window.geometry(), QRect(100, 100, 400, 300));
    EXPECT_EQ(InWindow(window, Part(window, "captionBar")).topLeft(), QPoint(4, 4));
    EXPECT_FALSE(Part<QToolButton>(window, "captionMaximizeButton")->property("windowMaximized").toBool());
}

TEST_F(SkinFormTest, RolledUpWindowShowsOnlyItsCaption)
{
    // The minimum height of 200 is set before rolling up. The check after restoring shows it comes
    // back unchanged.
    skin->SetMinimumSize(0, 200);
    Show();
    skin->SetState(State::RolledUp);
    EXPECT_EQ(skin->State(), State::RolledUp);
    EXPECT_FALSE(skin->ClientArea()->isVisible());
    const QRect caption = InWindow(window, Part(window, "captionBar"));
    // caption.bottom() + 1 already includes the top border, so adding caption.top() again counts
    // the bottom border. With a 4-pixel border and a caption spanning rows 4 to 27, the height is
    // 28 + 4 = 32.
    EXPECT_EQ(window.height(), caption.bottom() + 1 + caption.top()) << "caption and border alone";
    EXPECT_EQ(window.width(), 400);

    skin->SetState(State::Normal);
    EXPECT_EQ(skin->State(), State::Normal);
    EXPECT_TRUE(skin->ClientArea()->isVisible());
    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_EQ(window.minimumHeight(), 200);
}

TEST_F(SkinFormTest, WindowMenuRollsUpAndOffersTheSystemMenuItems)
{
    QMenu systemMenu;
    systemMenu.addAction(QString::fromUtf8("О программе"));
    // The system menu's own actions are appended after the window's items. Empty texts in the
    // expected list are separators.
    skin->SetSystemMenu(&systemMenu);
    skin->RemoveButtons(SkinForm::Minimize);
    Show();

    const QStringList items = ChooseFromWindowMenu(window, QString::fromUtf8("Свернуть в заголовок"));
    EXPECT_EQ(skin->State(), State::RolledUp);
    const QStringList expected = {QString::fromUtf8("Восстановить"), QString::fromUtf8("Развернуть"),
                                  QString::fromUtf8("Свернуть в заголовок"), QString(),
                                  QString::fromUtf8("Закрыть"), QString(), QString::fromUtf8("О программе")};
    EXPECT_EQ(items, expected);

    ChooseFromWindowMenu(window, QString::fromUtf8("Восстановить"));
    EXPECT_EQ(skin->State(), State::Normal);
    // Leaving the rolled-up state gives back the full 300-pixel height.
    EXPECT_EQ(window.height(), 300);
}

TEST_F(SkinFormTest, BorderStyleNoneLeavesOnlyTheClientArea)
{
    Show();
    skin->SetBorderStyle(SkinForm::BorderStyle::None);
    Settle();
    EXPECT_FALSE(Part(window, "captionBar")->isVisible());
    // With no border style, the client area covers the whole window rectangle.
    EXPECT_EQ(InWindow(window, skin->ClientArea()), window.rect());
    skin->SetState(State::RolledUp);
    // Rolling up needs a caption, so the request leaves the state at Normal.
    EXPECT_EQ(skin->State(), State::Normal) << "nothing to roll up to";

    skin->SetBorderStyle(SkinForm::BorderStyle::Normal);
    Settle();
    EXPECT_TRUE(Part(window, "captionBar")->isVisible());
    EXPECT_GT(InWindow(window, skin->ClientArea()).top(), 0);
}

TEST_F(SkinFormTest, MinimumSizeLimitsTheWindowAndZeroLeavesItToTheContent)
{
    Show();
    skin->SetMinimumSize(500, 350);
    EXPECT_EQ(window.minimumSize(), QSize(500, 350));
    window.resize(100, 100);
    // A resize below the minimum is clamped to it.
    EXPECT_EQ(window.size(), QSize(500, 350));

    // A zero width leaves the minimum width to the content, which is at least what the caption bar
    // needs. The height minimum of 250 still holds.
    skin->SetMinimumSize(0, 250);
    Settle();
    window.resize(100, 100);
    EXPECT_LT(window.width(), 500);
    EXPECT_GE(window.width(), Part(window, "captionBar")->minimumSizeHint().width());
    EXPECT_EQ(window.height(), 250);

    skin->SetMinimumSize(0, 0);
    Settle();
    window.resize(100, 100);
    // With both sides zero, the height follows the requested 100.
    EXPECT_EQ(window.height(), 100);
}

// Whatever size or minimum a scene asks for, the window stays within the largest size.
TEST_F(SkinFormTest, SizeAndMinimumStayWithinTheLargestWindowSize)
{
    Show();
    const QSize largest = SkinForm::LargestSize(window.screen());
    // The largest size is the virtual screen size, enlarged on each side to at least kLargestSide.
    EXPECT_EQ(largest, window.screen()->virtualSize().expandedTo(QSize(SkinForm::kLargestSide, SkinForm::kLargestSide)));
    window.resize(100000, std::numeric_limits<int>::max());
    EXPECT_EQ(window.size(), largest);
    window.resize(400, 300);
    // An oversized minimum is also clamped to the largest size. Because it exceeds the current
    // 400x300, the window grows to it.
    skin->SetMinimumSize(std::numeric_limits<int>::max(), 100000);
    EXPECT_EQ(window.minimumSize(), largest);
    EXPECT_EQ(window.size(), largest);
}

TEST_F(SkinFormTest, PaintingResumesWhenEverySuspensionIsResumed)
{
    // Suspensions are counted, so updates return only when every one has been resumed.
    skin->SuspendPainting();
    skin->SuspendPainting();
    EXPECT_FALSE(window.updatesEnabled());
    skin->ResumePainting();
    EXPECT_FALSE(window.updatesEnabled());
    skin->ResumePainting();
    EXPECT_TRUE(window.updatesEnabled());
    // The extra resume does not take the count below zero, so the next single suspend disables
    // updates again.
    skin->ResumePainting();  // one too many does not count ahead
    skin->SuspendPainting();
    EXPECT_FALSE(window.updatesEnabled());
}

TEST_F(SkinFormTest, HandlersSeeTheNewSizeAndTheHelpClick)
{
    Show();
    std::vector<QSize> sizes;
    std::vector<QPoint> helps;
    skin->SetOnResize([&] { sizes.push_back(window.size()); });
    skin->SetOnHelp([&](QPoint cursor) { helps.push_back(cursor); });
    skin->AddButtons(SkinForm::Help);

    window.resize(450, 320);
    // A programmatic click does not move the cursor, so the handler's point is compared with
    // QCursor::pos().
    Part<QToolButton>(window, "captionHelpButton")->click();

    EXPECT_EQ(sizes, std::vector<QSize>{QSize(450, 320)});
    EXPECT_EQ(helps, std::vector<QPoint>{QCursor::pos()});
}

TEST_F(SkinFormTest, DraggingTheCaptionMovesTheWindowUnlessMaximized)
{
    Show();
    Drag(Part(window, "captionTitle"), {10, 10}, {30, 20});
    // The drag adds (30, 20) to the starting position (100, 100).
    EXPECT_EQ(window.pos(), QPoint(130, 120));

    skin->SetState(State::Maximized);
    const QPoint maximized = window.pos();
    Drag(Part(window, "captionTitle"), {10, 10}, {30, 20});
    // While maximized, a caption drag leaves the window where it is.
    EXPECT_EQ(window.pos(), maximized);
}

TEST_F(SkinFormTest, BorderResizesASizeableNormalWindow)
{
    struct Case {
        const char* name;
        bool sizeable;
        State state;
        QPoint at;  // in the window
        QPoint delta;
        Qt::CursorShape cursor;
        QRect geometry;
    };
    // Near a corner, a zone turns diagonal. At (398, 5), the drag (-50, 20) moves the top down by
    // 20 and the right edge in by 50, giving (100, 120, 350, 280). On the top side, a drag of 290
    // would leave a height of 10, but the 250 minimum stops the top at y = 150. A null expected
    // rectangle means the geometry must not change.
    const Case cases[] = {
        {"right side", true, State::Normal, {398, 150}, {40, 40}, Qt::SizeHorCursor, {100, 100, 440, 300}},
        {"left side", true, State::Normal, {1, 150}, {-40, 40}, Qt::SizeHorCursor, {60, 100, 440, 300}},
        {"bottom right corner", true, State::Normal, {398, 298}, {40, 30}, Qt::SizeFDiagCursor, {100, 100, 440, 330}},
        {"top end of the right side", true, State::Normal, {398, 5}, {-50, 20}, Qt::SizeBDiagCursor, {100, 120, 350, 280}},
        {"top side, held at the minimum", true, State::Normal, {200, 1}, {0, 290}, Qt::SizeVerCursor, {100, 150, 400, 250}},
        {"fixed size", false, State::Normal, {398, 150}, {40, 40}, Qt::ArrowCursor, {100, 100, 400, 300}},
        {"rolled up", true, State::RolledUp, {398, 10}, {40, 40}, Qt::ArrowCursor, {}},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.setGeometry(100, 100, 400, 300);
        SkinForm& skin = *new SkinForm(&window);
        // A minimum height of 250 is set for every case, which the top-side case runs into.
        skin.SetMinimumSize(0, 250);
        skin.SetSizeable(c.sizeable);
        window.show();
        skin.SetState(c.state);
        const QRect before = window.geometry();
        QWidget* frame = Part(window, "skinFrame");

        // A hover without a button comes first so the cursor shape can be checked before the drag.
        SendMouse(frame, QEvent::MouseMove, c.at, Qt::NoButton);
        EXPECT_EQ(frame->cursor().shape(), c.cursor) << c.name;
        Drag(frame, c.at, c.delta);
        EXPECT_EQ(window.geometry(), c.geometry.isNull() ? before : c.geometry) << c.name;
    }
}

TEST_F(SkinFormTest, ResizeCursorGoesWhenTheCursorEntersTheContent)
{
    Show();
    QWidget* frame = Part(window, "skinFrame");
    SendMouse(frame, QEvent::MouseMove, {1, 150}, Qt::NoButton);
    ASSERT_EQ(frame->cursor().shape(), Qt::SizeHorCursor);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(skin->ClientArea(), &enter);
    // Entering the client area clears the frame's cursor, so the resize shape does not linger over
    // the content.
    EXPECT_FALSE(frame->testAttribute(Qt::WA_SetCursor));
}

TEST_F(SkinFormTest, StayOnTopKeepsTheWindowShownAndFramelessWithoutReplayingTheEffect)
{
    Show();
    skin->SetAnimation(true, 100, "fade");
    // Changing window flags hides a shown QWidget. The checks show the window is shown again,
    // still frameless, with opacity 1, so the fade did not play a second time.
    skin->SetStayOnTop(true);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.isVisible());
    skin->SetStayOnTop(false);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(SkinFormTest, UnknownEffectShowsTheWindowAtOnce)
{
    // An unknown effect name creates no animation objects and leaves the window at full opacity in
    // place.
    skin->SetAnimation(true, 300, "curtain");
    Show();
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
    EXPECT_EQ(window.pos(), QPoint(100, 100));
    EXPECT_TRUE(window.findChildren<QAbstractAnimation*>().isEmpty());
}

TEST(SkinFormEffectTest, KnownEffectsAnimateTheShowAndEndInPlace)
{
    // SLIDE_DOWN and slide_left both count as known, so effect names match regardless of case.
    for (const char* effect : {"fade", "SLIDE_DOWN", "slide_left", "zoom"}) {
        QWidget window;
        window.setGeometry(100, 100, 400, 300);
        SkinForm& skin = *new SkinForm(&window);
        skin.SetAnimation(true, 100, effect);
        window.show();
        // Just after show(), an animation exists and the opacity is below 1.
        EXPECT_LT(window.windowOpacity(), 1.0) << effect;
        EXPECT_FALSE(window.findChildren<QAbstractAnimation*>().isEmpty()) << effect;

        // The wait of 250 ms is more than twice the 100 ms duration, so every effect has finished.
        Wait(250);
        EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0) << effect;
        EXPECT_EQ(window.pos(), QPoint(100, 100)) << effect;
        // Finished animations are removed, and the window ends at its own position with full
        // opacity.
        EXPECT_TRUE(window.findChildren<QAbstractAnimation*>().isEmpty()) << effect;
    }
}

TEST_F(SkinFormTest, AnimationSetWhileShowingPlaysThatShow)
{
    // This filter sets the animation during the show event itself. Its effect on the opacity shows
    // that this same show is animated.
    struct ShowHook : QObject {
        SkinForm* skin;
        explicit ShowHook(SkinForm* s) : skin(s) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                skin->SetAnimation(true, 100, "fade");
            return false;
        }
    } hook(skin);
    window.installEventFilter(&hook);  // runs after the skin's own filter, like a show handler
    Show();
    EXPECT_LT(window.windowOpacity(), 1.0);
}

TEST_F(SkinFormTest, ThemeStyleSheetReachesCaptionAndThemedWidgets)
{
    auto* themed = new QWidget(skin->ClientArea());
    // The themeObject property is what the QWidget[themeObject=...] rules in the sheet select on.
    themed->setProperty("themeObject", "default");
    themed->setGeometry(10, 10, 50, 50);
    Show();
    const auto colourAt = [&](const QWidget* part) {
        // Grabs the whole window and samples the pixel at the centre of the part.
        return window.grab().toImage().pixelColor(part->mapTo(&window, part->rect().center()));
    };
    const QColor highlight = window.palette().color(QPalette::Highlight);
    // Before any theme, the caption bar is painted in the palette's highlight colour.
    EXPECT_EQ(colourAt(Part(window, "captionBar")), highlight) << "default look";

    skin->SetThemeLink(R"(#captionBar { background-color: rgb(0, 128, 0); }
                          QWidget[themeObject="default"] { background-color: rgb(200, 0, 0); }
                          QWidget[themeObject="main"] { background-color: rgb(0, 0, 200); })");
    EXPECT_EQ(colourAt(Part(window, "captionBar")), QColor(0, 128, 0));
    EXPECT_EQ(colourAt(themed), QColor(200, 0, 0));
    // Nothing is marked "main" yet, so the third rule does not paint the client area.
    EXPECT_NE(colourAt(skin->ClientArea()), QColor(0, 0, 200));

    skin->SetThemeObject("main");
    // SetThemeObject sets the themeObject property on the window itself.
    EXPECT_EQ(window.property("themeObject").toString(), "main");
    EXPECT_EQ(colourAt(skin->ClientArea()), QColor(0, 0, 200)) << "the window's own background";
    // The themed child keeps its own "default" rule after the window's object changes.
    EXPECT_EQ(colourAt(themed), QColor(200, 0, 0));
}

}  // namespace
