/*
 * Shows course pages in a QTextBrowser whose pages, pictures and style sheets come through
 * ProgramPath, ResourceExists and GetData instead of Qt's own URL loading. A clicked link is taken
 * as the page wrote it and offered to OnLinkClicked. FollowLink handles it otherwise, either
 * scrolling within the page or calling LoadFile. LoadFile and SetHistoryIndex both save the scroll
 * position of the entry in view before showing another file. They then update history_ and emit
 * historyChanged. currentFile_ names the file shown and is empty for text. baseFile_ is what
 * loadResource resolves relative names against.
 */
#include "HtmlViewer.h"

#include "AppError.h"
#include "ErrorGuard.h"
#include "HtmlPageText.h"
#include "JpegCodec.h"
#include "PathUtils.h"
#include "ResourceLoader.h"

#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>

namespace player {

namespace {

QString Extension(const QString& file)
{
    const int dot = file.lastIndexOf(u'.');
    const int separator = std::max(file.lastIndexOf(u'\\'), file.lastIndexOf(u'/'));
    // The dot must come after the last separator, so "old.dir\readme" has no extension. The result
    // keeps the dot and is lower-cased: "Page.HTM" gives ".htm".
    return dot > separator ? file.mid(dot).toLower() : QString();
}

bool IsPageName(const QString& file)
{
    const QString extension = Extension(file);
    return extension == QLatin1String(".htm") || extension == QLatin1String(".html");
}

bool IsPictureName(const QString& file)
{
    static const QStringList kPictures = {".bmp", ".gif", ".jpg", ".jpeg", ".png"};
    return kPictures.contains(Extension(file));
}

QString FolderOf(const QString& file)
{
    // The trailing separator is kept, so FileNameOf("a/b/c.htm") is "c.htm". A name without a
    // separator gets an empty folder, because -1 + 1 is 0.
    return file.left(std::max(file.lastIndexOf(u'\\'), file.lastIndexOf(u'/')) + 1);
}

QString FileNameOf(const QString& file)
{
    return file.mid(FolderOf(file).size());
}

bool SameFile(const QString& a, const QString& b)
{
    // Names are compared as Windows paths, with "/" made "\" and case ignored, so "A/B.htm" and
    // "a\b.htm" are the same file.
    return QString(a).replace(u'/', u'\\').compare(QString(b).replace(u'/', u'\\'), Qt::CaseInsensitive) == 0;
}

// A name as the page wrote it; addresses with a scheme other than "file" are not course files.
std::optional<QString> CourseName(const QUrl& url)
{
    if (url.scheme().isEmpty())
        return url.path(QUrl::FullyDecoded);
    if (url.isLocalFile())
        return url.toLocalFile();
    return std::nullopt;
}

QImage DecodePicture(const QString& name, const QByteArray& bytes)
{
    const QString extension = Extension(name);
    if (extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg"))
        return DecodeJpeg(bytes);
    return QImage::fromData(bytes);
}

}  // namespace

HtmlViewer::HtmlViewer(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl&) {
        // The clicked link as the page wrote it: the URL form loses "\" and drive names.
        const QString link = releasedAnchor_.isEmpty() ? textCursor().charFormat().anchorHref() : releasedAnchor_;
        GuardedCall([&] { Activate(link); });
    });
}

void HtmlViewer::mouseReleaseEvent(QMouseEvent* event)
{
    releasedAnchor_ = anchorAt(event->position().toPoint());
    QTextBrowser::mouseReleaseEvent(event);
    // The anchor is cleared after the base handler so a later keyboard activation cannot reuse a
    // stale click.
    releasedAnchor_.clear();
}

void HtmlViewer::Activate(const QString& link)
{
    if (link.isEmpty())
        return;
    // The handler goes first. The viewer acts only when there is no handler or the handler returns
    // false.
    if (OnLinkClicked && OnLinkClicked(link))
        return;
    FollowLink(link);
}

void HtmlViewer::LoadFile(const QString& name)
{
    const int hash = name.indexOf(u'#');
    const QString file = ProgramPath(hash < 0 ? name : name.left(hash));
    const QString anchor = hash < 0 ? QString() : name.mid(hash + 1);
    // The check comes before anything changes, so a missing file throws with the view and history
    // left as they were.
    if (!ResourceExists(file))
        throw AppError(AppError::Kind::ResourceNotFound, QStringLiteral("Не найден файл: ") + name);
    // The position must be saved while currentFile_ still names the old page, because
    // RememberPosition compares the history entry against it.
    RememberPosition();
    ShowFile(file, anchor);
    // Title() is read after ShowFile, so the entry gets the new page's title.
    history_.Push(file, Title());
    emit historyChanged();
}

