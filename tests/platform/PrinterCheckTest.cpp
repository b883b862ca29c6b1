/*
 * Checks how the player copes when the system has no default printer. DefaultPrinter then offers a
 * PDF printer on A4 at 300 dpi, and PrinterMissing shows its message, at most once, only when even
 * that printer is switched off. Both tests skip on machines with a real default printer. TearDown
 * switches the PDF printer back on so the setting does not carry into other tests.
 */
#include "PrinterCheck.h"
#include "QtPrinters.h"
#include "ScopedScriptedUi.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

using namespace player;

namespace {

using Kind = ScriptedUi::Kind;

class PrinterCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QPrinterInfo::defaultPrinterName().isEmpty())
            GTEST_SKIP() << "this machine has a default printer";
    }
    void TearDown() override { SetPdfPrinterEnabled(true); }
    ScopedScriptedUi ui;
};

}  // namespace

TEST_F(PrinterCheck, APdfPrinterOnA4At300DpiStandsInForTheSystemsPrinter)
{
    const std::unique_ptr<QPrinter> printer = DefaultPrinter();
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer->resolution(), 300);
    EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_FALSE(DefaultPrinterName().isEmpty());
    // With a printer available, PrinterMissing returns false and shows nothing.
    EXPECT_FALSE(PrinterMissing(QString::fromUtf8("Принтер не найден.")));
    EXPECT_TRUE(ui->Texts(Kind::SkinnedMessage).isEmpty());
}

TEST_F(PrinterCheck, WithThePdfPrinterSwitchedOffThereIsNoPrinterAndTheMessageIsShownOnce)
{
    SetPdfPrinterEnabled(false);
    EXPECT_FALSE(DefaultPrinter());
    EXPECT_TRUE(DefaultPrinterName().isEmpty());
    const QString message = QString::fromUtf8("Принтер не найден.");
    EXPECT_TRUE(PrinterMissing(message));
    // The second call still reports a missing printer but shows no second message, so only the
    // first text is recorded.
    EXPECT_TRUE(PrinterMissing(""));
    EXPECT_EQ(ui->Texts(Kind::SkinnedMessage), QStringList{message});
}
