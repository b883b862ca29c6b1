#include "TreeCommands.h"

namespace player {

CommandTable TreeCommands()
{
    return {};
}

}  // namespace player
