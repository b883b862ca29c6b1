#pragma once

namespace swf {

class Avm;

// flash.net.FileReferenceList of a player without file dialogs: browse() answers true for valid
// filters and the dialog is then cancelled (onCancel); fileList stays undefined.
void installFileReferenceList(Avm& avm);

} // namespace swf
