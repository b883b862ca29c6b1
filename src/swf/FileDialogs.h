#pragma once

#include "Value.h"

#include <vector>

namespace swf {

class Avm;

// What FileReference and FileReferenceList share: the file type filters browse() accepts, and
// the file dialogs, which this player never shows: each is answered as a user who cancels it.
namespace FileDialogs {

// Whether browse() accepts the argument: none at all, or a non-empty array of objects that hold
// their own non-empty description and extension. Reading them runs getters and toString, whose
// exceptions reach the script, except a getter's, which makes the list invalid.
bool validFilters(Avm& avm, const std::vector<Value>& args);

// The constructor of both classes: the new object broadcasts to its listeners.
Value construct(Avm& avm, const Value& self, const std::vector<Value>& args);

// browse(filters): true for valid filters, and the dialog is then cancelled.
Value browse(Avm& avm, const Value& self, const std::vector<Value>& args);

// Broadcasts onCancel(owner) to the owner's listeners after the frame's scripts.
void cancelLater(Avm& avm, const Value& owner);

} // namespace FileDialogs

} // namespace swf
