/*
 * Draws a dashed outline and the object's name and type in a placeholder frame.
 */
#include "PlaceholderControl.h"

#include <QPainter>

namespace player {

PlaceholderControl::PlaceholderControl(const QString& type, QWidget* parent) : QFrame(parent), type_(type)
{
    resize(100, 40);
}

void PlaceholderControl::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
    // The rectangle is shrunk by one so the right and bottom lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop, objectName() + " : " + type_);
}

}  // namespace player
