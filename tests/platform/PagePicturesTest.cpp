/*
 * Checks PagePictures, which lays an HtmlViewer document out into pages sized in a printer's
 * pixels, draws a page scaled into any rectangle, and prints a range of pages. Format must run
 * before PageCount, Metrics, DrawSheet or Print give anything useful. Its progress callback gets 0
 * before layout and then each finished page number. Setting stop ends the run and makes Format
 * return false. The fixture loads a 300-paragraph page and records each progress call.
 */
#include "HtmlViewer.h"
#include "PagePictures.h"
#include "PrinterCheck.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace player;

namespace {

// A page of numbered paragraphs, long enough for several A4 pages.
QString LongPage(int paragraphs)
{
    QString html = "<html><body><h1>Paging</h1>";
    for (int i = 1; i <= paragraphs; ++i)
        html += QString("<p>Paragraph %1: the quick brown fox jumps over the lazy dog again and again.</p>").arg(i);
    return html + "</body></html>";
}

std::unique_ptr<QPrinter> PdfPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(300);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

int PdfPageCount(const QString& file)
{
    QFile pdf(file);
    pdf.open(QIODevice::ReadOnly);
    // The trailing newline keeps "/Type /Pages" entries from being counted along with the pages.
    return int(pdf.readAll().count("/Type /Page\n"));
}

class PagePicturesTest : public ::testing::Test {
protected:
    PagePicturesTest() { viewer.LoadText(LongPage(300)); }

    // Formats and records each progress call.
    bool Format(const QPrinter& printer, int stopAt = -1)
    {
        calls.clear();
        return pages.Format(viewer, printer, [&](int page, bool& stop) {
            calls.push_back(page);
            // Stop is set on the page equal to stopAt. The default of -1 matches no page, so the
            // run goes to the end.
            stop = page == stopAt;
        });
    }

    HtmlViewer viewer;
    PagePictures pages;
    std::vector<int> calls;
};

}  // namespace

