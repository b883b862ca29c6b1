/*
 * Shows a string grid as a table with optional striped painting, HTML printing and edge dragging.
 * SetCustomDraw swaps in StripedCells, which asks the grid for each cell's colour and font, and
 * PrintLines writes an HTML table with the same stripe colours. viewportEvent lets DragEdge see
 * mouse events first, so edges in the fixed row and column resize columns and rows before the
 * table handles the event.
 */
#include "SkGrid.h"

#include "HtmlPrinting.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace player {

namespace {

constexpr int kEdgeReach = 3;  // how near an edge the mouse grabs it, in pixels

// Fills each cell with its stripe colour and writes its text wrapped from the top left, one pixel
// in from the cell's edges, in the font of fixed or ordinary cells.
class StripedCells : public QStyledItemDelegate {
public:
    explicit StripedCells(TSkGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row(), column = index.column();
        painter->save();
        // The colour comes from CellColor, so fixed cells and stripes follow the grid's settings.
        painter->fillRect(option.rect, grid_->CellColor(row, column));
        const bool fixed = grid_->IsFixed(row, column);
        painter->setFont(fixed ? grid_->FixedFont : grid_->CellFont);
        painter->setPen(fixed ? grid_->FixedTextColor : grid_->CellTextColor);
        painter->drawText(option.rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          index.data().toString());
        painter->restore();
    }

private:
    TSkGrid* grid_;
};

QString ColorText(const std::optional<QColor>& color)
{
    // QColor::name() gives "#rrggbb"; the "#" is cut and the rest upper-cased, and an unset colour
    // gives empty text.
    return color ? color->name().mid(1).toUpper() : QString();
}

QString OpeningCell(const QString& color)
{
    return color.isEmpty() ? QStringLiteral(" <td>") : QStringLiteral(" <td bgcolor=\"#%1\">").arg(color);
}

}  // namespace

TSkGrid::TSkGrid(QWidget* parent) : QTableWidget(5, 5, parent)
{
    FixedFont = CellFont = font();
    FixedTextColor = CellTextColor = palette().color(QPalette::Text);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
    // Mouse moves with no button held reach the viewport, so the cursor can change over an edge.
    viewport()->setMouseTracking(true);
}

void TSkGrid::SetFixedWidth(int width)
{
    firstColumnWidth_ = width;
    setColumnWidth(0, width);
}

void TSkGrid::SetCellWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(width);
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, width);
    // A width of 0 means the first column follows the others.
    if (firstColumnWidth_ != 0)
        setColumnWidth(0, firstColumnWidth_);
}

void TSkGrid::SetCustomDraw(bool on)
{
    if (on == customDraw_)
        return;
    customDraw_ = on;
    // The view does not own its delegate, so the old one is deleted after the swap.
    QAbstractItemDelegate* old = itemDelegate();
    setItemDelegate(on ? static_cast<QAbstractItemDelegate*>(new StripedCells(this)) : new QStyledItemDelegate(this));
    delete old;
    viewport()->update();
}

QColor TSkGrid::CellColor(int row, int column) const
{
    std::optional<QColor> color;
    // Example: with StripeByRows off, a non-fixed cell in column 3 is odd and takes OddColor. An
    // unset colour falls back to the palette's Base.
    if (IsFixed(row, column))
        color = FixedColor;
    else
        color = (StripeByRows ? row : column) % 2 == 0 ? EvenColor : OddColor;
    return color.value_or(palette().color(QPalette::Base));
}

QStringList TSkGrid::PrintLines() const
{
    const QString fixed = ColorText(FixedColor), even = ColorText(EvenColor), odd = ColorText(OddColor);
    QStringList lines{QStringLiteral("<html>"), QStringLiteral("<head></head>"), QStringLiteral("<body >"),
                      QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">")};
    for (int row = 0; row < rowCount(); ++row) {
        lines << QStringLiteral("<tr>");
        for (int column = 0; column < columnCount(); ++column) {
            // In print, row 0 and column 0 count as fixed, whatever IsFixed says.
            const bool isFixed = row == 0 || column == 0;
            lines << OpeningCell(isFixed ? fixed : (StripeByRows ? row : column) % 2 == 0 ? even : odd);
            const QTableWidgetItem* cell = item(row, column);
            const QString text = cell ? cell->text() : QString();
            // An empty cell gets a non-breaking space so the cell still shows.
            lines << (text.isEmpty() ? QStringLiteral("&nbsp") : text) << QStringLiteral(" </td>");
        }
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

void TSkGrid::PrintGrid()
{
    PreviewHtmlLines(parentWidget(), PrintLines(), CellFont);
}

QStringList TSkGrid::StateFields() const
{
    // Columns come first: a 5 by 5 grid gives "5x5".
    return {QStringLiteral("%1x%2").arg(columnCount()).arg(rowCount())};
}

bool TSkGrid::viewportEvent(QEvent* event)
{
    if (DragEdge(event))
        return true;
    return QTableWidget::viewportEvent(event);
}

// Resizing as the string grid does it: the far edge of a column is grabbed in the fixed row, the
// far edge of a row in the fixed column.
bool TSkGrid::DragEdge(QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    const QPoint mouse = static_cast<QMouseEvent*>(event)->position().toPoint();
    // While dragging, the section's size is the mouse position less the section's start, never
    // below 0. A column starting at 40 with the mouse at 95 becomes 55 wide.
    if (dragIndex_ >= 0) {
        if (type == QEvent::MouseButtonRelease) {
            dragIndex_ = -1;
        } else if (dragDirection_ == Qt::Horizontal) {
            setColumnWidth(dragIndex_, std::max(0, mouse.x() - columnViewportPosition(dragIndex_)));
        } else {
            setRowHeight(dragIndex_, std::max(0, mouse.y() - rowViewportPosition(dragIndex_)));
        }
        // Every mouse event of a drag is consumed, so the table does not select while sizing.
        return true;
    }
    // Column edges are looked for only over the fixed rows, and row edges only over the fixed
    // columns.
    const int columnEdge = rowAt(mouse.y()) < kFixedRows ? EdgeNear(mouse.x(), Qt::Horizontal) : -1;
    const int rowEdge = columnAt(mouse.x()) < kFixedColumns ? EdgeNear(mouse.y(), Qt::Vertical) : -1;
    viewport()->setCursor(columnEdge >= 0 ? Qt::SplitHCursor : rowEdge >= 0 ? Qt::SplitVCursor : Qt::ArrowCursor);
    // Moves, and presses away from an edge, go on to the table.
    if (type != QEvent::MouseButtonPress || (columnEdge < 0 && rowEdge < 0))
        return false;
    // When both edges are near, the column edge wins.
    dragDirection_ = columnEdge >= 0 ? Qt::Horizontal : Qt::Vertical;
    dragIndex_ = columnEdge >= 0 ? columnEdge : rowEdge;
    return true;
}

int TSkGrid::EdgeNear(int position, Qt::Orientation direction) const
{
    const QHeaderView* header = direction == Qt::Horizontal ? horizontalHeader() : verticalHeader();
    for (int index = 0; index < header->count(); ++index) {
        const int edge = header->sectionViewportPosition(index) + header->sectionSize(index);
        // The first section whose far edge lies within kEdgeReach wins: an edge at 100 is grabbed
        // from 97 to 103.
        if (std::abs(position - edge) <= kEdgeReach)
            return index;
    }
    return -1;
}

}  // namespace player
