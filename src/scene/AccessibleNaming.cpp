/*
 * Names a control for screen readers by its object name, but only when its accessible name is
 * still empty.
 */
#include "AccessibleNaming.h"

#include <QAccessible>
#include <QWidget>

namespace player {

void AccessibleNaming::Complete(QWidget& control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
    if (accessible && accessible->text(QAccessible::Name).isEmpty())
        control.setAccessibleName(control.objectName());
}

}  // namespace player
