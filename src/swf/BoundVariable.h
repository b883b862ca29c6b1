#pragma once

#include <QString>
#include <optional>

namespace swf {

class MovieClip;

// The text a field bound to a variable shows: the variable's value as text, read from the
// field's timeline (or the clip its path names) without running any script; nothing when the
// variable is not set.
std::optional<QString> boundVariableText(const MovieClip& field, const QString& variable);

} // namespace swf
