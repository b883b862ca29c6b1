#pragma once

#include <QPageLayout>
#include <memory>

class QPrinter;
class QWidget;

namespace player {

class HtmlViewer;

// Opens the print preview of the viewer's document, unless there is no printer ("Принтер не
// найден." is then shown) or the user cancels the first formatting.
void PreviewHtml(QWidget* owner, HtmlViewer& viewer);
// Prints the viewer's document through the print dialog, without the progress window. An error
// is reported through the standard error report; the cursor is always restored.
void PrintHtml(HtmlViewer& viewer);
// On: the hourglass for the whole application. Off: waiting events are handled first, then the
// default cursor comes back.
void ShowWaitCursor(bool on);

// Makes "html_print" and "html_preview" of every scene call PrintHtml and PreviewHtml.
void InstallPrintCommands();

// The default printer set up for the print dialog, in that orientation. Throws AppError
// "Принтер не доступен" when there is no printer at all.
std::unique_ptr<QPrinter> PrinterForDialog(QPageLayout::Orientation orientation);
// Shows the print dialog with pages up to `highestPage`; when the chosen printer writes a PDF
// file not yet named, asks for its name. True when the user confirmed both.
bool ChoosePrinting(QPrinter& printer, int highestPage);

}  // namespace player
