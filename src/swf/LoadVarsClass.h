#pragma once

#include "Value.h"

#include <QString>

namespace swf {

class Avm;

// The LoadVars class: load (through the host's resource requests), sendAndLoad of a local file,
// decode, toString, the byte counts and the default onData that decodes and calls onLoad.
void installLoadVars(Avm& avm);

// Starts loading a text file for a LoadVars or XML object: sets loaded and the byte counts, and
// on a later tick calls the object's onData with the text, or with undefined when it failed.
// False (and nothing starts) without a URL.
bool startTextLoad(Avm& avm, const Value& self, const Value& url);

} // namespace swf
