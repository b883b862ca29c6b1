#pragma once

#include "ValueParsers.h"

#include <QColor>

namespace player {

// The colour to paint with; system colours follow the application palette. clNone and clDefault
// give an invalid QColor.
QColor ColorToQColor(TColor color);

}  // namespace player
