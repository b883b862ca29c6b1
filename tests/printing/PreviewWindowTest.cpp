/*
 * Tests PreviewWindow, a print preview built from a scene over PrintFixture's viewer. The tests
 * drive it through PreviewAction strings, the zoom combo box and clicks on the first page box. The
 * fixture counts formattings. Paging, zooming and scrolling must reuse the pages already laid out,
 * while print scale, orientation and page numbers must lay them out again. Dialogs and messages go
 * through the fixture's ui, so tests queue modal results and read back the texts shown.
 */
#include "PrintFixture.h"

#include "GoToPageDialog.h"
#include "PreviewWindow.h"
#include "SceneInterpreter.h"
#include "SkComboBox.h"
#include "SkLabel.h"
#include "SkScrollBox.h"
#include "SkSpeedButton.h"
#include "SkSpinEdit.h"

#include <QScrollBar>
#include <QTest>

using namespace player;

namespace {

class PreviewWindowTest : public PrintFixture {
protected:
    std::unique_ptr<PreviewWindow> Open()
    {
        // The window has no parent. Showing it and processing events lets layout finish before any
        // size is checked.
        auto window = std::make_unique<PreviewWindow>(nullptr, viewer);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    static TSkSpeedButton* Button(const PreviewWindow& window, const char* action)
    {
        return window.Scene().FindSpeedButtonByAction(action, {});
    }
    static QString Label(const PreviewWindow& window, const char* name)
    {
        return qobject_cast<TSkLabel*>(window.Scene().Registry().Find(name))->text();
    }
    static TSkComboBox* ZoomList(const PreviewWindow& window) { return window.Scene().FindComboByAction("zoom"); }
    static TSkScrollBox* ScrollBox(const PreviewWindow& window)
    {
        return qobject_cast<TSkScrollBox*>(window.Scene().Registry().Find("ScrollBox"));
    }
    static void Click(const PreviewWindow& window, Qt::MouseButton button, QPoint at = {20, 20})
    {
        // A press and release on the first page box, by default at (20, 20).
        QTest::mousePress(window.PageBox(1), button, {}, at);
        QTest::mouseRelease(window.PageBox(1), button, {}, at);
    }
    // Which of the navigation buttons are enabled: first, prev, next, last, goto.
    static std::vector<bool> Navigation(const PreviewWindow& window)
    {
        std::vector<bool> enabled;
        for (const char* action : {"first_page", "prev_page", "next_page", "last_page", "goto_page"})
            enabled.push_back(Button(window, action)->isEnabled());
        return enabled;
    }
};

}  // namespace

TEST_F(PreviewWindowTest, OpensOnTheFirstPageWithTheWholePageZoomAndTheModesOfItsButtons)
{
    const auto window = Open();
    // The window is cancelled when its scene cannot be built, as a later test shows, so the
    // remaining checks would be meaningless.
    ASSERT_FALSE(window->Cancelled());
    // Opening the window lays the document out exactly once.
    EXPECT_EQ(Formattings(), 1);
    const int count = window->Pages().PageCount();
    ASSERT_GT(count, 2);
    EXPECT_EQ(Label(*window, "label_number"), QString::fromUtf8("Страница 1 из %1").arg(count));
    // On the first page, first and prev are disabled.
    EXPECT_EQ(Navigation(*window), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(ZoomList(*window)->count(), 12);
    EXPECT_EQ(ZoomList(*window)->currentText(), QString::fromUtf8("Страница целиком"));
    EXPECT_EQ(ZoomList(*window)->itemText(2), QString::fromUtf8("Вручную"));
    for (const char* down : {"one_page", "zoom_page", "fit_page"})
        EXPECT_TRUE(Button(*window, down)->Down()) << down;
    for (const char* up : {"two_page", "move_page", "print_zoom", "num_page", "orient_page", "fit_width_page"})
        EXPECT_FALSE(Button(*window, up)->Down()) << up;
    EXPECT_EQ(Label(*window, "label_zoom_print"), "100%");
    // The screen zoom label shows Zoom() as a percentage with up to 15 significant digits.
    EXPECT_EQ(Label(*window, "label_zoom"), QString::number(window->Zoom() * 100, 'g', 15) + "%");
    const QSize page = window->PageBox(1)->size();
    const QSize client = ScrollBox(*window)->viewport()->size();
    // The whole page fits with a 20-pixel margin, and its shape follows the 210 by 297 paper.
    EXPECT_TRUE(page.height() <= client.height() - 20 && page.width() <= client.width() - 20) << "the whole page fits";
    EXPECT_NEAR(double(page.width()) / page.height(), 210.0 / 297.0, 0.01);
    // In one-page mode, the second page box stays hidden.
    EXPECT_TRUE(window->PageBox(2)->isHidden());
}

TEST_F(PreviewWindowTest, PagingZoomingAndScrollingNeverFormatAgain)
{
    const auto window = Open();
    const int count = window->Pages().PageCount();
    window->PreviewAction({"last_page"});
    EXPECT_EQ(window->CurrentPage(), count - 1);
    EXPECT_EQ(Navigation(*window), (std::vector<bool>{true, true, false, false, true}));
    window->PreviewAction({"prev_page"});
    window->PreviewAction({"first_page"});
    window->PreviewAction({"next_page"});
    // Pages are counted from zero: after last, prev, first, next, the current page is 1.
    EXPECT_EQ(window->CurrentPage(), 1);
    ZoomList(*window)->setCurrentIndex(9);
    emit ZoomList(*window)->valueChosen();  // as when the user picks "200%"
    // Entry 9 of the zoom list sets a zoom of 2.0.
    EXPECT_DOUBLE_EQ(window->Zoom(), 2.0);
    const PrinterMetrics& m = window->Pages().Metrics();
    // The page box width is logical dpi times zoom times paper width over printer dpi. For
    // example, 96 dpi at zoom 2 with 4960 printer pixels at 600 dpi gives 1587.
    EXPECT_EQ(window->PageBox(1)->width(), int(window->logicalDpiX() * 2.0 * m.paper.width() / m.dpi.width()));
    window->PreviewAction({"two_page"});
    EXPECT_TRUE(window->PageBox(2)->isVisible());
    // In two-page mode, the second page sits 20 pixels to the right of the first.
    EXPECT_EQ(window->PageBox(2)->x(), window->PageBox(1)->x() + window->PageBox(1)->width() + 20);
    window->PreviewAction({"move_page"});
    Click(*window, Qt::LeftButton);  // print_zoom is up: a drag starts
    // Pressing at (100, 100) and moving to (60, 70) scrolls by (40, 30), so the page follows the
    // cursor.
    QTest::mousePress(window->PageBox(1), Qt::LeftButton, {}, {100, 100});
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 70), QPointF(60, 70), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window->PageBox(1), &move);
    EXPECT_EQ(ScrollBox(*window)->horizontalScrollBar()->value(), 40);
    EXPECT_EQ(ScrollBox(*window)->verticalScrollBar()->value(), 30);
    window->resize(900, 700);
    window->grab();  // paints both pages
    // After all that paging, zooming, scrolling and painting, the count is still the single
    // formatting from opening.
    EXPECT_EQ(Formattings(), 1);
}

