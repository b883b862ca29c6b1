#pragma once

namespace swf {

class Avm;

// flash.net.FileReference of a player without file dialogs: browse() and download() answer true
// for valid arguments and their dialog is then cancelled (onCancel), so no file is ever chosen:
// the file's properties stay undefined and upload() answers false.
void installFileReference(Avm& avm);

} // namespace swf
