/*
 * An event filter owned by the control, so it lives as long as the control, turns Enter, keypad
 * Enter and Space presses into the given callback and consumes them.
 */
#include "KeyboardClick.h"

#include <QKeyEvent>
#include <QWidget>

namespace player {

namespace {

bool IsClickKey(const QKeyEvent& key)
{
    // Any modifier except the keypad flag leaves the key alone, so Shift+Space or Ctrl+Enter
    // passes through to the control.
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space;
}

}  // namespace

KeyboardClick::KeyboardClick(QWidget* control, std::function<void()> click) : QObject(control), click_(std::move(click))
{
    control->installEventFilter(this);
}

void KeyboardClick::Enable(QWidget* control, std::function<void()> click)
{
    if (!(control->focusPolicy() & Qt::TabFocus))
        control->setFocusPolicy(Qt::TabFocus);
    new KeyboardClick(control, std::move(click));
}

bool KeyboardClick::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !IsClickKey(*static_cast<QKeyEvent*>(event)))
        return false;
    // Auto-repeated presses are still consumed but do not click, so holding the key down clicks
    // once.
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
        click_();
    return true;
}

}  // namespace player
