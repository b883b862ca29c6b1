/*
 * Shows a print preview. The scene interpreter builds the toolbar; the window then finds its
 * buttons, zoom list and labels, and puts one or two page boxes on a background panel inside the
 * scene's scroll box. PagePictures holds the formatted pages, which the status window fills, and
 * each page box paints its sheet from it through the event filter. FormResize turns the chosen
 * zoom entry into zoom_, and PlacePages sizes and centres the boxes from zoom_, the screen DPI and
 * the paper size. Scene actions that the interpreter does not know arrive in PreviewAction and are
 * looked up in OwnCommands.
 */
#include "PreviewWindow.h"

#include "CursorTable.h"
#include "FormatTemplate.h"
#include "GoToPageDialog.h"
#include "HtmlViewer.h"
#include "PrintEntries.h"
#include "PrintStatusWindow.h"
#include "PrinterCheck.h"
#include "SceneInterpreter.h"
#include "SkCommand.h"
#include "SkComboBox.h"
#include "SkLabel.h"
#include "SkScrollBox.h"
#include "SkSpeedButton.h"
#include "SkSpinEdit.h"
#include "Ui.h"
#include "WindowDefaults.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QShowEvent>
#include <cmath>

namespace player {

namespace {

// One row of the zoom list; its position in kZoomEntries is the combo index that FormResize reads.
struct ZoomEntry {
    const char* text;
    double zoom;  // 0: computed from the scroll box, or the current zoom
};

constexpr ZoomEntry kZoomEntries[] = {
    {"Страница целиком", 0}, {"По ширине страницы", 0}, {"Вручную", 0}, {"25%", 0.25},
    {"50%", 0.5}, {"75%", 0.75}, {"100%", 1.0}, {"125%", 1.25},
    {"150%", 1.5}, {"200%", 2.0}, {"300%", 3.0}, {"400%", 4.0},
};
// Indices of the three computed rows of kZoomEntries; ZoomOfEntry maps them to fit-page, fit-width
// and the current zoom_.
constexpr int kWholePage = 0;
constexpr int kPageWidth = 1;
constexpr int kManual = 2;
// Factor of one step for both the mouse zoom and the print scale, applied once per click.
constexpr double kStep = 1.25;
// Upper page bound offered by the print dialog from the preview, and the last page printed when no
// page range is chosen.
constexpr int kHighestPage = 9999;

// Group indices that make the window's buttons stay down; the two of a pair share one.
enum Group { kPageModeGroup = -1, kMouseModeGroup = -2, kFitGroup = -3, kNumberGroup = -4, kPrintZoomGroup = -5, kOrientGroup = -6 };

// Adds a filled child panel whose background takes the given palette role, for example Dark for
// the backdrop and Base for the page boxes.
QWidget* Panel(QWidget* parent, QRect geometry, QPalette::ColorRole colour)
{
    auto* panel = new QWidget(parent);
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, panel->palette().color(colour));
    panel->setPalette(palette);
    return panel;
}

// Fills a label's template through FormatTemplate and appends the suffix; a missing label is
// skipped, and the QPointer fields become null if the scene deletes a label.
void SetCaption(TSkLabel* label, const QString& text, const QVariantList& values, const QString& suffix = {})
{
    if (label)
        label->setText(FormatTemplate(text, values) + suffix);
}

QString TemplateOf(const TSkLabel* label)
{
    return label ? label->text() : QString();
}

void Enable(TSkSpeedButton* button, bool enabled)
{
    if (button)
        button->setEnabled(enabled);
}

// A missing button counts as up.
bool IsDown(const TSkSpeedButton* button)
{
    return button && button->Down();
}

// The page number in the header: Arial, Cyrillic, 8 points, right-aligned near the top.
void DrawPageNumber(QPainter& painter, int page, int width, double printScale)
{
    QFont font(QStringLiteral("Arial"), 8);
    painter.setFont(font);
    const QString text = QString::number(page);
    const QFontMetrics metrics(font, painter.device());
    // The right edge minus 5 pixels minus the text width scaled by the print scale; for example,
    // width 4960 and text 20 wide at scale 1 give x = 4935. The baseline sits one ascent below y =
    // 30 × scale + 10.
    const int x = width - 5 - int(std::lrint(metrics.horizontalAdvance(text) * printScale));
    const int y = int(std::lrint(30 * printScale)) + 10;
    painter.setPen(Qt::black);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

}  // namespace

PreviewWindow::PreviewWindow(QWidget* owner, HtmlViewer& viewer) : TSkForm(owner), viewer_(viewer)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QString::fromUtf8("Предварительный просмотр"));
    WindowDefaults::Apply(*this, QSize(783, 540));
    CursorTable::RegisterProgramCursors();
    // The scene file supplies the toolbar and labels; actions it cannot run itself come back to
    // PreviewAction.
    scene_ = std::make_unique<SceneInterpreter>(this, QStringLiteral("struct_print.txt"));
    scene_->SetOnUnknownAction([this](const ActionRequest& action) { PreviewAction(action); });
    scene_->LoadStruct();
    scene_->Activate();
    scrollBox_ = qobject_cast<TSkScrollBox*>(scene_->FindInFamily(QStringLiteral("ScrollBox"), Family::ScrollBox));
    if (!scrollBox_) {
        // Without the scroll box the pages have nowhere to go: the window is not shown.
        cancelled_ = true;
        return;
    }
    CreatePageBoxes();
    // Formatting runs before the controls are found. cancelled_ records whether the user stopped
    // it, and the caller then does not show the window.
    cancelled_ = ReformatPages();
    FindControls();
    SetUpButtons();
    FillZoomList();
    SetMoving(true);  // dragging the window's background moves the window
    ShowFirstPage();
}

