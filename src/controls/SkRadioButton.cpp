/*
 * Constructs the scene's radio button; nothing is added to the base.
 */
#include "SkRadioButton.h"

namespace player {

TSkRadioButton::TSkRadioButton(QWidget* parent) : QRadioButton(parent)
{
}

}  // namespace player
