#pragma once

#include "KeyRows.h"

namespace player {

// The key tables of the object types that show content (pages, trees, movies, media, animations).
const KeyTables& ContentControlKeyTables();

}  // namespace player
