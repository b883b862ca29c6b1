#pragma once

#include "Value.h"

#include <QString>

namespace swf {

class Avm;
class Object;

// The LoadVars class: load (through the host's resource requests), sendAndLoad of a local file,
// decode, toString, the byte counts and the default onData that decodes and calls onLoad.
void installLoadVars(Avm& avm);

// The loading methods LoadVars and XML share: load, sendAndLoad (of a local file; nothing is
// sent), send (refused), addRequestHeader, getBytesLoaded and getBytesTotal. A load sets loaded
// and the byte counts, and on a later tick calls the object's onData with the text, or with
// undefined when it failed; the default onData hands the text to the named parse method and
// calls onLoad, with what the parse method returns when it tells whether the text was good.
enum class ParseResult { Ignored, TellsSuccess };
void addTextLoadingMethods(Avm& avm, Object* prototype, const char* parse, ParseResult result = ParseResult::Ignored);

// An object's enumerable properties as a form ("name=value&…"), in the order for..in visits
// them, newest first.
QString formVariables(Avm& avm, const Value& object);

} // namespace swf
