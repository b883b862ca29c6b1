#include "PagePictures.h"

#include "AppError.h"
#include "HtmlViewer.h"
#include "PrinterCheck.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <memory>

namespace player {

namespace {

// Margins of the laid-out page around the text, in layout pixels; the top one leaves room for
// the page header.
constexpr double kSideMargin = 48;
constexpr double kTopMargin = 72;
constexpr double kBottomMargin = 48;

// The document laid out as pages of `pageSize` layout pixels; pictures and style sheets still
// come through the viewer, which the copy asks through its original.
std::unique_ptr<QTextDocument> PagedCopy(const QTextDocument& document, const QSizeF& pageSize)
{
    auto* original = const_cast<QTextDocument*>(&document);
    std::unique_ptr<QTextDocument> copy(document.clone(original));
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setLeftMargin(kSideMargin);
    frame.setRightMargin(kSideMargin);
    frame.setTopMargin(kTopMargin);
    frame.setBottomMargin(kBottomMargin);
    copy->rootFrame()->setFrameFormat(frame);
    copy->setPageSize(pageSize);
    return copy;
}

QPicture PagePicture(QTextDocument& document, int index, QPointF scale,
                     const std::function<void(QPainter&, int, int)>& header)
{
    const QSizeF pageSize = document.pageSize();
    const QRectF view(QPointF(0, index * pageSize.height()), pageSize);
    QPicture picture;
    QPainter painter(&picture);
    painter.scale(scale.x(), scale.y());
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), pageSize));
    painter.translate(0, -view.top());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    if (header)
        header(painter, index + 1, int(pageSize.width()));
    return picture;
}

}  // namespace

PrinterMetrics PagePictures::Measure(const QPrinter& printer)
{
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    return {QSize(printer.logicalDpiX(), printer.logicalDpiY()), paper.size(), page.topLeft() - paper.topLeft(),
            page.size()};
}

QPageLayout::Orientation PagePictures::SetOrientation(QPageLayout::Orientation orientation)
{
    if (const std::unique_ptr<QPrinter> printer = DefaultPrinter()) {
        printer->setPageOrientation(orientation);
        orientation_ = printer->pageLayout().orientation();
    }
    return orientation_;
}

bool PagePictures::Format(const HtmlViewer& viewer, const Progress& progress)
{
    const std::unique_ptr<QPrinter> printer = DefaultPrinter();
    if (!printer)
        throw AppError(AppError::Kind::Other, QString::fromUtf8("Принтер не доступен"));
    printer->setPageOrientation(orientation_);
    return Format(viewer, *printer, progress);
}

bool PagePictures::Format(const HtmlViewer& viewer, const QPrinter& printer, const Progress& progress)
{
    pages_.clear();
    metrics_ = Measure(printer);
    bool stop = false;
    progress(0, stop);
    if (stop)
        return false;
    // The document is laid out in the pixels pictures are recorded in, and drawn scaled up to the
    // printer's; a greater print scale lays it out wider and so prints it smaller.
    const QPicture probe;
    const QPointF scale(metrics_.dpi.width() / (probe.logicalDpiX() * viewer.PrintScale),
                        metrics_.dpi.height() / (probe.logicalDpiY() * viewer.PrintScale));
    const QSizeF pageSize(metrics_.printable.width() / scale.x(), metrics_.printable.height() / scale.y());
    const std::unique_ptr<QTextDocument> document = PagedCopy(*viewer.document(), pageSize);
    const int count = document->pageCount();
    for (int index = 0; index < count; ++index) {
        pages_.push_back(PagePicture(*document, index, scale, viewer.OnPrintHeader));
        progress(index + 1, stop);
        if (stop)
            return false;
    }
    return true;
}

void PagePictures::DrawSheet(QPainter& painter, int index, const QRect& box) const
{
    if (index < 0 || index >= PageCount() || metrics_.paper.isEmpty())
        return;
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(double(box.width()) / metrics_.paper.width(), double(box.height()) / metrics_.paper.height());
    painter.translate(metrics_.offset);
    PlayPage(painter, Page(index));
    painter.restore();
}

bool PagePictures::Print(QPrinter& printer, int first, int last, const Progress& progress) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw AppError(AppError::Kind::Other, QString::fromUtf8("Не удалось начать печать на принтере ")
                                                  + printer.printerName() + printer.outputFileName());
    last = std::min(last, PageCount());
    bool stop = false;
    for (int page = std::max(first, 1); page <= last && !stop; ++page) {
        if (page > std::max(first, 1))
            printer.newPage();
        PlayPage(painter, Page(page - 1));
        progress(page, stop);
    }
    painter.end();
    return !stop;
}

void PagePictures::PlayPage(QPainter& painter, const QPicture& page)
{
    // Playing a picture scales it by the device's resolution over the picture's own; undo that,
    // since the picture is already in the device's pixels.
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.scale(double(page.logicalDpiX()) / device->logicalDpiX(), double(page.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, page);
    painter.restore();
}

}  // namespace player
