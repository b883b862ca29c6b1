#include "HtmlEx.h"

#include "HtmlViewer.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>

namespace player {

THtmlEx::THtmlEx(QWidget* parent) : QWidget(parent), viewer_(new HtmlViewer(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(viewer_);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    SyncScrollBars();
}

void THtmlEx::LoadFromFile(const QString& name)
{
    viewer_->LoadFile(name);
}

void THtmlEx::LoadFromString(const QString& html)
{
    viewer_->LoadText(html);
}

void THtmlEx::LoadFromLines(const QStringList& lines)
{
    viewer_->LoadText(lines.join(u'\n'));
}

void THtmlEx::LoadCentered(const QString& text, const QString& alignment)
{
    const QString align = alignment.isEmpty() ? QStringLiteral("center") : alignment;
    LoadFromLines({QStringLiteral("<table width=\"100%\" height=\"100%\" border=\"0\"><tr><td><div align=\"")
                       + align + QStringLiteral("\">"),
                   text, QStringLiteral("</div></td></tr></table>")});
    CentreVertically();
}

// Qt's rich text ignores a table's height, so the text is brought to the middle of the view by
// the top margin of the page, measured once it is laid out for the view's width.
void THtmlEx::CentreVertically()
{
    QTextDocument* page = viewer_->document();
    page->setTextWidth(viewer_->viewport()->width());
    const qreal spare = viewer_->viewport()->height() - page->size().height();
    if (spare <= 0)
        return;
    QTextFrameFormat format = page->rootFrame()->frameFormat();
    format.setTopMargin(format.topMargin() + spare / 2);
    page->rootFrame()->setFrameFormat(format);
}

void THtmlEx::SyncScrollBars()
{
    viewer_->setHorizontalScrollBarPolicy(horzBarAllowed_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    viewer_->setVerticalScrollBarPolicy(vertBarAllowed_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void THtmlEx::SetHorzBarAllowed(bool allowed)
{
    horzBarAllowed_ = allowed;
    SyncScrollBars();
}

void THtmlEx::SetVertBarAllowed(bool allowed)
{
    vertBarAllowed_ = allowed;
    SyncScrollBars();
}

int THtmlEx::HorzPosition() const
{
    return viewer_->HorzPosition();
}

void THtmlEx::SetHorzPosition(int position)
{
    viewer_->SetHorzPosition(position);
}

void THtmlEx::SetVertPosition(int position)
{
    viewer_->SetVertPosition(position);
}

}  // namespace player
