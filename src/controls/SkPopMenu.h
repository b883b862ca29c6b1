#pragma once

#include "SkItem.h"

#include <QMenu>

namespace player {

// A scene's pop-up menu. Its items are its first items (from its "caption" list), then the
// favourites it shows (newest first), then its last items; a history menu instead lists the
// history of an HTML view or a tree, rebuilt each time it opens.
class TSkPopMenu : public QMenu {
    Q_OBJECT
public:
    explicit TSkPopMenu(QWidget* owner = nullptr);

    // Appends an item; the caption is shortened to CaptionLength, an empty shortcut is none.
    TSkItem* AddItem(const QString& caption, const QString& action, const QString& shortcut);
    // Inserts an item before the one at `index`; a menu without items appends it.
    TSkItem* InsertItem(int index, const QString& caption, const QString& shortcut, const QString& action);
    // Removes the item at `index`, if there is one.
    void RemoveAt(int index);
    // Removes the first item whose action (or favourite action) equals the text without regard to
    // case; its former index, or -1.
    int RemoveByAction(const QString& text);
    int RemoveByFavoriteAction(const QString& text);
    void ClearItems();

    QList<TSkItem*> Items() const;
    int ItemCount() const { return int(Items().size()); }

    QString HistoryTarget;
    bool HistoryBack = false;
    bool HistoryForward = false;
    bool HistoryFull = false;
    QString GlobalAction;
    int FirstCount = 0;
    int LastCount = 0;
    int CaptionLength = 0;  // 0: no limit

    bool IsHistoryMenu() const { return HistoryBack || HistoryForward || HistoryFull; }

private:
    TSkItem* NewItem(const QString& caption, const QString& action, const QString& shortcut);
    int RemoveFirst(const QString& text, QString TSkItem::*field);
};

}  // namespace player
