#pragma once

#include "ActionBearing.h"
#include "DumpedState.h"
#include "ItemFileTree.h"
#include "ShownToggle.h"

#include <deque>

namespace player {

// The topic tree of a scene. Its action template receives the link of the node chosen, and it
// keeps a history of the last 20 nodes selected (newest first) for back and forward steps: every
// change of the selected node is recorded, except while the tree steps through its own history.
// clicked() asks the scene to run the selected node's action: raised by a mouse click on a node,
// the release of a key, and the steps of SelectNext, SelectPrev and GoHistory.
class TSkTree : public ItemFileTree, public ActionBearing, public ShownToggle<TSkTree>, public DumpedState {
    Q_OBJECT
public:
    static constexpr int kHistoryLimit = 20;

    explicit TSkTree(QWidget* parent = nullptr);
    ~TSkTree() override;

    // Replaces the nodes by those of the item file (links trimmed); expands them all when the
    // tree is blocked open. Throws AppError when the file does not exist, leaving the tree empty.
    void LoadItems(const QString& file);

    // The link of the selected node; empty without one.
    QString SelectedLink() const;
    // The action template filled with SelectedLink, nothing appended.
    QString CurrentAction() const;
    QTreeWidgetItem* FindNodeByLink(const QString& link) const;
    // The first node with a link whose filled template equals `action` ignoring the case of A to Z.
    QTreeWidgetItem* FindNodeByAction(const QString& action) const;
    // Selects the node and scrolls it into view; nullptr selects nothing.
    void SelectNode(QTreeWidgetItem* node);

    // Selects the node of history entry `position` (0 = newest) without recording it, and asks
    // for its action. Nothing happens without nodes or for a position outside the history.
    void GoHistory(int position);
    int HistoryPosition() const { return historyPosition_; }
    int HistoryCount() const { return int(history_.size()); }
    // The action or the caption of history entry `position`; empty outside the history.
    QString HistoryEntry(int position) const;
    QString HistoryCaption(int position) const;

    // Moves the selection to the next or previous node on view and asks for its action.
    void SelectNext();
    void SelectPrev();
    // Hides the tree, or shows it again where it stood.
    void ShowOrHide();
    // Blocked open, every node is expanded and the expand buttons are hidden; unblocking shows
    // the buttons again and collapses nothing.
    bool OpenBlock() const { return openBlock_; }
    void SetOpenBlock(bool on);

    // The selected node's link, and "position/count" of the history.
    QStringList StateFields() const override;

signals:
    void clicked();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    // Expands a collapsed selected node and collapses an expanded one; nothing else.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Visit {
        QString caption;
        QString action;
    };

    void Record(QTreeWidgetItem* node);
    void StepTo(QTreeWidgetItem* node);

    std::deque<Visit> history_;  // newest first
    int historyPosition_ = 0;
    bool recording_ = true;
    bool openBlock_ = false;
};

}  // namespace player
