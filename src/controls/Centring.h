#pragma once

#include "ControlGeometry.h"

#include <QWidget>

namespace player {

// Centres the control in its parent's outer size in the directions asked for.
inline void CentreInParent(QWidget* control, bool horizontally, bool vertically)
{
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return;
    QRect bounds = control->geometry();
    if (horizontally)
        bounds.moveLeft((parent->width() - control->width()) / 2);
    if (vertically)
        bounds.moveTop((parent->height() - control->height()) / 2);
    if (bounds != control->geometry())
        ControlGeometry::Of(control)->SetBounds(bounds);
}

}  // namespace player
