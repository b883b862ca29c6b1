#pragma once

#include "Value.h"

#include <vector>

namespace swf {

// Argument lists of finished calls, emptied but keeping their room, for the next calls to fill:
// once warm, calls allocate no list. Each thread keeps its own few short ones.
class ArgumentLists {
public:
    // An empty list, with room when a finished call left one.
    static std::vector<Value> take();
    // Keeps a list whose call is over; its values are dropped.
    static void give(std::vector<Value>&& list);
};

} // namespace swf
