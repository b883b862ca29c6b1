#pragma once

#include "ActionBearing.h"
#include "DumpedState.h"

#include <QColor>
#include <QFont>
#include <QTableWidget>
#include <optional>

namespace player {

// A string grid with striped cells and separate fonts for the fixed and the ordinary cells. It
// keeps the string grid's layout of five columns and five rows with the first of each fixed, its
// cells cannot be edited or selected as a range, and rows and columns can be resized by dragging
// their edges in the fixed row or column. Its cells stay empty: scenes have no key that fills them.
class TSkGrid : public QTableWidget, public ActionBearing, public DumpedState {
    Q_OBJECT
public:
    static constexpr int kFixedRows = 1;
    static constexpr int kFixedColumns = 1;

    explicit TSkGrid(QWidget* parent = nullptr);

    QFont FixedFont;
    QFont CellFont;
    QColor FixedTextColor;
    QColor CellTextColor;
    std::optional<QColor> OddColor;
    std::optional<QColor> EvenColor;
    std::optional<QColor> FixedColor;
    // True: stripes follow rows; false: columns.
    bool StripeByRows = true;

    void SetFixedWidth(int width);
    void SetCellWidth(int width);
    // Striped drawing of every cell; the colour keys switch it on for good.
    void SetCustomDraw(bool on);
    bool CustomDraw() const { return customDraw_; }

    bool IsFixed(int row, int column) const { return row < kFixedRows || column < kFixedColumns; }
    // The colour a cell is drawn with under custom drawing; the grid's base colour where the
    // cell's colour is not set.
    QColor CellColor(int row, int column) const;
    // The HTML document the grid prints as, one line each.
    QStringList PrintLines() const;
    // Opens the print preview of the grid's document.
    void PrintGrid();
    // "COLSxROWS".
    QStringList StateFields() const override;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    bool DragEdge(QEvent* event);
    // The row or column whose far edge lies within reach of the position, else -1.
    int EdgeNear(int position, Qt::Orientation direction) const;

    int firstColumnWidth_ = 0;
    bool customDraw_ = false;
    // The row or column whose far edge the mouse drags, and the edge's start.
    Qt::Orientation dragDirection_ = Qt::Horizontal;
    int dragIndex_ = -1;
};

}  // namespace player
