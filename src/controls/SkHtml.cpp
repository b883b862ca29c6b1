/*
 * Routes the links clicked in the HTML view by kind: action links, and picture links while zooming
 * is off, leave through OnAction with the optional prefix; other picture links go to the shared
 * picture window; page links make the linked tree follow; any other link opens on the desktop
 * relative to the folder of the page in view. The constructor hooks the viewer's link callback,
 * its history signal (which refreshes the title label and the scroll bars) and an event filter on
 * the viewport. Drag scrolling keeps its state in dragStart_ and dragging_, which a mouse press
 * sets and a release clears.
 */
#include "SkHtml.h"

#include "HtmlViewer.h"
#include "PathUtils.h"
#include "ResourceLoader.h"
#include "ShellOpen.h"
#include "SkLabel.h"
#include "SkTree.h"
#include "SkTreeEx.h"
#include "TextUtils.h"

#include <QMouseEvent>

namespace player {

namespace {

// Keeps the name up to and including its last separator of either kind, e.g. "docs\\a/b.htm" gives
// "docs\\a/"; with no separator both searches give -1, so the result is empty.
QString FolderOf(const QString& file)
{
    return file.left(std::max(file.lastIndexOf(u'\\'), file.lastIndexOf(u'/')) + 1);
}

}  // namespace

TSkHtml::TSkHtml(QWidget* parent) : THtmlEx(parent)
{
    // The callback's result tells the viewer whether to skip its own treatment of the link.
    Viewer()->OnLinkClicked = [this](const QString& link) { return HandleLink(link); };
    connect(Viewer(), &HtmlViewer::historyChanged, this, &TSkHtml::ShowTitle);
    // Mouse events land on the viewport, not on the viewer itself, so the filter for drag
    // scrolling sits there.
    Viewer()->viewport()->installEventFilter(this);
}

TSkHtml::~TSkHtml() = default;

void TSkHtml::SetLinkedTree(TSkTree* tree)
{
    tree_ = tree;
}

void TSkHtml::SetLinkedTreeEx(TSkTreeEx* tree)
{
    treeEx_ = tree;
}

void TSkHtml::SetTitleLabel(TSkLabel* label)
{
    titleLabel_ = label;
}

// A function-local static shared by every view; it stays empty until assigned, so callers test it
// before calling.
std::function<void(const QString&, const QString&)>& TSkHtml::PictureWindow()
{
    static std::function<void(const QString&, const QString&)> window;
    return window;
}

void TSkHtml::SetDragScroll(bool on)
{
    dragScroll_ = on;
    // Text selection is switched off with drag scrolling so that a press-and-drag scrolls instead
    // of selecting.
    Viewer()->SetNoSelect(on);
}

TSkHtml::LinkKind TSkHtml::KindOfLink(const QString& link)
{
    if (link.startsWith(u'$'))  // an action link is only an action, whatever its text ends in
        return LinkKind::Action;
    // The anchor is dropped and the extension lower-cased, so "Pic.JPG#x" counts as a picture; a
    // name without a dot has no extension and falls to Other.
    const QString filePart = link.section(u'#', 0, 0);
    const qsizetype dot = filePart.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : filePart.mid(dot).toLower();
    static const QStringList kPictures = {".jpg", ".gif", ".bmp", ".png"};
    if (kPictures.contains(extension))
        return LinkKind::Picture;
    if (extension == QLatin1String(".htm") || extension == QLatin1String(".html"))
        return LinkKind::Page;
    return LinkKind::Other;
}

bool TSkHtml::HandleLink(const QString& link)
{
    const QString filePart = link.section(u'#', 0, 0);
    const LinkKind kind = KindOfLink(link);
    if (kind == LinkKind::Action) {
        // The "$" is stripped; returning true keeps the viewer from following the link.
        SendAction(link.mid(1));
        return true;
    }
    if (kind == LinkKind::Picture) {
        if (!ZoomPictures) {
            // With zooming off the whole link, extension included, becomes the action, with no "$"
            // to strip.
            SendAction(link);
            return true;
        }
        if (PictureWindow())
            PictureWindow()(Viewer()->CurrentFile(), link);
        // False lets the viewer go on with its own treatment of the picture link, whether or not a
        // window was called.
        return false;
    }
    if (kind == LinkKind::Page) {
        // Only the tree is moved here; the viewer loads the page itself, since false is returned.
        SyncTree(filePart);
        return false;
    }
    if (!link.startsWith(u'#'))  // a jump within the page is the viewer's alone
        OpenWithDesktop(link);
    return false;
}

void TSkHtml::SendAction(const QString& link)
{
    // With ActionPrefix "quiz" the link "next" is sent as "quiz*next"; an empty prefix sends the
    // link alone, and with no handler bound the action is dropped.
    if (OnAction)
        OnAction(ActionRequest{ActionPrefix.isEmpty() ? link : ActionPrefix + u'*' + link});
}

void TSkHtml::OpenWithDesktop(const QString& link)
{
    const QString base = FolderOf(Viewer()->CurrentFile());
    // The folder of the page in view is the base; a page name without a folder part falls back to
    // the program folder.
    OpenDocument(link, base.isEmpty() ? ProgramFolder() : base);
}

void TSkHtml::SyncTree(const QString& file)
{
    const QString full = ProgramPath(file);
    // The extended tree wins; the plain tree is used only while no extended tree is linked or
    // after it has been destroyed, since the QPointer then reads null.
    if (treeEx_) {
        const QString link = RelativeToProgramFolder(full);
        // Focus moves only when the link differs from the focused one, so a page already in focus
        // is left alone.
        if (!SameTextAZ(treeEx_->FocusedLink(), link))
            treeEx_->FocusItem(treeEx_->FindItemByLink(link));
    } else if (tree_) {
        // For the plain tree, a file not found against the program folder is tried again relative
        // to the folder of the page in view.
        const QString found =
            ResourceExists(full) ? full : ProgramPath(ResolveRelative(file, FolderOf(Viewer()->CurrentFile())));
        const QString link = RelativeToProgramFolder(found);
        if (!SameTextAZ(tree_->SelectedLink(), link))
            tree_->SelectNode(tree_->FindNodeByLink(link));
    }
}

QString TSkHtml::ShowPicture(const QString& baseFile, const QString& picture)
{
    const QString resolved = ResolveRelative(picture, FolderOf(baseFile));
    // The name is HTML-escaped so that a quote in it cannot end the src attribute early.
    Viewer()->LoadText(QStringLiteral("<img src=\"%1\">").arg(resolved.toHtmlEscaped()));
    return resolved;
}

void TSkHtml::ShowTitle()
{
    const HtmlHistory& history = Viewer()->History();
    // The label changes only for an index the history holds; the scroll bars are synced in either
    // case.
    if (titleLabel_ && history.Contains(history.Index()))
        titleLabel_->setText(history.At(history.Index()).title);
    SyncScrollBars();
}

QStringList TSkHtml::StateFields() const
{
    const HtmlHistory& history = Viewer()->History();
    return {RelativeToProgramFolder(Viewer()->CurrentFile()), Viewer()->Title(),
            QStringLiteral("%1/%2").arg(history.Index()).arg(history.Count())};
}

bool TSkHtml::eventFilter(QObject* watched, QEvent* event)
{
    // Outside drag scrolling, or for objects other than the viewport, the event goes straight to
    // the base filter.
    if (!dragScroll_ || watched != Viewer()->viewport())
        return THtmlEx::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragStart_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        dragging_ = true;
        break;
    case QEvent::MouseMove:
        if (dragging_)
            DragTo(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        break;
    default:
        break;
    }
    // The event is never swallowed here, so the viewer still sees every press, move and release.
    return THtmlEx::eventFilter(watched, event);
}

// The page keeps scrolling while the mouse stays away from where the drag began, the faster the
// farther away.
void TSkHtml::DragTo(const QPoint& mouse)
{
    // Each move shifts the position by a tenth of the distance from the start, rounded toward
    // zero: a mouse 35 px right of the start gives -35 / 10 = -3 per move.
    SetHorzPosition(HorzPosition() + (dragStart_.x() - mouse.x()) / 10);
    SetVertPosition(Viewer()->VertPosition() + (dragStart_.y() - mouse.y()) / 10);
    SyncScrollBars();
}

}  // namespace player
