#include "MovieLoading.h"

#include "Avm.h"
#include "ClipObject.h"
#include "FormEncoding.h"
#include "MovieClip.h"
#include "MovieDefinition.h"
#include "SwfError.h"

namespace swf {

namespace {

std::shared_ptr<const MovieDefinition> parseMovie(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return nullptr;
    try {
        return MovieDefinition::fromBytes(*bytes);
    } catch (const SwfError&) {
        return nullptr;   // not a movie (or a damaged one): the load fails
    }
}

} // namespace

std::optional<int> levelNumber(const QString& target)
{
    if (!target.startsWith(QLatin1String("_level"), Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const int number = target.mid(6).toInt(&ok);
    return ok && number >= 0 ? std::optional<int>(number) : std::nullopt;
}

void loadMovieInto(Avm& avm, MovieClip& target, const QString& url, MovieLoaded loaded)
{
    ClipObject* owner = target.object();
    avm.requests().request(url, owner, [owner, loaded = std::move(loaded)](const std::optional<QByteArray>& bytes) {
        MovieClip* clip = owner->asClip();
        const auto movie = parseMovie(bytes);
        if (clip && movie)
            clip->replaceMovie(movie);
        if (loaded)
            loaded(clip && movie ? clip : nullptr);
    });
}

void loadMovieIntoLevel(Avm& avm, int level, const QString& url)
{
    avm.requests().request(url, nullptr, [&avm, level](const std::optional<QByteArray>& bytes) {
        if (const auto movie = parseMovie(bytes)) {
            MovieClip* clip = avm.level(level);
            (clip ? *clip : avm.makeLevel(level)).replaceMovie(movie);
        }
    });
}

void unloadMovieFrom(Avm& avm, MovieClip& target)
{
    if (!target.parent()) {
        unloadLevel(avm, target.depth());
        return;
    }
    ClipObject* owner = target.object();
    avm.requests().request(QString(), owner, [owner](const std::optional<QByteArray>&) {
        if (MovieClip* clip = owner->asClip())
            clip->unloadMovie();
    });
}

// The main movie stays: unloading level 0 only empties it.
void unloadLevel(Avm& avm, int level)
{
    avm.requests().request(QString(), nullptr, [&avm, level](const std::optional<QByteArray>&) {
        if (level == 0)
            avm.root().unloadMovie();
        else
            avm.removeLevel(level);
    });
}

void loadVariablesInto(Avm& avm, MovieClip& target, const QString& url)
{
    ClipObject* owner = target.object();
    avm.requests().request(url, owner, [&avm, owner](const std::optional<QByteArray>& bytes) {
        MovieClip* clip = owner->asClip();
        if (!clip || !bytes)
            return;
        for (const auto& [name, value] : decodeVariables(decodeLoadedText(*bytes, avm.version())))
            avm.setMember(Value(owner), name, Value(value));
        clip->dataLoaded();
    });
}

} // namespace swf
