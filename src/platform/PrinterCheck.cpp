#include "PrinterCheck.h"

#include "Ui.h"

#include <QPrinterInfo>

namespace player {

namespace {

QString& StandIn()
{
    static QString pdfPath;
    return pdfPath;
}

}  // namespace

QString DefaultPrinterName()
{
    return StandIn().isEmpty() ? QPrinterInfo::defaultPrinterName() : StandIn();
}

void SetDefaultPrinterStandIn(const QString& pdfPath)
{
    StandIn() = pdfPath;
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