TEST_F(PagePicturesTest, LaysTheDocumentOutIntoPagesOfThePrintersPixelsReportingEachPage)
{
    const auto printer = PdfPrinter();
    ASSERT_TRUE(Format(*printer));
    const PrinterMetrics& metrics = pages.Metrics();
    EXPECT_EQ(metrics.dpi, QSize(300, 300));
    EXPECT_NEAR(metrics.paper.width(), 2480, 1);
    // A4 at 300 dpi: 210 mm / 25.4 * 300 is about 2480 pixels wide, and 297 mm gives about 3508
    // high.
    EXPECT_NEAR(metrics.paper.height(), 3508, 1);
    ASSERT_GT(pages.PageCount(), 3);
    // Progress starts at 0 and then goes from 1 to PageCount, so a 4-page layout gives 0, 1, 2, 3,
    // 4.
    std::vector<int> expected{0};
    for (int page = 1; page <= pages.PageCount(); ++page)
        expected.push_back(page);
    EXPECT_EQ(calls, expected);
    // A tenth of the paper in pixels, about 248 by 350, is enough to find where the dark text
    // lies.
    QImage sheet(metrics.paper / 10, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        pages.DrawSheet(painter, 0, sheet.rect());
    }
    int left = sheet.width();
    int right = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (qGray(sheet.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(right - left, sheet.width() / 2) << "the text spans the page width in printer pixels";
    // The leftmost dark pixel must lie past the printable area's offset, also scaled by a tenth.
    EXPECT_GT(left, metrics.offset.x() / 10) << "inside the printable area";
}

TEST_F(PagePicturesTest, StoppingEndsTheRunAfterThatPage)
{
    const auto printer = PdfPrinter();
    EXPECT_FALSE(Format(*printer, 0));
    // Stopping at 0 ends the run before any page is kept. Stopping at 2 keeps exactly the two
    // pages already laid out.
    EXPECT_EQ(pages.PageCount(), 0);
    EXPECT_FALSE(Format(*printer, 2));
    EXPECT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
}

TEST_F(PagePicturesTest, AGreaterPrintScalePrintsSmallerOnFewerPages)
{
    const auto printer = PdfPrinter();
    Format(*printer);
    const int atFull = pages.PageCount();
    // A larger PrintScale shrinks the content so more fits on a page and fewer pages result, and 1
    // / 1.25 does the reverse.
    viewer.PrintScale = 1.25 * 1.25;
    Format(*printer);
    EXPECT_LT(pages.PageCount(), atFull);
    viewer.PrintScale = 1 / 1.25;
    Format(*printer);
    EXPECT_GT(pages.PageCount(), atFull);
}

TEST_F(PagePicturesTest, TheHeaderIsDrawnOnEveryPageWithItsNumber)
{
    std::vector<int> numbered;
    viewer.OnPrintHeader = [&](QPainter& painter, int page, int width) {
        numbered.push_back(page);
        EXPECT_GT(width, 0);
        painter.drawText(QPoint(width - 50, 40), QString::number(page));
    };
    const auto printer = PdfPrinter();
    Format(*printer);
    ASSERT_EQ(int(numbered.size()), pages.PageCount());
    // The header callback gets 1-based page numbers, so its last call carries PageCount.
    EXPECT_EQ(numbered.back(), pages.PageCount());
}

TEST_F(PagePicturesTest, LandscapeMakesTheSheetWiderThanTallAndTheDocumentLonger)
{
    // The test needs DefaultPrinter to return a printer, and is skipped without one.
    if (!DefaultPrinter())
        GTEST_SKIP() << "no default printer";
    const auto printer = PdfPrinter();
    Format(*printer);
    const int portraitPages = pages.PageCount();
    EXPECT_EQ(pages.SetOrientation(QPageLayout::Landscape), QPageLayout::Landscape);
    // The printer takes its orientation from PagePictures before formatting again, so the next
    // layout uses the turned paper.
    printer->setPageOrientation(pages.Orientation());
    Format(*printer);
    EXPECT_GT(pages.Metrics().paper.width(), pages.Metrics().paper.height());
    EXPECT_GT(pages.PageCount(), portraitPages);
}

TEST_F(PagePicturesTest, PrintsTheChosenPagesIntoAPdfAtTheirRealSize)
{
    QTemporaryDir folder;
    auto printer = PdfPrinter();
    Format(*printer);
    printer->setOutputFileName(folder.filePath("all.pdf"));
    // Page numbers here are 1-based, and an end past the last page prints up to the last one.
    EXPECT_TRUE(pages.Print(*printer, 1, 9999, [](int, bool&) {}));
    EXPECT_EQ(PdfPageCount(folder.filePath("all.pdf")), pages.PageCount());

    printer->setOutputFileName(folder.filePath("two.pdf"));
    std::vector<int> printed;
    EXPECT_FALSE(pages.Print(*printer, 2, 9999, [&](int page, bool& stop) {
        printed.push_back(page);
        stop = page == 3;
    }));
    // Printing starts at page 2 and stopping at page 3 leaves those two pages in the file, and
    // Print returns false.
    EXPECT_EQ(printed, (std::vector<int>{2, 3}));
    EXPECT_EQ(PdfPageCount(folder.filePath("two.pdf")), 2);
}

TEST_F(PagePicturesTest, APageIsPlayedInTheDevicesPixelsWhateverItsResolution)
{
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, 1000, 1000), Qt::black);
    }
    QImage sheet(2000, 2000, QImage::Format_RGB32);
    // 11811 dots per metre is 300 per inch (11811 * 0.0254 ≈ 300).
    sheet.setDotsPerMeterX(11811);  // 300 dpi, like a printer
    sheet.setDotsPerMeterY(11811);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        PagePictures::PlayPage(painter, picture);
    }
    // The 1000-unit square must cover exactly 1000 sheet pixels: pixel 990 is inside and pixel
    // 1010 is outside. So the picture is not rescaled by the sheet's resolution.
    EXPECT_EQ(sheet.pixel(990, 990), qRgb(0, 0, 0));
    EXPECT_EQ(sheet.pixel(1010, 1010), qRgb(255, 255, 255));
}

TEST_F(PagePicturesTest, DrawsTheWholeSheetScaledIntoTheBoxWithTheMarginsShown)
{
    viewer.LoadText("<body><table width='100%' bgcolor='black'><tr><td>x</td></tr></table></body>");
    const auto printer = PdfPrinter();
    Format(*printer);
    // One pixel per millimetre of A4 paper.
    QImage box(210, 297, QImage::Format_RGB32);
    box.fill(Qt::white);
    {
        QPainter painter(&box);
        pages.DrawSheet(painter, 0, box.rect());
        // DrawSheet takes 0-based indexes, so PageCount is one past the last page.
        pages.DrawSheet(painter, pages.PageCount(), box.rect());  // no such page: nothing
    }
    int darkNearTop = 0;
    for (int y = 0; y < box.height() / 4; ++y)
        darkNearTop += qGray(box.pixel(105, y)) < 128;
    EXPECT_GT(darkNearTop, 2) << "the table is drawn near the top";
    // Row 2 lies inside the top margin, so the full-width black table must not reach it, and row
    // 290 is below the text.
    EXPECT_EQ(box.pixel(105, 2), qRgb(255, 255, 255)) << "above the top margin";
    EXPECT_EQ(box.pixel(105, 290), qRgb(255, 255, 255));
}
