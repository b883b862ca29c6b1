#pragma once

#include "CommandCall.h"

namespace player {

// The catalogue's commands that drive the scene's trees and extended trees.
CommandTable TreeCommands();

}  // namespace player
