#pragma once

#include "FilterList.h"
#include "Value.h"

#include <optional>
#include <vector>

namespace swf {

class Avm;

// flash.filters: BitmapFilter and the nine filter classes of the Flash Player 8 with every
// property (clamped and rounded as the player stores them) and clone, and MovieClip.filters,
// which hands out copies of a clip's filters and takes the ones the renderer draws.
void installFilterClasses(Avm& avm);

// Script objects for a clip's filters, and the filters of an array of such objects.
Value filterArray(Avm& avm, const std::vector<Filter>& filters);
std::vector<Filter> filtersOf(Avm& avm, const Value& array);
// The filter a filter object stands for, if it is one.
std::optional<Filter> filterOf(const Value& object);

} // namespace swf
