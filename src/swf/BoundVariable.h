#pragma once

#include <QString>
#include <optional>

namespace swf {

class ClipObject;
class MovieClip;

// The text a field bound to a variable shows: the variable's value as text, read from the
// field's timeline (or the clip its path names) without running any script; nothing when the
// variable is not set.
std::optional<QString> boundVariableText(const MovieClip& field, const QString& variable);

// The object holding a field's variable and the variable's name there; no object when the
// path names no clip.
std::pair<ClipObject*, QString> boundVariableSlot(const MovieClip& field, const QString& variable);

} // namespace swf