TEST_F(PreviewWindowTest, ADocumentOfOnePageDisablesEveryNavigationButton)
{
    // A document this short fits on one page.
    viewer.LoadText("<p>short</p>");
    const auto window = Open();
    EXPECT_EQ(window->Pages().PageCount(), 1);
    EXPECT_EQ(Navigation(*window), (std::vector<bool>(5, false)));
    EXPECT_EQ(Label(*window, "label_number"), QString::fromUtf8("Страница 1 из 1"));
}

TEST_F(PreviewWindowTest, ChoosingAFitReturnsFromTwoPagesToOne)
{
    const auto window = Open();
    // Selects a zoom-list entry and runs the zoom action, as choosing from the list does. Entries
    // 0 and 1 stand for the whole page and the page width, as the fits table pairs them.
    const auto pick = [&](int entry) {
        return [&window, entry] {
            ZoomList(*window)->setCurrentIndex(entry);
            window->PreviewAction({"zoom"});
        };
    };
    const std::pair<const char*, std::function<void()>> fits[] = {
        {"fit_page", [&] { window->PreviewAction({"fit_page"}); }},
        {"fit_width_page", [&] { window->PreviewAction({"fit_width_page"}); }},
        {"fit_page", pick(0)},
        {"fit_width_page", pick(1)},
    };
    for (const auto& [fit, choose] : fits) {
        window->PreviewAction({"two_page"});
        ASSERT_TRUE(Button(*window, "two_page")->Down());
        choose();
        EXPECT_TRUE(Button(*window, "one_page")->Down()) << fit;
        EXPECT_FALSE(Button(*window, "two_page")->Down()) << fit;
        EXPECT_TRUE(window->PageBox(2)->isHidden()) << fit;
        EXPECT_TRUE(Button(*window, fit)->Down()) << fit;
    }
    // After the last fit, which is by width, the page box is as wide as the viewport minus the
    // 20-pixel margin, within one pixel.
    EXPECT_NEAR(window->PageBox(1)->width(), ScrollBox(*window)->viewport()->width() - 20, 1) << "the width fits";
}

