#pragma once

namespace swf {

class Avm;

// TextSnapshot and MovieClip.getTextSnapshot: the characters of a clip's static texts (DefineText)
// in depth order, with their selection: getCount, getText, findText, getSelected,
// getSelectedText, setSelected, hitTestTextNearPos, getTextRunInfo, setSelectColor.
void installTextSnapshot(Avm& avm);

} // namespace swf
