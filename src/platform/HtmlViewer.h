#pragma once

#include "HtmlHistory.h"

#include <QTextBrowser>
#include <functional>

class QPainter;

namespace player {

// The page display of the HTML views. Every page, picture and style sheet it shows is read
// through the course's resource loading, so pages may be loose files or archive members; it
// loads nothing from the network and runs no script. It keeps its own history of pages and hands
// every clicked link, as the page writes it, to OnLinkClicked before treating it itself.
class HtmlViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlViewer(QWidget* parent = nullptr);

    // Opens a page or a picture (shown as a page of its own) by its name relative to the program
    // folder, or by its full name; a "#" part jumps to that anchor. The page becomes the newest
    // history entry. Throws AppError "Не найден файл: <name>" when the file exists neither
    // loose nor in the archive; the page in view then stays.
    void LoadFile(const QString& name);
    // Shows HTML text, or the bytes of a page, as a page of no file; relative names in it are
    // resolved against the folder of `baseFile` (the program folder when empty). The history
    // stays as it is.
    void LoadText(const QString& html, const QString& baseFile = {});
    void LoadBuffer(const QByteArray& bytes, const QString& baseFile = {});

    // The full name of the page in view; empty for a page made from text.
    const QString& CurrentFile() const { return currentFile_; }
    QString Title() const;

    const HtmlHistory& History() const { return history_; }
    // Shows the history entry at that index; an index outside the history, or the one in view,
    // changes nothing.
    void SetHistoryIndex(int index);

    // What the viewer does with a link its handler left alone: "#name" jumps within the page, a
    // page opens (or, for the page in view, only jumps), a picture opens as a page of its own,
    // and anything else does nothing.
    void FollowLink(const QString& link);
    void JumpToAnchor(const QString& anchor);

    int VertPosition() const;
    void SetVertPosition(int position);
    int HorzPosition() const;
    void SetHorzPosition(int position);

    // On: text cannot be selected (links still work).
    void SetNoSelect(bool on);
    bool NoSelect() const { return noSelect_; }

    // Printing: the page is laid out this many times wider than the paper and shrunk onto it, so
    // a greater scale prints smaller.
    double PrintScale = 1.0;
    // Draws the header of each printed page: the page number from 1 and the header's width, in
    // the pixels the page is laid out in.
    std::function<void(QPainter& painter, int page, int width)> OnPrintHeader;

    // Receives every clicked link as written in the page; returns true when it has handled it.
    std::function<bool(const QString& link)> OnLinkClicked;

    Q_INVOKABLE QVariant loadResource(int type, const QUrl& name) override;

signals:
    // The history entry in view changed (a new page, or a step through the history).
    void historyChanged();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowFile(const QString& file, const QString& anchor);
    void ShowHtml(const QString& html, const QString& baseFile);
    void Activate(const QString& link);
    void RememberPosition();
    QString ResolveAgainstPage(const QString& name) const;

    QString currentFile_;
    QString baseFile_;
    HtmlHistory history_;
    QString releasedAnchor_;
    bool noSelect_ = false;
};

}  // namespace player
