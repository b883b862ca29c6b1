#pragma once

#include "PageNavigation.h"

#include <QString>
#include <functional>
#include <optional>

namespace swf {

class Avm;
class MovieClip;
class Object;

// Loading into clips and levels, as the GetURL actions and the MovieClip methods ask for it.
// Everything happens on a later tick, through the runtime's resource requests.

// Told when the file has arrived: the clip (or new level) that now shows the movie (its first
// frame's scripts queued) with the file's size, or null when the file was missing, not a movie,
// or the target went away meanwhile.
// The listener object behind it is kept alive until then.
struct MovieArrived {
    std::function<void(MovieClip* clip, qsizetype bytes)> call;
    Object* listener = nullptr;
};

void loadMovieInto(Avm& avm, MovieClip& target, const QString& url, MovieArrived arrived = {});
void loadMovieIntoLevel(Avm& avm, int level, const QString& url, MovieArrived arrived = {});
// The clip a target path names: "_level1.a", "_root.b", "a.b" or "a/b" from the clip a script
// runs on (the main timeline when none).
MovieClip* clipAtPath(Avm& avm, const QString& path);
void unloadMovieFrom(Avm& avm, MovieClip& target);
void unloadLevel(Avm& avm, int level);
// With a method, the clip's variables go along: added to the URL's query (GET), or sent as a
// form, which the host hears of (POST).
void loadVariablesInto(Avm& avm, MovieClip& target, const QString& url, VariablesMethod method = VariablesMethod::None);

// The level a target of GetURL names ("_level2"), if it names one.
std::optional<int> levelNumber(const QString& target);

} // namespace swf
