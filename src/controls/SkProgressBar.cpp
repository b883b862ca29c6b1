/*
 * Sets up the scene's progress bar at its lowest value, without text.
 */
#include "SkProgressBar.h"

namespace player {

TSkProgressBar::TSkProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setValue(0);
    setTextVisible(false);
}

}  // namespace player