PreviewWindow::~PreviewWindow()
{
    // The header hook draws page numbers for this preview; it is cleared so the viewer's later
    // formatting draws none.
    viewer_.OnPrintHeader = nullptr;
    // The window still sees the application's events while the scene takes its controls down.
    scrollViewport_ = pageBox1_ = pageBox2_ = nullptr;
    scene_.reset();  // the scene goes before its window
}

void PreviewWindow::CreatePageBoxes()
{
    // The backdrop lives in the scroll box's content widget, so resizing it in PlacePages sets the
    // scrolled area. The second box starts hidden until two-page mode is on.
    background_ = Panel(scrollBox_->ContentWidget(), QRect(0, 0, 553, 353), QPalette::Dark);
    pageBox1_ = Panel(background_, QRect(44, 32, 209, 265), QPalette::Base);
    pageBox2_ = Panel(background_, QRect(260, 32, 209, 265), QPalette::Base);
    pageBox2_->hide();
    // The window filters the boxes' paint and mouse events and the viewport's resizes instead of
    // subclassing those widgets.
    for (QWidget* box : {pageBox1_, pageBox2_})
        box->installEventFilter(this);
    scrollViewport_ = scrollBox_->viewport();
    scrollViewport_->installEventFilter(this);
}

void PreviewWindow::FindControls()
{
    // Buttons are found by the action they trigger, not by name; any button the scene lacks stays
    // null.
    const auto button = [this](const char* action) { return scene_->FindSpeedButtonByAction(QString::fromLatin1(action), {}); };
    buttons_ = {button("first_page"), button("prev_page"), button("next_page"), button("last_page"),
                button("goto_page"), button("fit_page"), button("fit_width_page"), button("one_page"),
                button("two_page"), button("zoom_page"), button("move_page"), button("print_zoom"),
                button("num_page"), button("orient_page")};
    zoomList_ = scene_->FindComboByAction(QStringLiteral("zoom"));
    // Errors are silenced only while the labels are looked up, so a scene without them reports
    // nothing.
    scene_->SetShowErrors(false);
    const auto label = [this](const char* name) {
        return qobject_cast<TSkLabel*>(scene_->FindInFamily(QString::fromLatin1(name), Family::Label));
    };
    numberLabel_ = label("label_number");
    zoomLabel_ = label("label_zoom");
    printScaleLabel_ = label("label_zoom_print");
    scene_->SetShowErrors(true);
    // Each label's text at load time is kept as its template; later captions are formatted from
    // this template, not from the text already replaced.
    numberTemplate_ = TemplateOf(numberLabel_);
    zoomTemplate_ = TemplateOf(zoomLabel_);
    printScaleTemplate_ = TemplateOf(printScaleLabel_);
}

