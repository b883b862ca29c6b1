/*
 * Drives the extended tree, which has a border and no expand buttons. Expanding a top-level branch
 * closes all the others through OpenBranch, with openingBranch_ guarding against re-entry. A
 * change of the current node expands that node while autoExpand_ holds, and MoveFocus clears it
 * for its step. When showCheckboxes_ is set, LoadItems gives each linked item an unchecked box;
 * every check operation skips items without one.
 */
#include "SkTreeEx.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <algorithm>

namespace player {

TSkTreeEx::TSkTreeEx(QWidget* parent) : ItemFileTree(LinkForm::AsWritten, parent)
{
    SetBorder(true);
    SetButtonsShown(false);
    // Double clicks toggle the focused check instead, in mouseDoubleClickEvent.
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::itemClicked, this, &TSkTreeEx::clicked);
    connect(this, &QTreeWidget::itemExpanded, this, &TSkTreeEx::OpenBranch);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // MoveFocus clears autoExpand_ for its step, so FocusNext and FocusPrev do not open the
        // node they reach.
        if (autoExpand_ && current)
            current->setExpanded(true);
    });
}

void TSkTreeEx::LoadItems(const QString& file)
{
    Fill(file);
    if (!showCheckboxes_)
        return;
    // Setting a check state makes the box appear; items without a link get none here.
    for (const LinkRecord& record : Linked())
        record.item->setCheckState(0, Qt::Unchecked);
}

QString TSkTreeEx::FocusedLink() const
{
    const QTreeWidgetItem* item = currentItem();
    // A current item that is not selected gives an empty link.
    return item && item->isSelected() ? LinkOf(item) : QString();
}

QTreeWidgetItem* TSkTreeEx::FindItemByLink(const QString& link) const
{
    return FindByLink(link);
}

// Branches open from the top down, so that opening the top-level one closes only the others.
void TSkTreeEx::FocusItem(QTreeWidgetItem* item)
{
    if (!item) {
        setCurrentItem(nullptr);
        clearSelection();
        return;
    }
    QList<QTreeWidgetItem*> ancestors;
    // Prepending puts the top-level ancestor first: for a node under B under A, the list is A, B.
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        ancestors.prepend(parent);
    // Expanding A triggers OpenBranch, which collapses everything; B opens after that and stays
    // open, whereas in the reverse order A's collapse would close B again.
    for (QTreeWidgetItem* ancestor : ancestors)
        ancestor->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item);
}

bool TSkTreeEx::ShowsCheckBox(const QTreeWidgetItem* item)
{
    // An item has a box exactly when its check-state data is set, even if it is unchecked.
    return item->data(0, Qt::CheckStateRole).isValid();
}

void TSkTreeEx::SetEveryCheck(Qt::CheckState state)
{
    for (const LinkRecord& record : Linked()) {
        if (ShowsCheckBox(record.item))
            record.item->setCheckState(0, state);
    }
}

void TSkTreeEx::CheckAll()
{
    SetEveryCheck(Qt::Checked);
}

void TSkTreeEx::UncheckAll()
{
    SetEveryCheck(Qt::Unchecked);
}

int TSkTreeEx::CheckedCount() const
{
    return int(std::count_if(Linked().begin(), Linked().end(), [](const LinkRecord& record) {
        return ShowsCheckBox(record.item) && record.item->checkState(0) == Qt::Checked;
    }));
}

void TSkTreeEx::SetFocusedCheck(bool checked)
{
    if (QTreeWidgetItem* item = currentItem(); item && ShowsCheckBox(item))
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TSkTreeEx::ToggleFocusedCheck()
{
    // Unchecked and partially checked both become checked; checked becomes unchecked.
    if (const QTreeWidgetItem* item = currentItem())
        SetFocusedCheck(item->checkState(0) != Qt::Checked);
}

void TSkTreeEx::MoveFocus(QTreeWidgetItem* item)
{
    // The rollback restores autoExpand_ when the method returns.
    const QScopedValueRollback<bool> still(autoExpand_, false);
    FocusItem(item);
}

void TSkTreeEx::FocusNext()
{
    if (QTreeWidgetItem* next = BelowCurrent())
        MoveFocus(next);
}

void TSkTreeEx::FocusPrev()
{
    if (QTreeWidgetItem* previous = AboveCurrent())
        MoveFocus(previous);
}

// Opening a top-level branch first closes every branch of the tree, its own included.
void TSkTreeEx::OpenBranch(QTreeWidgetItem* item)
{
    if (openingBranch_ || item->parent())
        return;
    // Re-expanding the item below emits itemExpanded again; the flag makes that nested call return
    // at once.
    const QScopedValueRollback<bool> opening(openingBranch_, true);
    collapseAll();
    item->setExpanded(true);
}

QStringList TSkTreeEx::StateFields() const
{
    return {FocusedLink(), QString::number(CheckedCount())};
}

void TSkTreeEx::keyPressEvent(QKeyEvent* event)
{
    // Space stops here, so the base view never sees it; keyDown still reports it.
    if (event->key() == Qt::Key_Space) {
        event->accept();
    } else {
        const QTreeWidgetItem* before = currentItem();
        QTreeWidget::keyPressEvent(event);
        // clicked fires only when the key moved the current item to another node.
        if (currentItem() && currentItem() != before)
            emit clicked();
    }
    emit keyDown(event->key(), event->modifiers());
}

void TSkTreeEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler runs first; expanding on double click was turned off in the constructor.
    QTreeWidget::mouseDoubleClickEvent(event);
    ToggleFocusedCheck();
}

}  // namespace player
