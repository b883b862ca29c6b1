/*
 * Tests PrintStatusWindow on its own: the text of its status label, the stop flag it reports
 * through PageProgress, and RunFormatting. Formatting only runs while the window is shown modally.
 * The fixture's modal hook makes it run by processing events, and a hook that does nothing closes
 * the window before its work begins.
 */
#include "PrintFixture.h"

#include "AppError.h"
#include "SkLabel.h"

using namespace player;

namespace {

class PrintStatusWindowTest : public PrintFixture {};

}  // namespace

// Page 0 names the formatting stage, and each later page shows its number. After a cancel, the
// next call sets stop and leaves the label at the last page shown.
TEST_F(PrintStatusWindowTest, NamesTheStageThenEachPageAndStopsOnceCancelled)
{
    PrintStatusWindow window;
    bool stop = false;
    EXPECT_EQ(window.StatusLabel()->text(), "XXXXXXXX");
    window.PageProgress(0, stop);
    EXPECT_EQ(window.StatusLabel()->text(), QString::fromUtf8("Форматирование"));
    window.PageProgress(12, stop);
    EXPECT_EQ(window.StatusLabel()->text(), QString::fromUtf8("Номер страницы 12"));
    EXPECT_FALSE(stop);
    window.CancelButton()->click();
    window.PageProgress(13, stop);
    EXPECT_TRUE(stop);
    EXPECT_EQ(window.StatusLabel()->text(), QString::fromUtf8("Номер страницы 12"));
}

// The fixture's hook lets formatting run to the end, so the result is false and the label shows
// the last page. A hook that does nothing counts as a cancel and leaves the pages empty. A click
// queued before processEvents stops the work at the first page.
TEST_F(PrintStatusWindowTest, FormattingRunsOnceShownAndAWindowClosedBeforeItCountsAsCancelled)
{
    PagePictures pages;
    PrintStatusWindow window;
    EXPECT_FALSE(window.RunFormatting(viewer, pages));
    EXPECT_GT(pages.PageCount(), 1);
    EXPECT_EQ(window.StatusLabel()->text(), QString::fromUtf8("Номер страницы %1").arg(pages.PageCount()));

    ui->OnModal([](QWidget&) {});  // closed without handling its start message
    PagePictures untouched;
    EXPECT_TRUE(window.RunFormatting(viewer, untouched));
    EXPECT_EQ(untouched.PageCount(), 0);

    PrintStatusWindow cancelled;
    ui->OnModal([&](QWidget& shown) {
        QMetaObject::invokeMethod(static_cast<PrintStatusWindow&>(shown).CancelButton(), &QPushButton::click,
                                  Qt::QueuedConnection);
        QCoreApplication::processEvents();
    });
    EXPECT_TRUE(cancelled.RunFormatting(viewer, pages));
    EXPECT_LT(pages.PageCount(), 2) << "stopped at the first page";
}

// With the printer disabled the formatting throws AppError. The error leaves RunFormatting only
// once the window is hidden again.
TEST_F(PrintStatusWindowTest, AnErrorOfTheWorkTravelsOutOnceTheWindowIsClosed)
{
    SetPdfPrinterEnabled(false);
    PagePictures pages;
    PrintStatusWindow window;
    try {
        window.RunFormatting(viewer, pages);
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.text(), QString::fromUtf8("Принтер не доступен"));
    }
    EXPECT_TRUE(window.isHidden());
}
