/*
 * Picks the printer the print commands use and remembers whether a PDF printer may stand in for a
 * missing system one. Each call to the PDF setting opens the player's INI file anew through
 * PlayerSettings, so a change made with SetPdfPrinterEnabled is seen by the next DefaultPrinter,
 * DefaultPrinterName or PrinterMissing call.
 */
#include "PrinterCheck.h"

#include "PathUtils.h"
#include "Ui.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>

namespace player {

namespace {

const QString kPdfPrinterKey = QStringLiteral("printing/pdf_printer");
const QString kPdfPrinterName = QStringLiteral("PDF");

// The player's own configuration file (not a course's registry values).
std::unique_ptr<QSettings> PlayerSettings()
{
    return std::make_unique<QSettings>(ConfigFolder() + QStringLiteral("course-player.ini"), QSettings::IniFormat);
}

}  // namespace

std::unique_ptr<QPrinter> DefaultPrinter()
{
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (!system.isNull())
        return std::make_unique<QPrinter>(system, QPrinter::HighResolution);
    if (!PdfPrinterEnabled())
        return nullptr;
    auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setResolution(300);
    pdf->setPageSize(QPageSize(QPageSize::A4));
    return pdf;
}

QString DefaultPrinterName()
{
    const QString system = QPrinterInfo::defaultPrinterName();
    if (!system.isEmpty())
        return system;
    return PdfPrinterEnabled() ? kPdfPrinterName : QString();
}

bool PdfPrinterEnabled()
{
    return PlayerSettings()->value(kPdfPrinterKey, true).toBool();
}

void SetPdfPrinterEnabled(bool enabled)
{
    PlayerSettings()->setValue(kPdfPrinterKey, enabled);
}

bool PrinterMissing(const QString& message)
{
    if (!DefaultPrinterName().isEmpty())
        return false;
    if (!message.isEmpty())
        Ui::Instance().SkinnedMessage(message);
    return true;
}

}  // namespace player
