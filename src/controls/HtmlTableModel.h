#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace player {

// A table of text cells written out as an HTML table with striped rows or columns. Every row
// holds the column count of cells. Cell texts may hold markup, which is passed on.
class HtmlTableModel {
public:
    // Width and height of the table: 0 the full width or height, negative none, positive pixels.
    int TableWidth = 0;
    int TableHeight = 0;
    // Kept for scenes that set it; the table is written without a border.
    QString BorderColor = QStringLiteral("#FFFFFF");
    int CellSpacing = 1;
    // Colour texts written verbatim; stripes count from 1, so the first stripe is odd.
    QString OddColor = QStringLiteral("#CCCCCC");
    QString EvenColor = QStringLiteral("#FFFFFF");
    bool StripeByRows = true;
    // Width of the first column and of every other column; 0 writes no width.
    int FirstColumnWidth = 0;
    int ColumnWidth = 0;

    int RowCount() const { return rowCount_; }
    int ColCount() const { return colCount_; }
    const QStringList& Row(int index) const { return rows_.at(index); }

    // New rows get the column count of cells, new cells a single space. Counts below 0 are 0;
    // a table of more than a million cells is refused with AppError.
    void SetRowCount(int count);
    void SetColCount(int count);
    void SetSize(int rows, int columns);
    void ClearCells();

    // The first line is "ROWS#COLUMNS", then one line a cell, row by row. With fewer cell lines
    // than the header promises nothing changes; a header that is not two numbers raises AppError
    // (Conversion) naming the line and leaves the table as it was.
    void LoadText(const QStringList& lines);
    void LoadStream(const QByteArray& bytes);

    // The table as HTML lines; nothing when it has no rows or no columns.
    QStringList GetHtml() const;

private:
    QString TableTag() const;
    QString CellLine(int row, int column) const;

    int rowCount_ = 0;
    int colCount_ = 0;
    QList<QStringList> rows_;
};

}  // namespace player
