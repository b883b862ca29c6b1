/*
 * Shows a strip of thumbnails as an HTML page in a TSkHtml view and turns its links into selection
 * steps and actions. LoadStrip reads the entry lines; PrepareItems rewrites each into a lower-case
 * "picture=thumbnail" line and collects matching "picture=hint" lines; Render builds the page from
 * them. A thumbnail link, an arrow link or a bound navigation button ends in SelectName, which
 * re-renders with the current item framed. StripLinkAction then passes the name to OnAction, with
 * ActionText and "*" in front when ActionText is set.
 */
#include "ListImg.h"

#include "CursorTable.h"
#include "EntryFile.h"
#include "ErrorGuard.h"
#include "HtmlViewer.h"
#include "PathUtils.h"
#include "SkButton.h"
#include "SkHtml.h"
#include "TextUtils.h"

#include <QToolTip>
#include <QVBoxLayout>

namespace player {

namespace {

// Cuts "name=value" at its first "=".
std::pair<QString, QString> Split(const QString& line)
{
    QString rest = line;
    const QString head = SplitHead(rest, QStringLiteral("="));
    return {head, rest};
}

}  // namespace

TListImg::TListImg(QWidget* parent) : QWidget(parent), view_(new TSkHtml(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // Picture links come back to the strip as actions instead of opening the picture.
    view_->ZoomPictures = false;
    view_->OnAction = [this](const ActionRequest& action) { StripLinkAction(action); };
    connect(view_->Viewer(), &QTextBrowser::highlighted, this, [this](const QUrl& link) { HoverLink(link.toString()); });
    view_->Viewer()->SetNoSelect(true);
    view_->SetHorzBarAllowed(true);
    view_->SetVertBarAllowed(false);
}

void TListImg::LoadStrip(const QString& name)
{
    itemList_ = ReadEntryLines(name);
    PrepareItems();
    Render();
}

std::pair<QString, QString> TListImg::StripFiles(const QString& line)
{
    // A strip line reads "thumbnail=picture;hint". Both file names are resolved against
    // ProgramFolder, and the hint is dropped here.
    auto [thumbnail, rest] = Split(line);
    const QString picture = SplitHead(rest, QStringLiteral(";"));
    return {ResolveRelative(thumbnail, ProgramFolder()), ResolveRelative(picture, ProgramFolder())};
}

void TListImg::PrepareItems()
{
    if (itemList_.isEmpty())
        return;
    // An empty list returns above, so the hints of the previous strip stay.
    hintList_.clear();
    for (QString& line : itemList_) {
        // The hint is whatever follows the first ";" in the part after "=".
        QString hint = Split(line).second;
        SplitHead(hint, QStringLiteral(";"));
        const auto [thumbnail, picture] = StripFiles(line);
        // The line is rewritten in place. From here on an item's name is its lower-case resolved
        // picture path and its value the thumbnail, so PrepareItems has to run once on each list
        // it reads.
        line = picture.toLower() + u'=' + thumbnail.toLower();
        hintList_.append(picture.toLower() + u'=' + hint);
    }
}

QString TListImg::ItemName(int index) const
{
    return Split(itemList_[index]).first;
}

// The selected item in a red frame without a link; the others in a white frame linking to their
// own name; an item without a name as its bare thumbnail.
QString TListImg::ItemLine(int index) const
{
    const QString name = ItemName(index);
    QString thumbnail;
    // The first line with this name gives the thumbnail, while IndexOfItem finds the last one.
    for (const QString& line : itemList_) {
        if (Split(line).first == name) {
            thumbnail = Split(line).second;
            break;
        }
    }
    if (name.isEmpty())
        return QStringLiteral("<img src=\"%1\">").arg(thumbnail);
    // The current item is framed in red and has no link, so clicking it does nothing.
    if (name == CurrentName)
        return QStringLiteral("<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
                              "bordercolor=\"#FF0000\"><tr><td><img src=\"%1\"></td></tr></table>")
            .arg(thumbnail);
    return QStringLiteral("<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  "
                          "bordercolor=\"#FFFFFF\"><tr><td><a href=\"%1\"><img src=\"%2\"></a></td></tr></table>")
        .arg(name, thumbnail);
}

void TListImg::Render()
{
    if (itemList_.isEmpty())
        return;
    const int last = int(itemList_.size()) - 1;
    QStringList lines = {QStringLiteral("<html>"), QStringLiteral("<head></head>"),
                         QStringLiteral("<body Link=FFFFFF leftMargin=%1 topMargin=%2 rigthMargin=%3>")
                             .arg(LeftMargin).arg(TopMargin).arg(RightMargin)};
    if (Centered)
        lines << QStringLiteral("<center>");
    lines << QStringLiteral("<table border=\"0\"><tr>");
    if (!PrevArrow.isEmpty()) {
        // At the first item, with an end image set, the left arrow is drawn as a plain image;
        // without one it stays a link even at the end. The right arrow below works the same way at
        // the last item.
        if (CurrentIndex == 0 && !PrevArrowEnd.isEmpty())
            lines << QStringLiteral("<td><img src=\"%1\"></td>").arg(PrevArrowEnd);
        else
            lines << QStringLiteral("<td><a href=\"$prev\"><img src=\"%1\" Active></a></td>").arg(PrevArrow);
    }
    for (int i = 0; i <= last; ++i)
        lines << QStringLiteral("<td>") << ItemLine(i) << QStringLiteral("</td>");
    if (!NextArrow.isEmpty()) {
        if (CurrentIndex == last && !NextArrowEnd.isEmpty())
            lines << QStringLiteral("<td><img src=\"%1\"></td>").arg(NextArrowEnd);
        else
            lines << QStringLiteral("<td><a href=\"$next\"><img src=\"%1\" Active></a></td>").arg(NextArrow);
    }
    lines << QStringLiteral("</tr></table>");
    if (Centered)
        lines << QStringLiteral("</center>");
    lines << QStringLiteral("</body>") << QStringLiteral("</html>");
    // The page is kept in page_ with Windows line breaks and handed to the view as a whole.
    page_ = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    view_->LoadFromString(page_);
}

int TListImg::IndexOfItem(const QString& name) const
{
    // The search runs from the end, so when two lines name the same picture the later index is
    // returned.
    for (int i = int(itemList_.size()) - 1; i >= 0; --i) {
        if (ItemName(i) == name)
            return i;
    }
    return -1;
}

void TListImg::SelectName(const QString& name)
{
    const int index = IndexOfItem(name);
    // An unknown name changes nothing: the selection, the page and the buttons stay as they are.
    if (index < 0)
        return;
    CurrentName = name;
    CurrentIndex = index;
    selected_ = true;
    // The strip stays scrolled where it was.
    const int position = view_->HorzPosition();
    Render();
    UpdateNavButtons();
    view_->SetHorzPosition(position);
}

void TListImg::SelectIndex(int index)
{
    // Steps past either end are ignored. At index 0, "prev" leaves CurrentIndex at 0, and
    // StripLinkAction still reports the current name.
    if (index < 0 || index >= itemList_.size())
        return;
    CurrentIndex = index;
    SelectName(ItemName(index));
}

void TListImg::UpdateNavButtons()
{
    // Until something has been selected the buttons keep whatever state they had.
    if (!selected_)
        return;
    if (prevButton_)
        prevButton_->setEnabled(CurrentIndex != 0);
    if (nextButton_)
        nextButton_->setEnabled(CurrentIndex < itemList_.size() - 1);
}

void TListImg::NavButtonClick(QObject* sender)
{
    if (sender == nextButton_) {
        // StripLinkAction selects the same name again, re-renders and reports it to OnAction.
        SelectIndex(CurrentIndex + 1);
        StripLinkAction(ActionRequest{CurrentName});
    }
    if (sender == prevButton_) {
        SelectIndex(CurrentIndex - 1);
        StripLinkAction(ActionRequest{CurrentName});
    }
}

void TListImg::StripLinkAction(const ActionRequest& action)
{
    QString name = action.Action;
    if (name == QLatin1String("next")) {
        SelectIndex(CurrentIndex + 1);
        name = CurrentName;
    } else if (name == QLatin1String("prev")) {
        SelectIndex(CurrentIndex - 1);
        name = CurrentName;
    }
    // With ActionText "show" and the name "a.png" the action is "show*a.png"; with no ActionText
    // it is the bare name.
    const QString head = ActionText.isEmpty() ? QString() : ActionText + u'*';
    SelectName(name);
    // The action carries the name only; its other fields are 0.
    if (OnAction)
        OnAction(ActionRequest{head + name, 0, 0, 0});
}

QString TListImg::Hint(const QString& name) const
{
    // Matches hintList_ lines by the exact lower-case picture path, which is the href that
    // ItemLine writes.
    for (const QString& line : hintList_) {
        const auto [item, hint] = Split(line);
        if (item == name)
            return hint;
    }
    return {};
}

void TListImg::HoverLink(const QString& link)
{
    QWidget* page = view_->Viewer()->viewport();
    // Leaving a link takes away the zoom cursor and both tooltips, and hides any tooltip that is
    // showing.
    if (link.isEmpty()) {
        page->unsetCursor();
        setToolTip(QString());
        page->setToolTip(QString());
        QToolTip::hideText();
        return;
    }
    page->setCursor(CursorTable::Cursor(CursorTable::crZoomIn));
    const QString hint = Hint(link);
    setToolTip(hint);
    page->setToolTip(hint);
}

void TListImg::SetStripColor(const QColor& color)
{
    // A style sheet, so that the window's theme cannot paint over it.
    view_->Viewer()->setStyleSheet(QStringLiteral("QTextBrowser { background-color: %1; }").arg(color.name()));
}

void TListImg::SetScrollBar(bool on)
{
    view_->SetHorzBarAllowed(on);
}

void TListImg::BindButton(QPointer<TSkButton>& slot, TSkButton* button)
{
    if (!button)
        return;
    // The QPointer slot becomes null if the button is destroyed, so UpdateNavButtons skips it.
    slot = button;
    // The button now steps the strip instead of running its own action ("click_but" still runs it).
    QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
    // The click runs inside GuardedCall, and NavButtonClick tells the buttons apart by pointer.
    connect(button, &QPushButton::clicked, this, [this, button] { GuardedCall([&] { NavButtonClick(button); }); });
}

void TListImg::SetNextButton(TSkButton* button)
{
    BindButton(nextButton_, button);
}

void TListImg::SetPrevButton(TSkButton* button)
{
    BindButton(prevButton_, button);
}

QStringList TListImg::StateFields() const
{
    // The state is the current name, the current index and the number of items, as text.
    return {CurrentName, QString::number(CurrentIndex), QString::number(itemList_.size())};
}

}  // namespace player
