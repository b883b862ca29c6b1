/*
 * Gives each control at most one DragHook, owned by the control. The hook turns every mouse press
 * on the control into a DragMouseDown call on its window.
 */
#include "DragHook.h"

#include "SkForm.h"

#include <QMouseEvent>

namespace player {

void DragHook::Bind(QWidget* control, TSkForm* window)
{
    // Only direct children are checked, so binding the same control twice adds no second filter.
    if (!control->findChild<DragHook*>(QString(), Qt::FindDirectChildrenOnly))
        new DragHook(control, window);
}

DragHook::DragHook(QWidget* control, TSkForm* window) : QObject(control), window_(window)
{
    control->installEventFilter(this);
}

bool DragHook::eventFilter(QObject*, QEvent* event)
{
    // window_ becomes null once the window is destroyed; presses then pass through to the control.
    if (event->type() != QEvent::MouseButtonPress || !window_)
        return false;
    window_->DragMouseDown(static_cast<QMouseEvent*>(event)->button());
    // Presses of every button are consumed here, not only the left one.
    return true;
}

}  // namespace player
