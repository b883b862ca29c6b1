#include "HtmlEx.h"

#include "HtmlFindBar.h"
#include "HtmlViewer.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>

namespace player {

THtmlEx::THtmlEx(QWidget* parent)
    : QWidget(parent), viewer_(new HtmlViewer(this)), findBar_(new HtmlFindBar(viewer_, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(viewer_);
    layout->addWidget(findBar_);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    SyncScrollBars();
    viewer_->installEventFilter(this);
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

// Once the viewer has handled its new size (and its page and bars have followed it).
bool THtmlEx::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewer_ && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &THtmlEx::DropNeedlessBars, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

// Qt keeps scroll bars that were needed for a smaller size when the page would now fit the whole
// viewer without them (their ranges are measured within the bars); the bars go when it does.
void THtmlEx::DropNeedlessBars()
{
    const int frame = viewer_->frameWidth();
    const QSizeF inner = viewer_->size() - QSize(2 * frame, 2 * frame);
    const QSizeF page = viewer_->document()->size();
    if (page.width() > inner.width() || page.height() > inner.height())
        return;
    viewer_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewer_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SyncScrollBars();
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
