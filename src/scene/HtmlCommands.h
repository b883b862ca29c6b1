#pragma once

#include "CommandCall.h"

namespace player {

// The catalogue's commands that drive the scene's HTML views.
CommandTable HtmlCommands();

}  // namespace player