void PreviewWindow::SetUpButtons()
{
    // A pair is set up only when both of its buttons exist.
    const auto group = [](std::initializer_list<TSkSpeedButton*> buttons, int index) {
        if (std::find(buttons.begin(), buttons.end(), nullptr) != buttons.end())
            return;
        for (TSkSpeedButton* button : buttons) {
            button->SetGroupIndex(index);
            button->SetDown(false);
        }
    };
    const Buttons& b = buttons_;
    const bool mousePair = b.zoomPage && b.movePage;
    group({b.onePage, b.twoPage}, kPageModeGroup);
    group({b.zoomPage, b.movePage}, kMouseModeGroup);
    group({b.fitPage, b.fitWidth}, kFitGroup);
    group({b.numPage}, kNumberGroup);
    group({b.printZoom}, kPrintZoomGroup);
    group({b.orientPage}, kOrientGroup);
    // The start state is one page and zoom by mouse. The zoom cursor goes on only when both
    // mouse-mode buttons exist.
    SetDownStates({{b.onePage, true}, {b.zoomPage, true}});
    if (mousePair)
        SetPageBoxCursor(CursorTable::crZoom);
}

void PreviewWindow::FillZoomList()
{
    if (!zoomList_)
        return;
    zoomList_->ClearEntries();
    for (const ZoomEntry& entry : kZoomEntries)
        zoomList_->AddEntry(QString::fromUtf8(entry.text), QString::fromUtf8(entry.text));
    zoomList_->SetReadOnly(true);
    // With no entry selected, the first FormResize picks whole page.
    zoomList_->setCurrentIndex(-1);
}

void PreviewWindow::ShowFirstPage()
{
    ShowPage(0);
    UpdatePageButtons();
    ShowPrintScale();
}

void PreviewWindow::ShowPrintScale()
{
    SetCaption(printScaleLabel_, printScaleTemplate_, {100 / viewer_.PrintScale}, QStringLiteral("%"));
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    TSkForm::showEvent(event);
    if (!scrollBox_ || event->spontaneous())  // restoring from an icon keeps the page in view
        return;
    // Each non-spontaneous show starts again from page 1 and redoes the layout for the viewport's
    // current size.
    ShowFirstPage();
    FormResize();
    for (TSkSpeedButton* button : findChildren<TSkSpeedButton*>())
        button->update();
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    viewer_.OnPrintHeader = nullptr;
    TSkForm::closeEvent(event);
}

void PreviewWindow::ShowPage(int index)
{
    const int count = pages_.PageCount();
    // Clamps the index. A negative index goes to 0 when there are pages, and an index past the end
    // recurses with the last page: with 5 pages, index 7 shows index 4. With no pages the
    // recursion ends at -1, and the caption reads 0 of 0.
    if (index < 0 && count > 0)
        index = 0;
    currentPage_ = index;
    if (count < index + 1) {
        ShowPage(count - 1);
        UpdatePageButtons();
        return;
    }
    SetCaption(numberLabel_, numberTemplate_, {index + 1, count});
    // Both boxes repaint; box 2 draws the following page only in two-page mode.
    if (pageBox1_) {
        pageBox1_->update();
        pageBox2_->update();
    }
}

void PreviewWindow::UpdatePageButtons()
{
    const int count = pages_.PageCount();
    // First and last follow prev and next, so all four buttons reflect the same bounds; go-to
    // needs more than one page.
    Enable(buttons_.next, currentPage_ + 1 < count);
    Enable(buttons_.prev, currentPage_ > 0);
    if (buttons_.prev)
        Enable(buttons_.first, buttons_.prev->isEnabled());
    if (buttons_.next)
        Enable(buttons_.last, buttons_.next->isEnabled());
    Enable(buttons_.gotoPage, count > 1);
}

bool PreviewWindow::ReformatPages()
{
    PrintStatusWindow status(this);
    status.SetLabelFont(MessageFont());
    // Runs the formatting under the modal status window. It returns true when the user cancelled
    // and rethrows any error from the formatting.
    return status.RunFormatting(viewer_, pages_);
}

