#include "PrinterCheck.h"
#include "QtPrinters.h"
#include "ScopedScriptedUi.h"

#include <QPrinterInfo>
#include <gtest/gtest.h>

using namespace player;

namespace {

using Kind = ScriptedUi::Kind;

class PrinterCheck : public ::testing::Test {
protected:
    void TearDown() override { SetDefaultPrinterStandIn({}); }
    ScopedScriptedUi ui;
};

}  // namespace

TEST_F(PrinterCheck, AStandInCountsAsTheDefaultPrinter)
{
    SetDefaultPrinterStandIn("/tmp/out.pdf");
    EXPECT_EQ(DefaultPrinterName(), "/tmp/out.pdf");
    EXPECT_FALSE(PrinterMissing(QString::fromUtf8("Принтер не найден.")));
    EXPECT_TRUE(ui->Texts(Kind::SkinnedMessage).isEmpty());
}

TEST_F(PrinterCheck, WithoutAPrinterTheMessageIsShownOnce)
{
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "this machine has a default printer";
    const QString message = QString::fromUtf8("Принтер не найден.");
    EXPECT_TRUE(PrinterMissing(message));
    EXPECT_TRUE(PrinterMissing(""));
    EXPECT_EQ(ui->Texts(Kind::SkinnedMessage), QStringList{message});
}
