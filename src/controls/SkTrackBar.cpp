/*
 * Slider whose press and release handlers let the base class act first, then emit mouseDown or
 * mouseUp.
 */
#include "SkTrackBar.h"

namespace player {

TSkTrackBar::TSkTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 10);
    setPageStep(2);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
}

void TSkTrackBar::mousePressEvent(QMouseEvent* event)
{
    QSlider::mousePressEvent(event);
    emit mouseDown();
}

void TSkTrackBar::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    emit mouseUp();
}

}  // namespace player
