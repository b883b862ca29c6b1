#include "HtmlCommands.h"

namespace player {

CommandTable HtmlCommands()
{
    return {};
}

}  // namespace player
