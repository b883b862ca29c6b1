#pragma once

namespace swf {

class Avm;

// The SharedObject class: getLocal gives one object per name and path for the run, its data read
// back from the file a previous run wrote; flush writes it (atomically), clear removes it, getSize
// tells its size. Files live below the folder the host gives (Avm::sharedObjectFolder), in
// "localhost/<movie or local path>/<name>.sol"; without a folder nothing is stored.
void installSharedObject(Avm& avm);

// Writes every shared object of the run, as the Flash Player does when a movie is closed.
void flushSharedObjects(Avm& avm);

} // namespace swf
