#pragma once

namespace swf {

class Avm;

// The MovieClipLoader class: loadClip into a clip or level, unloadClip, getProgress, and its
// listeners (the loader itself first) told onLoadStart, onLoadProgress, onLoadComplete and,
// once the movie's first frame has run, onLoadInit; onLoadError when the file is missing or is
// not a movie.
void installMovieClipLoader(Avm& avm);

} // namespace swf