TEST_F(PreviewWindowTest, PrintScaleStepsByAQuarterWithinItsBounds)
{
    struct Case {
        Qt::MouseButton button;
        std::vector<QString> shown;
        int formattings;
    };
    // The right button divides the scale by 1.25: 100, 80, 64, 51.2, 40.96, and the next step is
    // refused. The left button multiplies it: 125, 156.25, then it stops. Only the steps that
    // change the scale lay the pages out again, 4 and 2 times.
    const Case cases[] = {
        {Qt::RightButton, {"80%", "64%", "51.2%", "40.96%", "40.96%"}, 4},
        {Qt::LeftButton, {"125%", "156.25%", "156.25%"}, 2},
    };
    for (const Case& c : cases) {
        // The fixture is shared by both cases, so the scale and the recorded calls are reset
        // before each.
        viewer.PrintScale = 1.0;
        ui->Clear();
        const auto window = Open();
        window->PreviewAction({"print_zoom"});
        ASSERT_TRUE(Button(*window, "print_zoom")->Down());
        std::vector<QString> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            Click(*window, c.button);
            shown.push_back(Label(*window, "label_zoom_print"));
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Formattings(), 1 + c.formattings);
    }
}

TEST_F(PreviewWindowTest, ZoomClicksStopAtTwentyButStillSelectManualAndCentreThePoint)
{
    const auto window = Open();
    const double start = window->Zoom();
    Click(*window, Qt::LeftButton);
    // A zoom click multiplies the zoom by 1.25 and selects list entry 2.
    EXPECT_DOUBLE_EQ(window->Zoom(), start * 1.25);
    EXPECT_EQ(ZoomList(*window)->currentIndex(), 2);
    Click(*window, Qt::RightButton);
    EXPECT_DOUBLE_EQ(window->Zoom(), start);
    // Steps up until the zoom reaches 20.
    while (window->Zoom() < 20)
        Click(*window, Qt::LeftButton);
    const double top = window->Zoom();
    // Entry 0 is selected, then the click at the cap leaves the zoom unchanged yet still switches
    // back to entry 2.
    ZoomList(*window)->setCurrentIndex(0);
    const QPoint at(window->PageBox(1)->width() / 2, window->PageBox(1)->height() / 3);
    Click(*window, Qt::LeftButton, at);
    EXPECT_DOUBLE_EQ(window->Zoom(), top);
    EXPECT_EQ(ZoomList(*window)->currentIndex(), 2);
    const TSkScrollBox* box = ScrollBox(*window);
    // The scroll puts the clicked point, at half the width and a third of the height, at the
    // centre of the box.
    EXPECT_EQ(box->horizontalScrollBar()->value(), int(window->PageBox(1)->width() * 0.5f) - box->width() / 2);
    EXPECT_EQ(box->verticalScrollBar()->value(), int(window->PageBox(1)->height() * (1 / 3.0f)) - box->height() / 2);
}

TEST_F(PreviewWindowTest, AFewerPagedOrientationOnTheLastPageShowsTheNewLastPage)
{
    const auto window = Open();
    const int portrait = window->Pages().PageCount();
    // Landscape makes the paper wider than tall and needs more pages.
    window->PreviewAction({"orient_page"});
    EXPECT_TRUE(Button(*window, "orient_page")->Down());
    EXPECT_GT(window->Pages().Metrics().paper.width(), window->Pages().Metrics().paper.height());
    const int landscape = window->Pages().PageCount();
    ASSERT_GT(landscape, portrait);
    window->PreviewAction({"last_page"});
    window->PreviewAction({"orient_page"});
    EXPECT_FALSE(Button(*window, "orient_page")->Down());
    // From the last landscape page, going back to portrait lands on the new, lower last page.
    EXPECT_EQ(window->CurrentPage(), portrait - 1);
    EXPECT_EQ(Label(*window, "label_number"), QString::fromUtf8("Страница %1 из %1").arg(portrait));
    EXPECT_EQ(Navigation(*window), (std::vector<bool>{true, true, false, false, true}));

    window->PreviewAction({"orient_page"});
    window->close();
    const auto next = Open();
    // The window is left in landscape when closed, so the next window's portrait paper shows
    // closing restored the printer.
    EXPECT_LT(next->Pages().Metrics().paper.width(), next->Pages().Metrics().paper.height())
        << "closing in landscape leaves the printer in portrait";
}

