#pragma once

#include "CharFormat.h"
#include "Value.h"

#include <optional>

namespace swf {

class Avm;
class FunctionObject;

// TextField.StyleSheet: styles by selector kept as given (_css) and as the TextFormats transform
// makes of them (_styles); setStyle, getStyle, getStyleNames, clear, transform, parseCSS (and
// parse), load through the host's resource requests.
void installStyleSheet(Avm& avm, FunctionObject* textField);

// The format a style sheet gives a selector ("p", ".name"), if any.
std::optional<CharFormat> styleSheetFormat(Avm& avm, const Value& styleSheet, const QString& selector);

} // namespace swf
