/*
 * Connects HTML printing and preview to the scenes and implements both. PreviewHtml checks for a
 * printer, builds the preview window and runs it modally unless the first formatting was
 * cancelled. PrintHtml counts the pages with a throwaway layout and shows the print dialog with
 * that count. It then formats again and prints the chosen range, all inside GuardedCall. The
 * preview's own Print shares PrinterForDialog and ChoosePrinting.
 */
#include "PrintEntries.h"

#include "AppError.h"
#include "ErrorGuard.h"
#include "HtmlPrinting.h"
#include "PagePictures.h"
#include "PreviewWindow.h"
#include "PrinterCheck.h"
#include "Ui.h"

#include <QApplication>
#include <QPrinter>

namespace player {

namespace {

// The last page passed to Print when no page range is chosen.
constexpr int kAllPages = 9999;

// A progress callback that neither reports nor stops.
void NoProgress(int, bool&)
{
}

// The hourglass while the object lives, also when an error ends its scope.
class WaitCursor {
public:
    WaitCursor() { ShowWaitCursor(true); }
    ~WaitCursor() { ShowWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The number of pages the document takes on that printer; counting lays it out.
int CountPages(const HtmlViewer& viewer, const QPrinter& printer)
{
    // The cursor is restored when this function returns or throws.
    const WaitCursor wait;
    PagePictures pages;
    // This layout is discarded; PrintHtml formats again after the dialog.
    pages.Format(viewer, printer, NoProgress);
    return pages.PageCount();
}

}  // namespace

void PreviewHtml(QWidget* owner, HtmlViewer& viewer)
{
    if (PrinterMissing(QString::fromUtf8("Принтер не найден.")))
        return;
    // The window formats in its constructor; Cancelled() is also true when the scene has no scroll
    // box.
    PreviewWindow window(owner, viewer);
    if (!window.Cancelled())
        Ui::Instance().ExecModal(&window);
}

void PrintHtml(HtmlViewer& viewer)
{
    GuardedCall([&] {
        const std::unique_ptr<QPrinter> printer = PrinterForDialog(QPageLayout::Portrait);
        const int count = CountPages(viewer, *printer);
        // The dialog offers pages 1 to count.
        printer->setFromTo(1, count);
        if (!ChoosePrinting(*printer, count))
            return;
        const bool range = printer->printRange() == QPrinter::PageRange;
        PagePictures pages;
        pages.Format(viewer, *printer, NoProgress);
        pages.Print(*printer, range ? printer->fromPage() : 1, range ? printer->toPage() : kAllPages, NoProgress);
    });
}

void ShowWaitCursor(bool on)
{
    if (on) {
        // Replaces an override already set instead of pushing another one.
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    // Pending events are handled first; then every stacked override is popped, including ones set
    // elsewhere.
    QCoreApplication::processEvents();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void InstallPrintCommands()
{
    HtmlPrinting() = {PrintHtml, PreviewHtml};
}

std::unique_ptr<QPrinter> PrinterForDialog(QPageLayout::Orientation orientation)
{
    std::unique_ptr<QPrinter> printer = DefaultPrinter();
    if (!printer)
        throw AppError(AppError::Kind::Other, QString::fromUtf8("Принтер не доступен"));
    printer->setPageOrientation(orientation);
    return printer;
}

bool ChoosePrinting(QPrinter& printer, int highestPage)
{
    if (!Ui::Instance().PrintDialog(printer, highestPage))
        return false;
    // Only a PDF printer without a file name asks for one; an empty answer counts as a cancel.
    if (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return true;
    const QString file = Ui::Instance().SaveFile(QStringLiteral("*.pdf"), QStringLiteral("print.pdf"));
    printer.setOutputFileName(file);
    return !file.isEmpty();
}

}  // namespace player
