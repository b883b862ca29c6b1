/*
 * Checks ConsoleUi, which stands in for dialogs by writing one tagged line per message to a stream
 * and cancelling every file and print dialog. It can also be set to print to a given file and to
 * save an image of each modal window. The tests write into a temporary file and read it back with
 * Written.
 */
#include "ConsoleUi.h"

#include "QtPrinters.h"

#include <QDir>
#include <QEvent>
#include <QHash>
#include <QWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

using namespace player;

namespace {

// Everything a ConsoleUi wrote, read back from its stream.
QString Written(std::FILE* stream)
{
    // The UI has been writing at the end of the stream, so reading starts again from the
    // beginning.
    std::rewind(stream);
    QByteArray bytes;
    char buffer[256];
    while (size_t count = std::fread(buffer, 1, sizeof buffer, stream))
        bytes.append(buffer, qsizetype(count));
    return QString::fromUtf8(bytes);
}

TEST(ConsoleUiTest, WritesOneLinePerMessageAndCancelsDialogs)
{
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    ConsoleUi ui(stream);
    QPrinter printer;
    ui.Message("Нету данных в struct_x.txt");
    ui.SkinnedMessage("первая строка\r\nвторая\nтретья");
    ui.ErrorBox("Error. Не найден контрол: html1");
    ui.ReportError("GetData. Не найден файл: a.htm");
    EXPECT_EQ(ui.OpenFile("*.txt"), QString());
    EXPECT_EQ(ui.SaveFile("*.jpg", "pic.jpg"), QString());
    EXPECT_FALSE(ui.PrintDialog(printer, 9999));
    // Line breaks inside a message, CRLF or LF alike, are written as a literal "\n", so each
    // message stays on one line. ErrorBox and ReportError both write "error:".
    EXPECT_EQ(Written(stream), "message: Нету данных в struct_x.txt\n"
                               "message: первая строка\\nвторая\\nтретья\n"
                               "error: Error. Не найден контрол: html1\n"
                               "error: GetData. Не найден файл: a.htm\n"
                               "dialog: open *.txt cancelled\n"
                               "dialog: save pic.jpg *.jpg cancelled\n"
                               "dialog: print cancelled\n");
    std::fclose(stream);
}

// Counts the events a window receives.
class EventCounter : public QObject {
public:
    explicit EventCounter(QObject* watched) { watched->installEventFilter(this); }
    // QHash::value returns 0 for a type never seen.
    int Count(QEvent::Type type) const { return counts_.value(type); }

protected:
    // Counts every event by type and returns false, so the window still receives each one.
    bool eventFilter(QObject*, QEvent* event) override
    {
        ++counts_[event->type()];
        return false;
    }

private:
    QHash<int, int> counts_;
};

TEST(ConsoleUiTest, ModalWindowIsShownThenClosedAtOnce)
{
    ConsoleUi ui(stderr);
    QWidget window;
    EventCounter events(&window);
    // ExecModal does not wait for the user: the window gets exactly one Show and one Close, and
    // the call returns 0.
    EXPECT_EQ(ui.ExecModal(&window), 0);
    EXPECT_EQ(events.Count(QEvent::Show), 1);
    EXPECT_EQ(events.Count(QEvent::Close), 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(ConsoleUiTest, PrintsAllPagesToTheFileGivenAndGrabsEachModalWindowInOpeningOrder)
{
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    QTemporaryDir folder;
    ConsoleUi ui(stream);
    ui.SetPrintTo(folder.filePath("out.pdf"));
    ui.SetGrabFolder(folder.path());
    QPrinter printer;
    printer.setPrintRange(QPrinter::PageRange);
    // Once a print file is set, the print dialog is accepted without asking. It sets the printer's
    // output file and replaces a page range with all pages.
    EXPECT_TRUE(ui.PrintDialog(printer, 9999));
    EXPECT_EQ(printer.outputFileName(), folder.filePath("out.pdf"));
    EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
    QWidget first;
    first.setObjectName("frmFORM");
    QWidget second;
    first.resize(40, 30);
    second.resize(40, 30);
    ui.ExecModal(&first);
    ui.ExecModal(&second);
    // Each modal window is saved as a PNG named with a two-digit running number and the object
    // name, or the class name when the object name is empty. These saves write nothing to the
    // stream.
    EXPECT_EQ(QDir(folder.path()).entryList({"*.png"}), (QStringList{"01-frmFORM.png", "02-QWidget.png"}));
    EXPECT_EQ(Written(stream), "dialog: print all pages to " + folder.filePath("out.pdf") + "\n");
    std::fclose(stream);
}

}  // namespace
