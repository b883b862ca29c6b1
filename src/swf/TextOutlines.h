#pragma once

#include "TextDefinitions.h"
#include "TextLayout.h"

#include <QColor>
#include <QPainterPath>
#include <vector>

namespace swf {

class CharacterLibrary;

// An area of one colour, in the character's twips.
struct ColoredPath {
    QPainterPath path;
    QColor color;
};

// The glyphs of a static text, one path a run.
std::vector<ColoredPath> staticTextOutlines(const StaticText& text, CharacterLibrary& library);


// The glyphs of laid-out text, one path a colour, with the text origin at the point.
std::vector<ColoredPath> layoutOutlines(const TextLayout& layout, QPointF origin);

} // namespace swf
