/*
 * Tests ScriptedUi, which records each user-interface call as a Kind plus two text fields and
 * answers from queues filled in advance. Calls() returns the calls in order, and Texts() filters
 * them by kind. Each queued answer is used by one call. Once a queue is empty, the call returns an
 * empty string, false or zero. OnModal hands the window to a test callback while ExecModal holds
 * it. The window still ends closed, whether the callback accepts it or deletes it.
 */
#include "ScriptedUi.h"

#include <QDialog>
#include <QPrinter>
#include <QPushButton>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace player;

namespace {

using Kind = ScriptedUi::Kind;

TEST(ScriptedUiTest, RecordsEveryCallInOrder)
{
    ScriptedUi ui;
    QPrinter printer;
    QWidget window;
    window.setWindowTitle("Печать");
    ui.Message("один");
    ui.ReportError("два");
    ui.OpenFile("*.txt");
    ui.SaveFile("*.jpg", "picture.jpg");
    ui.PrintDialog(printer, 7);
    ui.ExecModal(&window);
    ui.SkinnedMessage("три");
    ui.ErrorBox("четыре");
    using Call = ScriptedUi::Call;
    // The second text field holds what the first cannot. For SaveFile it is the default name, and
    // for PrintDialog it is the integer argument as text, so 7 becomes "7". ExecModal records the
    // window's title as its first text.
    EXPECT_THAT(ui.Calls(), testing::ElementsAre(Call{Kind::Message, "один", {}},
                                                 Call{Kind::ReportError, "два", {}},
                                                 Call{Kind::OpenFile, "*.txt", {}},
                                                 Call{Kind::SaveFile, "*.jpg", "picture.jpg"},
                                                 Call{Kind::PrintDialog, {}, "7"},
                                                 Call{Kind::ExecModal, "Печать", {}},
                                                 Call{Kind::SkinnedMessage, "три", {}},
                                                 Call{Kind::ErrorBox, "четыре", {}}));
    EXPECT_EQ(ui.Texts(Kind::ReportError), QStringList{"два"});
}

TEST(ScriptedUiTest, AnswersFromTheQueuesThenWithNothing)
{
    ScriptedUi ui;
    QPrinter printer;
    QWidget window;
    // Each queue answers only the next call of its own kind, so the second round of calls below
    // finds every queue empty.
    ui.QueueOpenFile("/tmp/a.txt");
    ui.QueueSaveFile("/tmp/b.jpg");
    ui.QueuePrintDialog(true);
    ui.QueueModalResult(5);
    EXPECT_EQ(ui.OpenFile("*.txt"), "/tmp/a.txt");
    EXPECT_EQ(ui.SaveFile("*.jpg", "b.jpg"), "/tmp/b.jpg");
    EXPECT_TRUE(ui.PrintDialog(printer, 1));
    EXPECT_EQ(ui.ExecModal(&window), 5);
    EXPECT_EQ(ui.OpenFile("*.txt"), QString());
    EXPECT_EQ(ui.SaveFile("*.jpg", "b.jpg"), QString());
    EXPECT_FALSE(ui.PrintDialog(printer, 1));
    EXPECT_EQ(ui.ExecModal(&window), 0);
}

TEST(ScriptedUiTest, ModalWindowIsShownForTheTestThenClosed)
{
    ScriptedUi ui;
    QDialog dialog;
    auto* ok = new QPushButton("OK", &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    bool shownWhenClicked = false;
    // The callback runs while ExecModal shows the window, so it sees it visible and can press its
    // button. The connection above turns that click into an accept.
    ui.OnModal([&](QWidget& window) {
        shownWhenClicked = window.isVisible();
        window.findChild<QPushButton*>()->click();
    });
    ui.ExecModal(&dialog);
    EXPECT_TRUE(shownWhenClicked);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // After the callback returns, the window is hidden again even though the test never closed it.
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ScriptedUiTest, ModalWindowMayBeDeletedByTheTest)
{
    ScriptedUi ui;
    // Deleting the window inside the callback must not keep ExecModal from returning the queued
    // result.
    ui.OnModal([](QWidget& window) { delete &window; });
    ui.QueueModalResult(2);
    EXPECT_EQ(ui.ExecModal(new QWidget), 2);
}

}  // namespace
