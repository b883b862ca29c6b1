#pragma once

#include "TextDefinitions.h"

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

// The text a text field shows, laid out in its box with its embedded font or a device font (word
// wrap and alignment included; HTML text shows as its plain text).
std::vector<ColoredPath> editTextOutlines(const EditTextDefinition& field, const QString& text,
                                          CharacterLibrary& library);

} // namespace swf
