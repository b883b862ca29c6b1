#pragma once

#include "ActionBearing.h"
#include "DumpedState.h"
#include "ItemFileTree.h"

namespace player {

// The extended tree of a scene: items from an item file (links kept as written) that may show
// check boxes. Its action template receives the link of the focused item. Only one top-level
// branch is open at a time, and an item expands when it becomes the focused one. The user's
// choices raise clicked() (a mouse click on an item, or keys that move the focus); focus set by
// code raises nothing. keyDown() reports every key pressed; the space bar is left to the scene,
// which turns the focused item's check mark over with it.
class TSkTreeEx : public ItemFileTree, public ActionBearing, public DumpedState {
    Q_OBJECT
public:
    explicit TSkTreeEx(QWidget* parent = nullptr);

    // Replaces the items by those of the item file; items with a link get an unchecked check box
    // when check boxes are on. Throws AppError when the file does not exist, leaving the tree
    // empty.
    void LoadItems(const QString& file);

    // The link of the focused item; empty when none is focused and selected.
    QString FocusedLink() const;
    QTreeWidgetItem* FindItemByLink(const QString& link) const;
    // Focuses and selects the item, opening its branch and scrolling it into view; nullptr
    // leaves no item focused.
    void FocusItem(QTreeWidgetItem* item);

    // Whether the items with a link loaded from now on show check boxes.
    bool ShowCheckboxes() const { return showCheckboxes_; }
    void SetShowCheckboxes(bool on) { showCheckboxes_ = on; }
    static bool ShowsCheckBox(const QTreeWidgetItem* item);
    // Every item that shows a check box becomes checked, or unchecked.
    void CheckAll();
    void UncheckAll();
    int CheckedCount() const;
    // Sets, or turns over, the check mark of the focused item if it shows a check box.
    void SetFocusedCheck(bool checked);
    void ToggleFocusedCheck();

    // Moves the focus to the next or previous item on view, without opening it.
    void FocusNext();
    void FocusPrev();

    // The focused item's link, and the number of checked items.
    QStringList StateFields() const override;

signals:
    void clicked();
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Turns the focused item's check mark over.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void SetEveryCheck(Qt::CheckState state);
    void OpenBranch(QTreeWidgetItem* item);
    void MoveFocus(QTreeWidgetItem* item);

    bool showCheckboxes_ = false;
    bool autoExpand_ = true;
    bool openingBranch_ = false;
};

}  // namespace player
