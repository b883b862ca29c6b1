/*
 * Only builds the push button; its behaviour comes from its bases.
 */
#include "SkButton.h"

namespace player {

TSkButton::TSkButton(QWidget* parent) : QPushButton(parent)
{
}

}  // namespace player
