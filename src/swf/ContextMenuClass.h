#pragma once

namespace swf {

class Avm;

// ContextMenu: the menu a clip, button or text field shows on a right click, as script objects:
// builtInItems (the player's own entries, all shown at first), customItems and onSelect, with
// copy() and hideBuiltInItems(). The player shows no menu of its own, so nothing calls onSelect.
void installContextMenu(Avm& avm);

} // namespace swf
