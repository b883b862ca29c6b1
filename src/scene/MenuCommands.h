#pragma once

#include "CommandCall.h"

namespace player {

// The catalogue's commands for favourites: removing one, and adding or removing the entry a tree
// stands on.
CommandTable MenuCommands();

}  // namespace player
