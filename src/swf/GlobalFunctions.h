#pragma once

#include <QString>

namespace swf {

class Avm;

// The global functions and constants: NaN, Infinity, isNaN, isFinite, parseFloat, parseInt,
// escape, unescape and the timers of setInterval and setTimeout.
void installGlobalFunctions(Avm& avm);

// parseFloat's reading of a text: the longest number at its start, NaN when there is none.
double parseFloatPrefix(const QString& text);

} // namespace swf
