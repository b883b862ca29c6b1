#pragma once

#include "KeyRows.h"

namespace player {

// The key tables of the simple control types.
const KeyTables& SimpleControlKeyTables();

}  // namespace player
