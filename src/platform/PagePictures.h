#pragma once

#include <QPageLayout>
#include <QPicture>
#include <QPoint>
#include <QSize>
#include <functional>
#include <vector>

class QPainter;
class QPrinter;
class QRect;

namespace player {

class HtmlViewer;

// The measurements of a printer, in its own pixels.
struct PrinterMetrics {
    QSize dpi;        // pixels per inch across and down
    QSize paper;      // the whole sheet
    QPoint offset;    // where the printable area starts on the sheet
    QSize printable;  // the printable area
};

// A document laid out once into pages for one printer: one picture per page, in the printer's
// pixels with the printable area's top-left corner as the origin. The preview draws these
// pictures scaled and the printer plays them as they are, so both show the same pagination.
class PagePictures {
public:
    // Called with 0 before the layout and then with each page number from 1 as its picture is
    // made, or printed; setting `stop` ends the run after that page.
    using Progress = std::function<void(int page, bool& stop)>;

    static PrinterMetrics Measure(const QPrinter& printer);

    // Asks for an orientation for the next formatting; returns the one the default printer took.
    QPageLayout::Orientation SetOrientation(QPageLayout::Orientation orientation);
    QPageLayout::Orientation Orientation() const { return orientation_; }

    // Lays the viewer's document out for the default printer in the orientation asked for. Throws
    // AppError "Принтер не доступен" when there is no printer at all.
    bool Format(const HtmlViewer& viewer, const Progress& progress);
    // Lays the viewer's document out for `printer` with the viewer's print scale and page
    // header. Returns false when the progress callback stopped it; the pages made so far stay.
    bool Format(const HtmlViewer& viewer, const QPrinter& printer, const Progress& progress);

    int PageCount() const { return int(pages_.size()); }
    const QPicture& Page(int index) const { return pages_.at(size_t(index)); }
    const PrinterMetrics& Metrics() const { return metrics_; }

    // Draws the whole sheet of page `index` scaled into `box`, the printable area shifted by the
    // sheet's unprintable margins.
    void DrawSheet(QPainter& painter, int index, const QRect& box) const;
    // Prints pages `first` to `last` (counted from 1; a range past the end stops at the last
    // page). Returns false when the progress callback stopped it. Throws AppError when the
    // printer cannot be started.
    bool Print(QPrinter& printer, int first, int last, const Progress& progress) const;

    // Plays a page picture at the painter's origin, in the pixels of the painter's device.
    static void PlayPage(QPainter& painter, const QPicture& page);

private:
    std::vector<QPicture> pages_;
    PrinterMetrics metrics_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
};

}  // namespace player