TEST_F(PreviewWindowTest, PageNumbersAreDrawnWhileTheButtonIsDown)
{
    const auto window = Open();
    window->PreviewAction({"num_page"});
    EXPECT_TRUE(Button(*window, "num_page")->Down());
    // Turning page numbers on installs a header callback and formats the document again.
    ASSERT_TRUE(viewer.OnPrintHeader);
    EXPECT_EQ(Formattings(), 2);
    window->PreviewAction({"num_page"});
    EXPECT_FALSE(Button(*window, "num_page")->Down());
    EXPECT_FALSE(viewer.OnPrintHeader);
    window->PreviewAction({"num_page"});
    window->close();
    EXPECT_FALSE(viewer.OnPrintHeader) << "closing clears the header";
}

TEST_F(PreviewWindowTest, WithoutPrintZoomClicksNeitherZoomNorDragAndMissingLabelsSayNothing)
{
    // A scene with no labels, navigation buttons or print_zoom button, but with a ScrollBox.
    // Missing labels must not raise an error box.
    WriteScene("[print]\ntype=form\n[z]\ntype=sp_button\naction=zoom_page\n[m]\ntype=sp_button\naction=move_page\n"
               "[ScrollBox]\ntype=scroll_box\nalign=client\n");
    const auto window = Open();
    EXPECT_TRUE(ui->Texts(Kind::ErrorBox).isEmpty());
    const double zoom = window->Zoom();
    // Without print_zoom, a click changes nothing, and in move mode a press and move do not
    // scroll.
    Click(*window, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(window->Zoom(), zoom);
    window->PreviewAction({"move_page"});
    QTest::mousePress(window->PageBox(1), Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(window->PageBox(1), {50, 50});
    EXPECT_EQ(ScrollBox(*window)->verticalScrollBar()->value(), 0);
    window->PreviewAction({"next_page"});
    window->PreviewAction({"fit_width_page"});
    EXPECT_EQ(window->CurrentPage(), 1);
    // Paging and fitting without their buttons are still known actions, so no message is shown.
    EXPECT_TRUE(ui->Texts(Kind::Message).isEmpty());
}

TEST_F(PreviewWindowTest, WithoutTheScrollBoxTheSceneReportsItAndTheWindowIsNotShown)
{
    // A scene without a ScrollBox cancels the window, reports one error and never formats.
    WriteScene("[print]\ntype=form\n");
    PreviewWindow window(nullptr, viewer);
    EXPECT_TRUE(window.Cancelled());
    EXPECT_EQ(ui->Texts(Kind::ErrorBox), QStringList{QString::fromUtf8("Error. Не найден контрол: ScrollBox")});
    EXPECT_EQ(Formattings(), 0);
}

TEST_F(PreviewWindowTest, AnUnknownActionIsShownVerbatim)
{
    const auto window = Open();
    // The whole unknown string is shown as it stands, and the next_page after it does not run.
    window->Scene().RunActionString("rotate_page*90//next_page");
    EXPECT_EQ(ui->Texts(Kind::Message), QStringList{"rotate_page*90//next_page"});
    EXPECT_EQ(window->CurrentPage(), 0);
}

TEST_F(PreviewWindowTest, GoToPageShowsTheChosenPage)
{
    const auto window = Open();
    std::vector<int> offered;
    // The callback sees the dialog while it is modal, with the current page as its starting value
    // and the page count as its maximum. Setting 3 chooses page index 2.
    onWindow = [&](QWidget& dialog) {
        auto* go = qobject_cast<GoToPageDialog*>(&dialog);
        ASSERT_TRUE(go);
        offered.push_back(go->PageNum()->value());
        EXPECT_EQ(go->PageNum()->maximum(), window->Pages().PageCount());
        go->PageNum()->setValue(3);
    };
    ui->QueueModalResult(QDialog::Accepted);
    window->PreviewAction({"goto_page"});
    EXPECT_EQ(window->CurrentPage(), 2);
    // No result is queued for this call, so ExecModal returns 0 and the page stays.
    window->PreviewAction({"goto_page"});  // cancelled
    EXPECT_EQ(window->CurrentPage(), 2);
    EXPECT_EQ(offered, (std::vector<int>{1, 3}));
}

TEST(GoToPageDialogTest, ReleasingEscapeAnywhereCancels)
{
    GoToPageDialog dialog;
    dialog.show();
    // The result is preset to Accepted so the check shows the Escape release changed it.
    dialog.setResult(QDialog::Accepted);
    QTest::keyRelease(dialog.PageNum(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isHidden());
}
