#pragma once

#include "ActionRequest.h"
#include "DumpedState.h"
#include "HtmlEx.h"

#include <QPoint>
#include <QPointer>
#include <functional>

namespace player {

class TSkLabel;
class TSkTree;
class TSkTreeEx;

// The HTML view of a scene. A clicked link may be an action for the scene ("$…"), a picture to
// show enlarged, another page (the linked tree follows it) or a document for the desktop. The
// view keeps a linked tree on the entry of the page it shows and its title in a linked label.
class TSkHtml : public THtmlEx, public DumpedState {
    Q_OBJECT
public:
    explicit TSkHtml(QWidget* parent = nullptr);
    ~TSkHtml() override;

    // Put with "*" in front of the actions made from links (the scene's "action" key).
    QString ActionPrefix;
    // On: a picture link opens the enlarged-picture window; off: it becomes an action.
    bool ZoomPictures = true;
    // Receives the actions made from links; the scene binds it to its dispatcher.
    std::function<void(const ActionRequest&)> OnAction;

    // The enlarged-picture window, given the page in view and the picture's link. Set once at
    // start-up by the module that provides the window; until then a picture link only shows the
    // picture as a page.
    static std::function<void(const QString& page, const QString& picture)>& PictureWindow();

    // What a click on a link does: "$" makes an action; a picture (".jpg", ".gif", ".bmp", ".png",
    // any case) opens enlarged; ".htm" and ".html" load a page; anything else goes to the desktop.
    enum class LinkKind { Action, Picture, Page, Other };
    static LinkKind KindOfLink(const QString& link);

    // On: dragging with the mouse scrolls the page and text cannot be selected.
    void SetDragScroll(bool on);
    bool DragScroll() const { return dragScroll_; }

    void SetLinkedTree(TSkTree* tree);
    void SetLinkedTreeEx(TSkTreeEx* tree);
    void SetTitleLabel(TSkLabel* label);

    // Brings the linked extended tree (else the linked tree) to the entry of that page.
    void SyncTree(const QString& file);
    // Shows one picture, named relative to the folder of `baseFile`, as a page; returns its
    // resolved name.
    QString ShowPicture(const QString& baseFile, const QString& picture);

    // What the view does with a clicked link before the viewer's own treatment; true when the
    // viewer is to do nothing more.
    bool HandleLink(const QString& link);

    // The page in view relative to the program folder, its title and "INDEX/COUNT" of the history.
    QStringList StateFields() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SendAction(const QString& link);
    void OpenWithDesktop(const QString& link);
    void ShowTitle();
    void DragTo(const QPoint& mouse);

    QPointer<TSkTree> tree_;
    QPointer<TSkTreeEx> treeEx_;
    QPointer<TSkLabel> titleLabel_;
    bool dragScroll_ = false;
    bool dragging_ = false;
    QPoint dragStart_;
};

}  // namespace player
