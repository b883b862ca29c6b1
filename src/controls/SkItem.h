#pragma once

#include <QAction>

namespace player {

// An item of a scene's pop-up menu: the action string it runs when chosen and, for an item made
// from a favourite, the favourite's action as stored.
class TSkItem : public QAction {
    Q_OBJECT
public:
    explicit TSkItem(QObject* parent = nullptr) : QAction(parent) {}

    QString ActionText;
    QString FavoriteAction;
};

}  // namespace player
