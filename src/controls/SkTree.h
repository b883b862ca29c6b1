#pragma once
// TEMPORARY STUB (untracked) until the trees branch is merged.
#include "ActionBearing.h"
#include <QTreeWidget>
namespace player {
class TSkTree : public QTreeWidget, public ActionBearing {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;
    QString SelectedLink() const { return {}; }
    QTreeWidgetItem* FindNodeByLink(const QString&) const { return nullptr; }
    void SelectNode(QTreeWidgetItem*) {}
};
}
