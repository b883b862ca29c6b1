/*
 * Drives the topic tree. Each change of the current node reaches Record, which pushes its caption
 * and filled action onto the front of the history. GoHistory, SelectNext and SelectPrev select
 * nodes through StepTo, which then emits clicked. GoHistory turns recording_ off for its own step
 * so that it does not rewrite the history it walks.
 */
#include "SkTree.h"

#include "TextUtils.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace player {

TSkTree::TSkTree(QWidget* parent) : ItemFileTree(LinkForm::Trimmed, parent)
{
    SetBorder(false);
    // Double clicks are handled by mouseDoubleClickEvent instead.
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::itemClicked, this, &TSkTree::clicked);
    // Every change of the current node, whether from the mouse, the keys or code, reaches Record.
    connect(this, &QTreeWidget::currentItemChanged, this, &TSkTree::Record);
}

// Clearing the nodes while the tree is torn down must not reach the recorder.
TSkTree::~TSkTree()
{
    disconnect(this, &QTreeWidget::currentItemChanged, this, &TSkTree::Record);
}

void TSkTree::LoadItems(const QString& file)
{
    Fill(file);
    // Fill replaces the nodes, so a tree that is blocked open must expand the new ones again.
    if (openBlock_)
        expandAll();
}

QString TSkTree::SelectedLink() const
{
    return LinkOf(currentItem());
}

QString TSkTree::CurrentAction() const
{
    return FillTemplate(ActionText, SelectedLink(), false);
}

QTreeWidgetItem* TSkTree::FindNodeByLink(const QString& link) const
{
    return FindByLink(link);
}

QTreeWidgetItem* TSkTree::FindNodeByAction(const QString& action) const
{
    for (const LinkRecord& record : Linked()) {
        if (SameTextAZ(FillTemplate(ActionText, record.link, false), action))
            return record.item;
    }
    return nullptr;
}

void TSkTree::SelectNode(QTreeWidgetItem* node)
{
    setCurrentItem(node);
    if (node)
        scrollToItem(node);  // opens the branches above it
    else
        clearSelection();
}

void TSkTree::Record(QTreeWidgetItem* node)
{
    if (!recording_ || !node)
        return;
    // A new visit becomes the newest entry, so the position moves back to the front.
    historyPosition_ = 0;
    history_.push_front(Visit{node->text(0), CurrentAction()});
    // With 20 entries already present, the 21st push drops the oldest entry from the back.
    if (history_.size() > kHistoryLimit)
        history_.pop_back();
}

void TSkTree::GoHistory(int position)
{
    if (topLevelItemCount() == 0 || position < 0 || position >= HistoryCount())
        return;
    // Selecting the node would otherwise record it and reset the position; the rollback restores
    // recording_ when the method returns.
    const QScopedValueRollback<bool> paused(recording_, false);
    historyPosition_ = position;
    // Nodes are matched by their filled action, so a stored action that no longer matches any node
    // selects nothing, while the position still moves.
    if (QTreeWidgetItem* node = FindNodeByAction(HistoryEntry(position)))
        StepTo(node);
}

QString TSkTree::HistoryEntry(int position) const
{
    return position >= 0 && position < HistoryCount() ? history_[position].action : QString();
}

QString TSkTree::HistoryCaption(int position) const
{
    return position >= 0 && position < HistoryCount() ? history_[position].caption : QString();
}

void TSkTree::StepTo(QTreeWidgetItem* node)
{
    SelectNode(node);
    emit clicked();
}

void TSkTree::SelectNext()
{
    if (QTreeWidgetItem* next = BelowCurrent())
        StepTo(next);
}

void TSkTree::SelectPrev()
{
    if (QTreeWidgetItem* previous = AboveCurrent())
        StepTo(previous);
}

void TSkTree::ShowOrHide()
{
    ToggleShown();
}

void TSkTree::SetOpenBlock(bool on)
{
    openBlock_ = on;
    if (on)
        expandAll();
    SetButtonsShown(!on);
}

QStringList TSkTree::StateFields() const
{
    // At position 2 of 5 entries the second field is "2/5".
    return {SelectedLink(), QStringLiteral("%1/%2").arg(historyPosition_).arg(HistoryCount())};
}

// Moving through the tree with the keys runs the action of each node reached. A key held down
// repeats its press, not its release.
void TSkTree::keyReleaseEvent(QKeyEvent* event)
{
    QTreeWidget::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit clicked();
}

void TSkTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler is not called, so only the expansion toggle happens.
    event->accept();
    if (QTreeWidgetItem* node = currentItem())
        node->setExpanded(!node->isExpanded());
}

}  // namespace player
