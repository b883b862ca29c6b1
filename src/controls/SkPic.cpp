/*
 * Constructs the skin picture frame; all it shows comes from style sheet rules.
 */
#include "SkPic.h"

namespace player {

TSkPic::TSkPic(QWidget* parent) : QFrame(parent)
{
}

}  // namespace player
