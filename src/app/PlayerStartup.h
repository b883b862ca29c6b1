#pragma once

#include "PlayerOptions.h"

namespace player {

// The program's start-up with the options of its command line; returns the process exit status.
int RunPlayer(const PlayerOptions& options);

}  // namespace player
