#pragma once

#include <QString>
#include <memory>

class QPrinter;

namespace player {

// The default printer: the system's, else a PDF printer on A4 at 300 dpi standing in for it
// (machines without printers), unless the player's configuration switches that off. Null when
// there is neither.
std::unique_ptr<QPrinter> DefaultPrinter();

// The name of the default printer; empty when there is none.
QString DefaultPrinterName();

// The player's setting "printing/pdf_printer" (on unless set to false).
bool PdfPrinterEnabled();
void SetPdfPrinterEnabled(bool enabled);

// True when there is no default printer; then a non-empty `message` is shown in the skinned
// message box first (the print commands pass "Принтер не найден.").
bool PrinterMissing(const QString& message);

}  // namespace player