double PreviewWindow::FitWidthZoom() const
{
    const PrinterMetrics& m = pages_.Metrics();
    const double inch = logicalDpiX();
    // Divides the screen inches available (viewport width minus a 20-pixel margin, over the screen
    // DPI) by the paper inches (printer dots over printer DPI). For example, 1000 px at 96 DPI
    // gives 10.21 in, and paper of 4960 dots at 600 DPI is 8.27 in, so the zoom is about 1.23.
    return (scrollBox_->viewport()->width() - 20) / inch / (double(m.paper.width()) / m.dpi.width());
}

double PreviewWindow::FitPageZoom() const
{
    const PrinterMetrics& m = pages_.Metrics();
    const double inch = logicalDpiX();
    const double byHeight = (scrollBox_->viewport()->height() - 20) / inch / (double(m.paper.height()) / m.dpi.height());
    // Takes the smaller of the two fits, so the whole sheet stays visible.
    return std::min(byHeight, FitWidthZoom());
}

double PreviewWindow::ZoomOfEntry(int entry) const
{
    switch (entry) {
    case kWholePage:
        return FitPageZoom();
    case kPageWidth:
        return FitWidthZoom();
    case kManual:
        return zoom_;
    default:
        // Fixed rows give their table zoom; any index outside the table gives 1.0.
        return entry > 0 && entry < int(std::size(kZoomEntries)) ? kZoomEntries[entry].zoom : 1.0;
    }
}

void PreviewWindow::FormResize()
{
    if (!scrollBox_ || pages_.Metrics().paper.isEmpty())
        return;
    const Buttons& b = buttons_;
    // One button of the page-mode pair is always kept down.
    if (b.onePage && b.twoPage && !b.onePage->Down() && !b.twoPage->Down())
        b.onePage->SetDown(true);
    // Outside two-page mode the fit buttons mirror the list: whole page or page width is down, and
    // both are up for any other entry.
    if (zoomList_ && b.fitPage && b.fitWidth && !IsDown(b.twoPage)) {
        const int entry = zoomList_->currentIndex();
        SetDownStates({{b.fitPage, entry == kWholePage}, {b.fitWidth, entry == kPageWidth}});
    }
    // Without a zoom list, the zoom is the fit-page value.
    double zoom = FitPageZoom();
    if (zoomList_) {
        // Index -1, left by FillZoomList, means whole page.
        if (zoomList_->currentIndex() < 0)
            zoomList_->setCurrentIndex(kWholePage);
        const int entry = zoomList_->currentIndex();
        zoom = ZoomOfEntry(entry);
        // The fitted entries are one-page layouts, so they force the one-page button down.
        if ((entry == kWholePage || entry == kPageWidth) && b.onePage && b.twoPage)
            SetDownStates({{b.onePage, true}, {b.twoPage, false}});
    }
    zoom_ = zoom;
    PlacePages();
    // The zoom label shows a percent; for example, zoom 1.25 shows 125.
    SetCaption(zoomLabel_, zoomTemplate_, {zoom_ * 100}, QStringLiteral("%"));
}

void PreviewWindow::PlacePages()
{
    const PrinterMetrics& m = pages_.Metrics();
    const double inch = logicalDpiX();
    // Screen pixels per page are screen DPI × zoom × paper inches; for example, 96 × 1 × 8.27 in
    // gives about 793 px of width.
    const QSize page(int(inch * zoom_ * m.paper.width() / m.dpi.width()), int(inch * zoom_ * m.paper.height() / m.dpi.height()));
    pageBox1_->resize(page);
    // Box 2 shows only while the two-page button is down; without that button it stays hidden.
    if (buttons_.twoPage) {
        pageBox2_->setVisible(buttons_.twoPage->Down());
        pageBox2_->resize(page);
    }
    const QSize client = scrollBox_->viewport()->size();
    // Each shown page takes its width plus a 20-pixel gap.
    int across = page.width() + 20;
    if (!pageBox2_->isHidden())
        across += page.width() + 20;
    // When the pages fit, the backdrop is one pixel smaller than the viewport. Otherwise it grows
    // to the pages' extent and the scroll box scrolls.
    const int height = page.height() + 20 < client.height() ? client.height() - 1 : page.height() + 20;
    const int width = across < client.width() ? client.width() - 1 : across;
    background_->resize(width, height);
    // Pages that fit are centred; otherwise they sit 10 pixels from the edge.
    const int top = page.height() + 20 < height ? height / 2 - page.height() / 2 : 10;
    const int left = across < width ? width / 2 - (across - 20) / 2 : 10;
    pageBox1_->move(left, top);
    // Box 2 always sits one page width plus the gap to the right of box 1, whether hidden or not.
    pageBox2_->move(left + page.width() + 20, top);
}

