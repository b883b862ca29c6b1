/*
 * Builds and edits the pop-up menu's items. Every index, count and lookup covers only the menu's
 * TSkItem actions, in menu order as Items() lists them, so any other action in the menu is
 * skipped. NewItem makes an item owned by the menu, and AddItem or InsertItem then place it.
 * Removal takes an item out of the menu first and deletes it later.
 */
#include "SkPopMenu.h"

#include "TextUtils.h"

namespace player {

TSkPopMenu::TSkPopMenu(QWidget* owner) : QMenu(owner)
{
}

// The list is rebuilt on each call from actions(); with actions [A, a plain QAction, B], A is
// index 0 and B index 1.
QList<TSkItem*> TSkPopMenu::Items() const
{
    QList<TSkItem*> items;
    for (QAction* action : actions()) {
        if (auto* item = qobject_cast<TSkItem*>(action))
            items.append(item);
    }
    return items;
}

TSkItem* TSkPopMenu::NewItem(const QString& caption, const QString& action, const QString& shortcut)
{
    // The menu is the item's QObject parent, so the item goes with the menu even if it is never
    // added.
    auto* item = new TSkItem(this);
    item->ActionText = action;
    item->setText(ShortenCaption(caption, CaptionLength));
    if (!shortcut.isEmpty())
        item->setShortcut(QKeySequence::fromString(shortcut, QKeySequence::PortableText));
    // The window's hot keys carry the shortcut; the menu only shows it.
    item->setShortcutContext(Qt::WidgetShortcut);
    return item;
}

TSkItem* TSkPopMenu::AddItem(const QString& caption, const QString& action, const QString& shortcut)
{
    TSkItem* item = NewItem(caption, action, shortcut);
    addAction(item);
    return item;
}

TSkItem* TSkPopMenu::InsertItem(int index, const QString& caption, const QString& shortcut, const QString& action)
{
    // This method takes the shortcut before the action, unlike AddItem; the arguments are put back
    // in NewItem's order here.
    TSkItem* item = NewItem(caption, action, shortcut);
    const QList<TSkItem*> items = Items();
    // Any index outside the items appends: with 3 items, index 3 or -1 adds a fourth at the end.
    if (index >= 0 && index < items.size())
        insertAction(items[index], item);
    else
        addAction(item);
    return item;
}

void TSkPopMenu::RemoveAt(int index)
{
    const QList<TSkItem*> items = Items();
    if (index < 0 || index >= items.size())
        return;
    removeAction(items[index]);
    items[index]->deleteLater();  // it may be the item whose choice is running now
}

// Compares the TSkItem string member chosen by `field`; the first match is removed and its index
// among the items returned.
int TSkPopMenu::RemoveFirst(const QString& text, QString TSkItem::*field)
{
    const QList<TSkItem*> items = Items();
    for (int i = 0; i < items.size(); ++i) {
        if ((items[i]->*field).compare(text, Qt::CaseInsensitive) == 0) {
            // RemoveAt rebuilds the same list, since nothing changed in between, so i still names
            // this item.
            RemoveAt(i);
            return i;
        }
    }
    return -1;
}

int TSkPopMenu::RemoveByAction(const QString& text)
{
    return RemoveFirst(text, &TSkItem::ActionText);
}

int TSkPopMenu::RemoveByFavoriteAction(const QString& text)
{
    return RemoveFirst(text, &TSkItem::FavoriteAction);
}

void TSkPopMenu::ClearItems()
{
    // Only TSkItem actions are removed; any other action stays in the menu.
    for (TSkItem* item : Items()) {
        removeAction(item);
        item->deleteLater();
    }
}

}  // namespace player
