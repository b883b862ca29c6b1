/*
 * Keeps an HTML table model and shows it in the view, redrawing after a load or when automatic
 * refresh is switched; with refresh off, ShowTable does nothing.
 */
#include "SkHtmlGrid.h"

#include "HtmlViewer.h"

namespace player {

TskHtmlGrid::TskHtmlGrid(QWidget* parent) : TSkHtml(parent)
{
    QPalette colors = Viewer()->palette();
    // The viewer's base colour is set to white behind the table.
    colors.setColor(QPalette::Base, Qt::white);
    Viewer()->setPalette(colors);
}

void TskHtmlGrid::SetAutoRefresh(bool on)
{
    autoRefresh_ = on;
    ShowTable();
}

void TskHtmlGrid::LoadGrid(const QByteArray& bytes)
{
    table_.LoadStream(bytes);
    ShowTable();
}

void TskHtmlGrid::ShowTable()
{
    if (!autoRefresh_)
        return;
    const QStringList lines = table_.GetHtml();
    if (Centred)
        LoadCentered(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), QStringLiteral("center"));
    else
        LoadFromLines(lines);
}

QStringList TskHtmlGrid::StateFields() const
{
    return QStringList() << QStringLiteral("%1x%2").arg(table_.ColCount()).arg(table_.RowCount());
}

}  // namespace player
