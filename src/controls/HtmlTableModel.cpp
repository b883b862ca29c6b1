/*
 * Holds a grid of cell texts, fills it from "ROWS#COLUMNS" text or from bytes decoded to such
 * text, and writes it out as HTML table lines. Every resize goes through CheckSize, so a grid over
 * kMaxCells raises AppError before that resize changes anything. LoadText checks the header and
 * the number of cell lines before SetSize and ClearCells touch the grid. GetHtml writes TableTag,
 * then one "<tr>" of CellLine calls per row.
 */
#include "HtmlTableModel.h"

#include "AppError.h"
#include "CodePage.h"
#include "NumberText.h"

#include <algorithm>

namespace player {

namespace {

constexpr qint64 kMaxCells = 1'000'000;

// Rows without columns cost memory too, so an empty dimension counts as one.
void CheckSize(qint64 rows, qint64 columns)
{
    // The product is taken in qint64, so int counts cannot overflow it. For example, 0 × 2,000,000
    // counts as 1 × 2,000,000 and is refused, while 1000 × 1000 is exactly the limit and passes.
    if (std::max<qint64>(rows, 1) * std::max<qint64>(columns, 1) > kMaxCells)
        throw AppError(AppError::Kind::Other,
                       QString::fromUtf8("Таблица %1 × %2 слишком велика: в ней может быть не больше %3 ячеек.")
                           .arg(rows)
                           .arg(columns)
                           .arg(kMaxCells));
}

// 0 gives the full size, a negative value nothing, a positive one that many pixels.
QString SizeAttribute(const char* name, int pixels)
{
    // The result starts with a blank so it can follow the tag name directly: ("width", 0) gives `
    // width="100%"` and ("height", 300) gives ` height="300"`.
    if (pixels < 0)
        return {};
    const QString value = pixels == 0 ? QStringLiteral("100%") : QString::number(pixels);
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), value);
}

// The header's two counts: each is the text before the next "#", or the rest of the line.
std::pair<int, int> HeaderCounts(const QString& header)
{
    // A count StrToInt rejects and a negative count, such as "3#abc" or "-1#2", both end in the
    // same Conversion error below. "3#4#5" is read as 3 and 4.
    try {
        const int rowCount = StrToInt(header.section('#', 0, 0)), columnCount = StrToInt(header.section('#', 1, 1));
        if (rowCount >= 0 && columnCount >= 0)
            return {rowCount, columnCount};
    } catch (const AppError&) {
    }
    throw AppError(AppError::Kind::Conversion,
                   QString::fromUtf8("Строка 1 таблицы должна быть вида СТРОКИ#СТОЛБЦЫ, а в ней \"%1\".").arg(header));
}

}  // namespace

void HtmlTableModel::SetRowCount(int count)
{
    // The clamp comes first so the size check sees the real count. Existing rows keep their cells,
    // and each new row gets colCount_ single-space cells.
    count = std::max(count, 0);
    CheckSize(count, colCount_);
    rowCount_ = count;
    rows_.resize(count, QStringList(colCount_, QStringLiteral(" ")));
}

void HtmlTableModel::SetColCount(int count)
{
    count = std::max(count, 0);
    CheckSize(rowCount_, count);
    // colCount_ changes before the rows, and every row is widened with single spaces or cut to the
    // new count.
    colCount_ = count;
    for (QStringList& row : rows_)
        row.resize(count, QStringLiteral(" "));
}

void HtmlTableModel::SetSize(int rows, int columns)
{
    // The final size is checked first so that a target that is too large is refused before
    // SetRowCount changes the rows. Going from 1×1 to 2000×1000, the rows alone (2000 × 1) would
    // pass and only SetColCount would fail.
    CheckSize(std::max(rows, 0), std::max(columns, 0));
    SetRowCount(rows);
    SetColCount(columns);
}

void HtmlTableModel::ClearCells()
{
    // Cells become empty strings, not the single space new cells get; CellLine writes "&nbsp;" for
    // them.
    for (QStringList& row : rows_)
        std::fill(row.begin(), row.end(), QString());
}

void HtmlTableModel::LoadText(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const auto [rows, columns] = HeaderCounts(lines.first());
    // At least rows × columns lines must follow the header, and extra lines are ignored. For
    // "2#3", 7 lines are needed in all.
    if (qint64(lines.size()) - 1 < qint64(rows) * columns)
        return;
    SetSize(rows, columns);
    ClearCells();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            rows_[row][column] = lines.at(1 + row * columns + column);
}

void HtmlTableModel::LoadStream(const QByteArray& bytes)
{
    QString text = CodePage::DecodeText(bytes);
    // Windows line breaks are folded first, so the split on "\n" leaves no "\r" at the ends of
    // cell texts.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the break that ends the last line starts no line of its own
    LoadText(lines);
}

QString HtmlTableModel::TableTag() const
{
    // With FirstColumnWidth 100, ColumnWidth 50 and 4 columns the table is 100 + 3 × 50 = 250
    // pixels. With no first width it is 4 × 50 = 200. Only when this comes to 0 does TableWidth
    // decide the width.
    const int pixels = FirstColumnWidth != 0 ? FirstColumnWidth + (colCount_ - 1) * ColumnWidth : colCount_ * ColumnWidth;
    const QString width = pixels != 0 ? QStringLiteral(" width=\"%1\"").arg(pixels) : SizeAttribute("width", TableWidth);
    return QStringLiteral("<table%1%2 border=\"0\" cellpadding=\"5\" cellspacing=\"%3\">")
        .arg(width, SizeAttribute("height", TableHeight))
        .arg(CellSpacing);
}

QString HtmlTableModel::CellLine(int row, int column) const
{
    // Stripes count from 1, so row 0 (or column 0) is stripe 1 and gets OddColor.
    const int stripe = (StripeByRows ? row : column) + 1;
    const QString& color = stripe % 2 == 0 ? EvenColor : OddColor;
    QString width;
    // Only cells of the first row carry widths. Cell (0, 0) takes FirstColumnWidth when that is
    // set, and otherwise ColumnWidth like the rest of the row.
    if (row == 0 && column == 0 && FirstColumnWidth != 0)
        width = QStringLiteral("Width=\"%1\" ").arg(FirstColumnWidth);
    else if (row == 0 && ColumnWidth != 0)
        width = QStringLiteral("Width=\"%1\" ").arg(ColumnWidth);
    const QString& text = rows_.at(row).at(column);
    // Cell text goes in without escaping; an empty cell gets a non-breaking space instead of no
    // content.
    return QStringLiteral("<td %1bgcolor=\"%2\">%3</td>")
        .arg(width, color, text.isEmpty() ? QStringLiteral("&nbsp;") : text);
}

QStringList HtmlTableModel::GetHtml() const
{
    if (rowCount_ == 0 || colCount_ == 0)
        return {};
    QStringList lines{TableTag()};
    for (int row = 0; row < rowCount_; ++row) {
        lines << QStringLiteral("<tr>");
        for (int column = 0; column < colCount_; ++column)
            lines << CellLine(row, column);
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");
    return lines;
}

}  // namespace player
