/*
 * Tests the printing entry points (preview, printing to a PDF, printing from the preview window
 * and the command-line player) against the PDF printer, driven through PrintFixture's scripted Ui.
 * Each expected page count is taken by formatting the viewer into PagePictures, the same
 * formatting the printing code runs, and is compared with what the produced PDF holds. The PDF is
 * read back by scanning its raw bytes. Dialog answers are queued before the call that consumes
 * them, in the order the code asks for them. FormatTemplateTest checks the printf-style filler on
 * its own.
 */
#include "BuildPaths.h"
#include "PrintFixture.h"

#include "FormatTemplate.h"
#include "PagePictures.h"
#include "PrintEntries.h"
#include "PreviewWindow.h"
#include "SceneInterpreter.h"
#include "SkForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace player;

namespace {

// Counts the exact text "/Type /Page" followed by a newline in the raw bytes, so the "/Type
// /Pages" tree node is not counted. An unreadable file gives -1, which never equals a real page
// count.
int PdfPageCount(const QString& file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    return int(pdf.readAll().count("/Type /Page\n"));
}

// The sizes of the PDF's pages in points, "W x H".
QStringList PdfPageSizes(const QString& file)
{
    QFile pdf(file);
    pdf.open(QIODevice::ReadOnly);
    const QString text = QString::fromLatin1(pdf.readAll());
    static const QRegularExpression box("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]");
    QStringList sizes;
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        sizes << QString("%1 x %2").arg(match.captured(1).toDouble()).arg(match.captured(2).toDouble());
    }
    return sizes;
}

// The progress callback never sets its stop flag, so the count covers the whole document.
int PreviewPageCount(const HtmlViewer& viewer)
{
    PagePictures pages;
    pages.Format(viewer, [](int, bool&) {});
    return pages.PageCount();
}

class PrintEntriesTest : public PrintFixture {
protected:
    // Gives each test its own folder for output files, removed when the fixture is destroyed.
    QTemporaryDir folder;
};

}  // namespace

// The fixture clicks the progress window's cancel button as soon as its work starts. Only the
// progress window's modal run is recorded, so the preview window is never opened.
TEST_F(PrintEntriesTest, CancellingTheFirstFormattingMeansThePreviewIsNeverShown)
{
    cancelFormatting = true;
    PreviewHtml(nullptr, viewer);
    EXPECT_EQ(ui->Texts(Kind::ExecModal), QStringList{QString::fromUtf8("Статус")});
}

// With no printer the message appears before anything is formatted, so not even the progress
// window runs.
TEST_F(PrintEntriesTest, WithoutAnyPrinterThePreviewSaysSoAndOpensNothing)
{
    SetPdfPrinterEnabled(false);
    PreviewHtml(nullptr, viewer);
    EXPECT_EQ(ui->Texts(Kind::SkinnedMessage), QStringList{QString::fromUtf8("Принтер не найден.")});
    EXPECT_TRUE(ui->Texts(Kind::ExecModal).isEmpty());
}

// The order of the modal texts shows that formatting finishes before the preview opens.
TEST_F(PrintEntriesTest, ThePreviewShowsAfterItsFormatting)
{
    PreviewHtml(nullptr, viewer);
    EXPECT_EQ(ui->Texts(Kind::ExecModal),
              (QStringList{QString::fromUtf8("Статус"), QString::fromUtf8("Предварительный просмотр")}));
}

// The two PrintHtml calls consume the queue in order: an accepted dialog, then the first path,
// then a dialog limited to pages 2–3, then the second path. The first recorded call must be the
// print dialog carrying the document's page count. No override cursor may be left behind.
TEST_F(PrintEntriesTest, PrintHtmlPrintsAllPagesOrTheRangeChosenIntoThePdfNamed)
{
    const int count = PreviewPageCount(viewer);
    ui->QueuePrintDialog(true);
    ui->QueueSaveFile(folder.filePath("all.pdf"));
    // The lambda changes the printer before the dialog is accepted, so only pages 2 and 3 reach
    // range.pdf.
    ui->QueuePrintDialog(true, [](QPrinter& printer) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
    });
    ui->QueueSaveFile(folder.filePath("range.pdf"));
    PrintHtml(viewer);
    PrintHtml(viewer);
    EXPECT_EQ(PdfPageCount(folder.filePath("all.pdf")), count);
    EXPECT_EQ(PdfPageCount(folder.filePath("range.pdf")), 2);
    const ScriptedUi::Call dialog{Kind::PrintDialog, {}, QString::number(count)};
    EXPECT_EQ(ui->Calls().front(), dialog) << "the dialog offers the pages the document takes";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ui->Texts(Kind::ReportError).isEmpty());
}

