#pragma once

namespace swf {

class Avm;

// ContextMenuItem: a custom entry of a ContextMenu, as plain script properties (caption, onSelect,
// separatorBefore, enabled, visible) and copy().
void installContextMenuItem(Avm& avm);

} // namespace swf
