#pragma once

namespace swf {

class Avm;
class ClipObject;
class MovieClip;

// The TextField class (every property of a text field, the format and text methods) and the
// TextFormat class.
void installTextField(Avm& avm);

// The script object of a text field clip; null for any other clip.
ClipObject* makeTextFieldObject(Avm& avm, MovieClip* clip);

} // namespace swf
