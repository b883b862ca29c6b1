#pragma once

#include "Codes.h"
#include "Geometry.h"

#include <QByteArray>
#include <vector>

namespace swf {

// The characters a button shows in its up state (DefineButton, DefineButton2), in depth order.
struct ButtonDefinition {
    struct Part {
        int characterId = 0;
        int depth = 0;
        Matrix matrix;
        ColorTransform colorTransform;
    };
    std::vector<Part> upState;

    static ButtonDefinition parse(TagCode code, const QByteArray& body);
};

} // namespace swf