void PreviewWindow::PaintPage(QWidget& box)
{
    int index = currentPage_;
    // Box 2 shows the page after the current one and paints nothing outside two-page mode.
    if (&box == pageBox2_) {
        if (!IsDown(buttons_.twoPage))
            return;
        ++index;
    }
    QPainter painter(&box);
    pages_.DrawSheet(painter, index, box.rect());
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A viewport resize relayouts the pages, and the event still goes on to the normal handling.
    if (watched == scrollViewport_ && event->type() == QEvent::Resize)
        FormResize();
    if (!watched || (watched != pageBox1_ && watched != pageBox2_))
        return TSkForm::eventFilter(watched, event);
    auto* box = static_cast<QWidget*>(watched);
    // Every paint and mouse event of a box is consumed, so the boxes do nothing on their own.
    // Press and move act only on box 1, while a release on either box ends a drag.
    switch (event->type()) {
    case QEvent::Paint:
        PaintPage(*box);
        return true;
    case QEvent::MouseButtonPress:
        if (box == pageBox1_)
            MousePress(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        if (box == pageBox1_)
            MouseMove(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
    default:
        return TSkForm::eventFilter(watched, event);
    }
}

void PreviewWindow::MousePress(const QMouseEvent& event)
{
    const Buttons& b = buttons_;
    // Print-scale mode takes precedence over the mouse mode; zoom and drag also need the
    // print_zoom button to exist.
    if (IsDown(b.printZoom)) {
        ChangePrintScale(event.button());
    } else if (b.printZoom && IsDown(b.zoomPage)) {
        ZoomAt(event);
    } else if (b.printZoom && IsDown(b.movePage)) {
        // The start point is in box coordinates.
        dragStart_ = event.position().toPoint();
        dragging_ = true;
    }
}

void PreviewWindow::MouseMove(const QMouseEvent& event)
{
    if (!dragging_)
        return;
    // Scrolling by the mouse's offset from the start moves the box under the cursor by the same
    // amount. This brings the grabbed point back to dragStart_ unless a scroll bar is at its end,
    // so the start point is never updated.
    const QPoint shift = dragStart_ - event.position().toPoint();
    QScrollBar* across = scrollBox_->horizontalScrollBar();
    QScrollBar* down = scrollBox_->verticalScrollBar();
    across->setValue(across->value() + shift.x());
    down->setValue(down->value() + shift.y());
}

// The shown scale runs from 40.96 % up to 156.25 % in steps of 1.25.
void PreviewWindow::ChangePrintScale(Qt::MouseButton button)
{
    const double shown = 100 / viewer_.PrintScale;
    bool changed = false;
    // A right click shrinks the shown scale and a left click enlarges it; for example, PrintScale
    // 1 (100 %) becomes 1.25 (80 %) or 0.8 (125 %).
    if (button == Qt::RightButton && shown > 50) {
        viewer_.PrintScale *= kStep;
        changed = true;
    } else if (button == Qt::LeftButton && shown < 150) {
        viewer_.PrintScale /= kStep;
        changed = true;
    }
    if (changed) {
        // The print scale changes the layout, so the pages are formatted again and ShowPage clamps
        // the current page to the new count.
        ReformatPages();
        pageBox1_->update();
        UpdatePageButtons();
        ShowPage(currentPage_);
    }
    // The label refreshes even when the scale is already at a limit.
    ShowPrintScale();
}

void PreviewWindow::ZoomAt(const QMouseEvent& event)
{
    // Records the click's place as a fraction of the page, so the same spot can be centred after
    // zooming.
    const float fx = float(event.position().x()) / pageBox1_->width();
    const float fy = float(event.position().y()) / pageBox1_->height();
    // Reads the buttons held, not the button that changed. The zoom stops growing once it reaches
    // 20 and stops shrinking at 0.1 or below.
    if ((event.buttons() & Qt::LeftButton) && zoom_ < 20)
        zoom_ *= kStep;
    if ((event.buttons() & Qt::RightButton) && zoom_ > 0.1)
        zoom_ /= kStep;
    // The manual entry makes FormResize keep zoom_ instead of a fitted value.
    SelectZoomEntry(kManual);
    FormResize();
    const QSize page = pageBox1_->size();
    // Scrolls so that the clicked spot lands in the middle of the scroll box; for example, fx 0.5
    // on a 1000-px page in a 600-px box gives 500 − 300 = 200.
    scrollBox_->horizontalScrollBar()->setValue(int(page.width() * fx) - scrollBox_->width() / 2);
    scrollBox_->verticalScrollBar()->setValue(int(page.height() * fy) - scrollBox_->height() / 2);
}

void PreviewWindow::SetPageBoxCursor(int number)
{
    const QCursor cursor = CursorTable::Cursor(number);
    pageBox1_->setCursor(cursor);
    pageBox2_->setCursor(cursor);
}

void PreviewWindow::SelectZoomEntry(int entry)
{
    if (zoomList_)
        zoomList_->setCurrentIndex(entry);
}

void PreviewWindow::SetDownStates(std::initializer_list<std::pair<TSkSpeedButton*, bool>> states)
{
    for (const auto& [button, down] : states) {
        if (button)
            button->SetDown(down);
    }
}

void PreviewWindow::SetPageMode(bool two)
{
    if (zoomList_) {
        // Switching page mode keeps the current zoom. The manual entry is selected first so that
        // FormResize keeps zoom_, and both fit buttons go up.
        SelectZoomEntry(kManual);
        FormResize();
        FormResize();
    }
    SetDownStates({{buttons_.fitPage, false}, {buttons_.fitWidth, false}, {buttons_.twoPage, two}, {buttons_.onePage, !two}});
    // This last relayout sees the new page-mode buttons and shows or hides box 2.
    FormResize();
}

void PreviewWindow::SetFitMode(bool width)
{
    // Fit modes are one-page layouts; selecting the fit entry makes FormResize recompute zoom_
    // from the viewport.
    SetDownStates({{buttons_.fitPage, !width}, {buttons_.fitWidth, width}, {buttons_.twoPage, false}});
    if (zoomList_) {
        SelectZoomEntry(width ? kPageWidth : kWholePage);
        FormResize();
        FormResize();
    }
}

void PreviewWindow::TogglePrintScaleMode()
{
    printScaleMode_ = !printScaleMode_;
    // The zoom button goes down with it, so leaving print-scale mode falls back to mouse zoom.
    SetDownStates({{buttons_.printZoom, printScaleMode_}, {buttons_.zoomPage, true}});
    SetPageBoxCursor(CursorTable::crZoom);
}

void PreviewWindow::TogglePageNumbers()
{
    pageNumbers_ = !pageNumbers_;
    SetDownStates({{buttons_.numPage, pageNumbers_}});
    if (pageNumbers_) {
        // The hook captures the viewer, not the window, and draws the number at the viewer's print
        // scale at the time of drawing.
        viewer_.OnPrintHeader = [viewer = &viewer_](QPainter& painter, int page, int width) {
            DrawPageNumber(painter, page, width, viewer->PrintScale);
        };
    } else {
        viewer_.OnPrintHeader = nullptr;
    }
    // The pages are formatted again so they pick up the changed header hook.
    ReformatPages();
    pageBox1_->update();
}

void PreviewWindow::ToggleOrientation()
{
    const auto wanted = landscape_ ? QPageLayout::Portrait : QPageLayout::Landscape;
    // landscape_ follows the orientation that SetOrientation reports, so the button shows what was
    // actually set.
    landscape_ = pages_.SetOrientation(wanted) == QPageLayout::Landscape;
    SetDownStates({{buttons_.orientPage, landscape_}});
    // If the user cancels, the layout and the page number stay as they are.
    if (ReformatPages())
        return;
    FormResize();
    // Clamps the current page to the new page count.
    ShowPage(std::min(currentPage_, pages_.PageCount() - 1));
    UpdatePageButtons();
}

void PreviewWindow::Print()
{
    // The printer starts in the preview's orientation; the status window formats anew for this
    // printer before printing.
    const std::unique_ptr<QPrinter> printer = PrinterForDialog(pages_.Orientation());
    // The dialog opens with a from–to range of 1 to 1.
    printer->setFromTo(1, 1);
    if (!ChoosePrinting(*printer, kHighestPage))
        return;
    const bool range = printer->printRange() == QPrinter::PageRange;
    PrintStatusWindow status(this);
    status.SetLabelFont(MessageFont());
    // Without a page range, the print runs from fromPage up to kHighestPage.
    status.RunPrinting(viewer_, *printer, printer->fromPage(), range ? printer->toPage() : kHighestPage);
}

void PreviewWindow::GoToPage()
{
    GoToPageDialog dialog(this);
    // The spin edit runs from 1 to the page count and starts at the current page, counted from 1;
    // the answer is turned back into a 0-based index.
    dialog.PageNum()->SetMaxValue(pages_.PageCount());
    dialog.PageNum()->setValue(currentPage_ + 1);
    if (Ui::Instance().ExecModal(&dialog) != QDialog::Accepted)
        return;
    ShowPage(dialog.PageNum()->value() - 1);
    UpdatePageButtons();
}

void PreviewWindow::StepTo(int index)
{
    ShowPage(index);
    UpdatePageButtons();
}

void PreviewWindow::SetMouseMode(bool zoom)
{
    SetPageBoxCursor(zoom ? CursorTable::crZoom : CursorTable::crHandOpened);
    SetDownStates({{buttons_.zoomPage, zoom}, {buttons_.movePage, !zoom}, {buttons_.printZoom, false}});
    printScaleMode_ = false;  // the next "print_zoom" enters the mode at once
}

const PreviewWindow::Commands& PreviewWindow::OwnCommands()
{
    // Built once, on the first call. Each key is the first command name of an action, and "zoom"
    // relayouts for the newly chosen list entry.
    static const Commands commands = {
        {"zoom", [](PreviewWindow& w) { w.FormResize(); w.FormResize(); }},
        {"print", [](PreviewWindow& w) { w.Print(); }},
        {"orient_page", [](PreviewWindow& w) { w.ToggleOrientation(); }},
        {"first_page", [](PreviewWindow& w) { w.StepTo(0); }},
        {"prev_page", [](PreviewWindow& w) { w.StepTo(w.currentPage_ - 1); }},
        {"next_page", [](PreviewWindow& w) { w.StepTo(w.currentPage_ + 1); }},
        {"last_page", [](PreviewWindow& w) { w.StepTo(w.pages_.PageCount() - 1); }},
        {"goto_page", [](PreviewWindow& w) { w.GoToPage(); }},
        {"zoom_page", [](PreviewWindow& w) { w.SetMouseMode(true); }},
        {"move_page", [](PreviewWindow& w) { w.SetMouseMode(false); }},
        {"one_page", [](PreviewWindow& w) { w.SetPageMode(false); }},
        {"two_page", [](PreviewWindow& w) { w.SetPageMode(true); }},
        {"fit_page", [](PreviewWindow& w) { w.SetFitMode(false); }},
        {"fit_width_page", [](PreviewWindow& w) { w.SetFitMode(true); }},
        {"print_zoom", [](PreviewWindow& w) { w.TogglePrintScaleMode(); }},
        {"num_page", [](PreviewWindow& w) { w.TogglePageNumbers(); }},
    };
    return commands;
}

void PreviewWindow::PreviewAction(const ActionRequest& action)
{
    const TSkCommand parsed(action.Action);
    // Only the first command's name selects the handler; an action without commands gives an empty
    // name.
    const QString name = parsed.Count() > 0 ? parsed.Commands().front().Name : QString();
    const auto it = OwnCommands().constFind(name);
    // An action not in the table is shown to the user as its action text.
    if (it != OwnCommands().constEnd())
        (*it)(*this);
    else
        Ui::Instance().Message(action.Action);
}

}  // namespace player