// Saving into a folder that does not exist makes the print fail, and the error text names that
// path. The second call, with the printer disabled, fails before any dialog is shown. The cursor
// must be restored after both failures.
TEST_F(PrintEntriesTest, PrintHtmlReportsAFailedPrintAndRestoresTheCursor)
{
    ui->QueuePrintDialog(true);
    ui->QueueSaveFile("/nonexistent-folder/out.pdf");
    PrintHtml(viewer);
    ASSERT_EQ(ui->Texts(Kind::ReportError).size(), 1);
    EXPECT_TRUE(ui->Texts(Kind::ReportError).front().contains("/nonexistent-folder/out.pdf"));
    SetPdfPrinterEnabled(false);
    PrintHtml(viewer);
    EXPECT_EQ(ui->Texts(Kind::ReportError).back(), QString::fromUtf8("Принтер не доступен"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// onWindow handles every modal window other than the progress window. Here that is the preview,
// which queues its dialogs and then presses its own print action. The expected count of 2 shows
// that printing from the preview formats the pages again.
TEST_F(PrintEntriesTest, PrintingFromThePreviewGoesThroughTheProgressWindow)
{
    InstallPrintCommands();
    course.writeFile("page.htm", LongPage(60).toUtf8());
    course.writeFile("s.txt", "[main]\ntype=form\n[page]\ntype=html\nload=page.htm\n");
    TSkForm form;
    SceneInterpreter scene(&form, "s.txt");
    scene.LoadStruct();
    onWindow = [&](QWidget& preview) {
        ui->QueuePrintDialog(true);
        ui->QueueSaveFile(folder.filePath("preview.pdf"));
        static_cast<PreviewWindow&>(preview).PreviewAction({"print"});
    };
    scene.RunActionString("html_preview*page");
    // The count comes from the viewer the scene itself built from page.htm, not from the fixture's
    // viewer.
    const int formatted = PreviewPageCount(*qobject_cast<HtmlViewer*>(form.findChild<HtmlViewer*>()));
    EXPECT_EQ(PdfPageCount(folder.filePath("preview.pdf")), formatted);
    EXPECT_EQ(Formattings(), 2) << "the preview's formatting and the printing's";
}

// The cases cover the following behaviour. %g drops trailing zeros. %.1f rounds 40.96 to 41.0, and
// %% becomes %. A width pads on the left. A specifier with no value left stays as written. An
// unknown %q is kept and takes no value, so "x" goes to %s. An absurd width gives a short padded
// result rather than a huge string.
TEST(FormatTemplateTest, FillsTheClassicSpecifiersAndLeavesTheRestAsWritten)
{
    struct Case {
        const char* text;
        QVariantList values;
        const char* expected;
    };
    const Case cases[] = {
        {"Page %d of %d", {3, 12}, "Page 3 of 12"},
        {"%g", {51.2}, "51.2"},
        {"%g", {100.0}, "100"},
        {"%.1f%%", {40.96}, "41.0%"},
        {"[%5d]", {42}, "[   42]"},
        {"%d and %d", {7}, "7 and %d"},
        {"%q %s", {"x"}, "%q x"},
        {"%999999999d", {1}, "                             1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTemplate(QString::fromUtf8(c.text), c.values), QString::fromUtf8(c.expected)) << c.text;
}

// The built player runs as a child process on the offscreen platform: it previews, prints to
// out.pdf and saves every shown window into the grabs folder. Every page must be A4, 595 x 842
// points. The grabs are numbered in the order the windows were shown, progress window first.
// Sampling every second pixel in both directions, more than 20 pixels with a gray level under 80
// show that text was drawn.
TEST_F(PrintEntriesTest, ThePlayerPrintsToAPdfAndGrabsThePreviewFromTheCommandLine)
{
    course.writeFile("page.htm", LongPage().toUtf8());
    course.writeFile("struct_main.txt", "[main]\ntype=form\n[page]\ntype=html\nalign=client\nload=page.htm\n");
    course.writeFile("struct_show.txt", "[show]\ntype=form\n");
    const QString pdf = folder.filePath("out.pdf");
    const QString grabs = folder.filePath("grabs");
    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    player.setProcessEnvironment(environment);
    player.start(BuildPaths::CoursePlayer(), {course.path(), "--screenshot", folder.filePath("main.png"), "--action",
                                     "html_preview*page", "--action", "html_print*page", "--print-to", pdf,
                                     "--grab-windows", grabs});
    // A player that hangs fails the test after 60 seconds instead of blocking it.
    ASSERT_TRUE(player.waitForFinished(60000));
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();

    // Loads the same text that was written to page.htm, so both counts describe the same document.
    viewer.LoadText(LongPage());
    const int count = PreviewPageCount(viewer);
    EXPECT_EQ(PdfPageCount(pdf), count);
    EXPECT_EQ(PdfPageSizes(pdf), QStringList(count, "595 x 842")) << "A4 in points";
    EXPECT_EQ(QDir(grabs).entryList(QDir::Files), (QStringList{"01-PrnStatusForm.png", "02-PreviewForm.png"}));
    const QImage preview(QDir(grabs).filePath("02-PreviewForm.png"));
    ASSERT_FALSE(preview.isNull());
    int dark = 0;
    for (int y = 0; y < preview.height(); y += 2)
        for (int x = 0; x < preview.width(); x += 2)
            dark += qGray(preview.pixel(x, y)) < 80;
    EXPECT_GT(dark, 20) << "the first page's text is drawn (a blank page has none)";
}
