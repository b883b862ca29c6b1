/*
 * Raises keyDown after the line edit's own handling, so listeners see the text the key produced.
 */
#include "SkEditBox.h"

#include <QKeyEvent>

namespace player {

TSkEditBox::TSkEditBox(QWidget* parent) : QLineEdit(parent)
{
}

void TSkEditBox::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    emit keyDown(event->key(), event->modifiers());
}

}  // namespace player
