#pragma once

#include "MovieWriter.h"
#include "swf/MovieDefinition.h"

#include <memory>

// A movie of one empty frame, for tests that drive the script runtime directly.
inline std::shared_ptr<const swf::MovieDefinition> emptyMovie(int version = 8)
{
    swfwriter::MovieWriter writer(100, 100, 12, version);
    writer.frame();
    return swf::MovieDefinition::fromBytes(writer.bytes());
}
