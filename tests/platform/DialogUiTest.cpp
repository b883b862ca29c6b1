/*
 * Checks DialogUi's message boxes and modal runs by reading the modal window from inside the
 * nested event loop that each call starts. WhileModal queues a zero-delay timer before calling
 * show, and the timer fires only once that loop runs. The examining code must then close the
 * window so that show can return. The tests cover each box's icon, caption and single button, and
 * the result ExecModal gives for a dialog, for a plain widget and for a window deleted while it
 * runs.
 */
#include "DialogUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace player;

namespace {

// Runs `examine` with the modal window once the nested loop of `show` runs.
void WhileModal(const std::function<void(QWidget&)>& examine, const std::function<void()>& show)
{
    // The timer cannot fire before show starts its event loop, so activeModalWidget is the window
    // show opened. A failed ASSERT here only leaves the lambda.
    QTimer::singleShot(0, [examine] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        examine(*modal);
    });
    show();
}

TEST(DialogUiTest, MessageBoxesHaveTheirIconCaptionAndSingleButton)
{
    struct Case {
        const char* name;
        std::function<void(DialogUi&, const QString&)> show;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton button;
    };
    const Case cases[] = {
        {"Message", &DialogUi::Message, QMessageBox::NoIcon, QMessageBox::Ok},
        {"SkinnedMessage", &DialogUi::SkinnedMessage, QMessageBox::NoIcon, QMessageBox::Ok},
        {"ErrorBox", &DialogUi::ErrorBox, QMessageBox::Critical, QMessageBox::Yes},
        {"ReportError", &DialogUi::ReportError, QMessageBox::Critical, QMessageBox::Ok},
    };
    const QString previousTitle = QApplication::applicationDisplayName();
    // Boxes take their caption from the application display name, so it is set to a known value
    // here and restored after the loop.
    QApplication::setApplicationDisplayName("Самоучитель");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogUi ui;
        WhileModal(
            [&c](QWidget& window) {
                auto* box = qobject_cast<QMessageBox*>(&window);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->text(), "Не найден контрол");
                EXPECT_EQ(box->windowTitle(), "Самоучитель");
                EXPECT_EQ(box->icon(), c.icon);
                ASSERT_EQ(box->buttons().size(), 1);
                EXPECT_EQ(box->standardButton(box->buttons().first()), c.button);
                // Clicking the only button closes the box and lets the call in show return.
                // Without it the test would never finish.
                box->buttons().first()->click();
            },
            [&] { c.show(ui, "Не найден контрол"); });
    }
    QApplication::setApplicationDisplayName(previousTitle);
}

TEST(DialogUiTest, ModalWindowRunsUntilHiddenAndGivesItsResult)
{
    DialogUi ui;
    QDialog dialog;
    int result = -1;
    WhileModal(
        [](QWidget& window) {
            EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
            // ExecModal was handed a QDialog, so the cast holds and done(3) becomes its result.
            static_cast<QDialog&>(window).done(3);
        },
        [&] { result = ui.ExecModal(&dialog); });
    EXPECT_EQ(result, 3);
    // Modality is raised only for the run and set back to NonModal afterwards.
    EXPECT_EQ(dialog.windowModality(), Qt::NonModal);

    QWidget window;
    // A plain widget has no done(), so its result is read from this property when the run ends by
    // close, giving 6.
    window.setProperty("modalResult", 6);
    WhileModal([](QWidget& modal) { modal.close(); }, [&] { result = ui.ExecModal(&window); });
    EXPECT_EQ(result, 6);
}

TEST(DialogUiTest, ModalWindowMayBeDeletedDuringItsLoop)
{
    DialogUi ui;
    auto* window = new QWidget;
    window->setProperty("modalResult", 6);
    int result = -1;
    WhileModal([](QWidget& modal) { delete &modal; }, [&] { result = ui.ExecModal(window); });
    // When the window is deleted during the run its property cannot be read, and ExecModal returns
    // 0.
    EXPECT_EQ(result, 0);
}

}  // namespace
