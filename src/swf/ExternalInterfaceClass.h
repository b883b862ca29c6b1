#pragma once

namespace swf {

class Avm;

// flash.external.ExternalInterface of a player without a browser container: `available` is
// false, calls answer as unanswered, and the static helpers that turn values into the
// container's XML (and back) and quote text work as documented.
void installExternalInterface(Avm& avm);

} // namespace swf
