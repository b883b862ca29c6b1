#pragma once
// TEMPORARY STUB (untracked) until the trees branch is merged.
#include "ActionBearing.h"
#include <QTreeWidget>
namespace player {
class TSkTreeEx : public QTreeWidget, public ActionBearing {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;
    QString FocusedLink() const { return {}; }
    QTreeWidgetItem* FindItemByLink(const QString&) const { return nullptr; }
    void FocusItem(QTreeWidgetItem*) {}
    int CheckedCount() const { return 0; }
};
}