void HtmlViewer::ShowFile(const QString& file, const QString& anchor)
{
    const QByteArray bytes = GetData(file);
    // A picture is shown as a page with a single image named by its bare file name. ShowHtml sets
    // baseFile_ to the picture's path, so loadResource finds the image in that same folder.
    const QString html = IsPictureName(file)
        ? QStringLiteral("<img src=\"%1\">").arg(FileNameOf(file).toHtmlEscaped())
        : DecodePage(bytes);
    ShowHtml(html, file);
    currentFile_ = file;
    if (IsPictureName(file))
        document()->setMetaInformation(QTextDocument::DocumentTitle, FileNameOf(file));
    if (!anchor.isEmpty())
        JumpToAnchor(anchor);
}

void HtmlViewer::LoadText(const QString& html, const QString& baseFile)
{
    ShowHtml(html, baseFile.isEmpty() ? QString() : ProgramPath(baseFile));
    // With currentFile_ empty, RememberPosition matches no file entry, and links resolve against
    // baseFile_.
    currentFile_.clear();
}

void HtmlViewer::LoadBuffer(const QByteArray& bytes, const QString& baseFile)
{
    LoadText(DecodePage(bytes), baseFile);
}

void HtmlViewer::ShowHtml(const QString& html, const QString& baseFile)
{
    baseFile_ = baseFile;
    // Every page, including text from LoadText, goes through WithStyleSheetTypes before Qt parses
    // it.
    setHtml(WithStyleSheetTypes(html));
}

QString HtmlViewer::Title() const
{
    return document()->metaInformation(QTextDocument::DocumentTitle);
}

void HtmlViewer::SetHistoryIndex(int index)
{
    if (!history_.Contains(index) || index == history_.Index())
        return;
    const HtmlHistory::Entry entry = history_.At(index);
    RememberPosition();
    ShowFile(entry.file, {});
    history_.SetIndex(index);
    // The saved position is restored only after the new document is in place, and it takes the
    // place of any anchor jump.
    SetVertPosition(entry.vertPosition);
    emit historyChanged();
}

void HtmlViewer::RememberPosition()
{
    if (history_.Contains(history_.Index()) && SameFile(history_.At(history_.Index()).file, currentFile_))
        history_.At(history_.Index()).vertPosition = VertPosition();
}

void HtmlViewer::FollowLink(const QString& link)
{
    if (link.startsWith(u'#')) {
        JumpToAnchor(link.mid(1));
        return;
    }
    const int hash = link.indexOf(u'#');
    const QString file = ResolveAgainstPage(hash < 0 ? link : link.left(hash));
    const QString anchor = hash < 0 ? QString() : link.mid(hash + 1);
    // A link to the page in view only scrolls and leaves history unchanged. Without an anchor it
    // does nothing at all.
    if (IsPageName(file) && !currentFile_.isEmpty() && SameFile(ProgramPath(file), currentFile_))
        JumpToAnchor(anchor);
    else if (IsPageName(file))
        LoadFile(anchor.isEmpty() ? file : file + u'#' + anchor);
    else if (IsPictureName(file))
        LoadFile(file);
}

void HtmlViewer::JumpToAnchor(const QString& anchor)
{
    if (!anchor.isEmpty())
        scrollToAnchor(anchor);
}

QString HtmlViewer::ResolveAgainstPage(const QString& name) const
{
    return ResolveRelative(name, FolderOf(currentFile_.isEmpty() ? baseFile_ : currentFile_));
}

QVariant HtmlViewer::loadResource(int type, const QUrl& name)
{
    const std::optional<QString> written = CourseName(name);
    // Any scheme other than file, as well as an empty name, loads nothing.
    if (!written || written->isEmpty())
        return {};
    // Resources resolve only against baseFile_, which ShowHtml sets for every page shown.
    const QString file = ProgramPath(ResolveRelative(*written, FolderOf(baseFile_)));
    if (!ResourceExists(file))
        return {};
    try {
        const QByteArray bytes = GetData(file);
        // Images come back as QImage, with JPEG going through DecodeJpeg in its lenient mode.
        // Style sheets are decoded like pages. Other resources are returned as raw bytes.
        if (type == QTextDocument::ImageResource)
            return DecodePicture(file, bytes);
        if (type == QTextDocument::StyleSheetResource)
            return DecodePage(bytes);
        return bytes;
    } catch (const AppError&) {
        return {};  // a damaged picture or archive member shows as a missing one
    }
}

int HtmlViewer::VertPosition() const
{
    return verticalScrollBar()->value();
}

void HtmlViewer::SetVertPosition(int position)
{
    verticalScrollBar()->setValue(position);
}

int HtmlViewer::HorzPosition() const
{
    return horizontalScrollBar()->value();
}

void HtmlViewer::SetHorzPosition(int position)
{
    horizontalScrollBar()->setValue(position);
}

void HtmlViewer::SetNoSelect(bool on)
{
    noSelect_ = on;
    setTextInteractionFlags(on ? Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard
                               : Qt::TextBrowserInteraction);
}

}  // namespace player
