#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace swf {

class Avm;
class MovieClip;

// Loading into clips and levels, as the GetURL actions and the MovieClip methods ask for it.
// Everything happens on a later tick, through the runtime's resource requests.

// Called with the clip that now shows the loaded movie, or null when the file was missing or
// not a movie.
using MovieLoaded = std::function<void(MovieClip* clip)>;

void loadMovieInto(Avm& avm, MovieClip& target, const QString& url, MovieLoaded loaded = {});
void loadMovieIntoLevel(Avm& avm, int level, const QString& url);
void unloadMovieFrom(Avm& avm, MovieClip& target);
void unloadLevel(Avm& avm, int level);
void loadVariablesInto(Avm& avm, MovieClip& target, const QString& url);

// The level a target of GetURL names ("_level2"), if it names one.
std::optional<int> levelNumber(const QString& target);

} // namespace swf
