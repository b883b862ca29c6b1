/*
 * Builds the script class MovieClipLoader. Its constructor turns each new loader into a
 * broadcaster that listens to itself. loadClip, unloadClip and getProgress resolve their target
 * argument through targetOf into a clip or a level number, then hand off to the movie-loading
 * functions. loadClip also passes a MovieArrived callback from reportTo, which sends the load
 * events through the loader's own broadcastMessage when the load ends and queues onLoadInit for
 * after the scripts. getProgress reports the clip's stored movie length as both bytes loaded and
 * bytes total.
 */
#include "MovieClipLoaderClass.h"

#include "AsBroadcaster.h"
#include "Avm.h"
#include "ClipObject.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "MovieDefinition.h"
#include "MovieLoading.h"
#include "NativeClass.h"

#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

// A clip, a level number, or a target path.
struct Target {
    MovieClip* clip = nullptr;
    std::optional<int> level;
};

// A number must be finite and within 0..2^31-1, and it gives both the level's clip (which may be
// null) and the level number. A string naming a level that does not exist yet gives only the
// number. Other strings are resolved as paths, and an object counts only when it is a clip.
Target targetOf(Avm& avm, const Value& value)
{
    if (value.isNumber()) {
        const double number = value.number();
        if (!std::isfinite(number) || number < 0 || number >= 2147483648.0)
            return Target{};
        return Target{avm.level(int(number)), int(number)};
    }
    if (value.isString()) {
        if (const std::optional<int> level = levelNumber(value.string()); level && !avm.level(*level))
            return Target{nullptr, level};
        return Target{clipAtPath(avm, value.string()), std::nullopt};
    }
    return Target{value.object() ? value.object()->asClip() : nullptr, std::nullopt};
}

// Events go out through the loader's broadcastMessage, which a script may replace.
void announce(Avm& avm, const Value& loader, const QString& event, std::vector<Value> args)
{
    args.insert(args.begin(), Value(event));
    avm.call(avm.getMember(loader, QStringLiteral("broadcastMessage")), loader, std::move(args));
}

// The listeners hear of the arrival at once and of the first frame after it has run.
MovieArrived reportTo(Avm& avm, Object* loader)
{
    // self and target are copied into the deferred task because it runs after this lambda has
    // returned; onLoadInit is sent inside reportingErrors.
    const auto report = [&avm, loader](MovieClip* clip, qsizetype bytes) {
        const Value self(loader);
        if (!clip) {
            // A null clip means the load failed, so the event carries an undefined target and
            // error code 0.
            announce(avm, self, QStringLiteral("onLoadError"), {Value(), Value(QStringLiteral("URLNotFound")), Value(0)});
            return;
        }
        const Value target(clip->object());
        const Value size(static_cast<double>(bytes));
        announce(avm, self, QStringLiteral("onLoadStart"), {target});
        announce(avm, self, QStringLiteral("onLoadProgress"), {target, size, size});
        announce(avm, self, QStringLiteral("onLoadComplete"), {target, Value(0)});
        avm.requests().afterScripts(loader, [&avm, self, target] {
            avm.reportingErrors([&] { announce(avm, self, QStringLiteral("onLoadInit"), {target}); });
        });
    };
    return MovieArrived{report, loader};
}

Value loadClip(Avm& avm, const Value& self, const Args& args)
{
    // A missing target argument or a this that is no object gives undefined; a URL that is not a
    // string gives false.
    if (args.size() < 2 || !self.object())
        return Value();
    if (!args[0].isString())
        return Value(false);
    const Target target = targetOf(avm, args[1]);
    const QString url = avm.toString(args[0]);
    // The level number wins, so a numeric target always goes to loadMovieIntoLevel, even for a
    // level that already exists.
    if (target.level)
        loadMovieIntoLevel(avm, *target.level, url, reportTo(avm, self.object()));
    else if (target.clip)
        loadMovieInto(avm, *target.clip, url, reportTo(avm, self.object()));
    else
        return Value(false);
    return Value(true);
}

Value progressOf(Avm& avm, MovieClip* clip)
{
    Object* progress = avm.newObject();
    const Value bytes = clip ? Value(static_cast<double>(clip->movie().storedLength())) : Value();
    progress->setOwn(QStringLiteral("bytesLoaded"), bytes, true);
    progress->setOwn(QStringLiteral("bytesTotal"), bytes, true);
    return Value(progress);
}

} // namespace

void installMovieClipLoader(Avm& avm)
{
    // A loader is a broadcaster made by AsBroadcaster.initialize (the runtime's own broadcaster
    // stands in when a script has taken that away), and it listens to itself.
    Object* proto = nativeClass(avm, "MovieClipLoader", [](Avm& a, const Value& self, const Args&) {
        Object* loader = self.object();
        if (!loader)
            return Value();
        const Value broadcaster = a.getMember(Value(a.global()), QStringLiteral("AsBroadcaster"));
        a.call(a.getMember(broadcaster, QStringLiteral("initialize")), broadcaster, {self});
        // If the script's AsBroadcaster left no addListener on the loader, makeBroadcaster adds
        // the runtime's methods before the loader subscribes itself.
        if (!a.getMember(self, QStringLiteral("addListener")).object())
            makeBroadcaster(a, loader);
        a.call(a.getMember(self, QStringLiteral("addListener")), self, {self});
        return Value();
    });
    method(proto, "loadClip", avm, [](Avm& a, const Value& self, const Args& args) { return loadClip(a, self, args); });
    method(proto, "unloadClip", avm, [](Avm& a, const Value&, const Args& args) {
        const Target target = targetOf(a, arg(args, 0));
        // Here the clip wins, so a number naming an existing level unloads that level's clip
        // through unloadMovieFrom. The result says whether anything was found.
        if (target.clip)
            unloadMovieFrom(a, *target.clip);
        else if (target.level)
            unloadLevel(a, *target.level);
        return Value(target.clip || target.level);
    });
    method(proto, "getProgress", avm, [](Avm& a, const Value&, const Args& args) {
        const Value target = arg(args, 0);
        const Target found = targetOf(a, target);
        // A string or number that names nothing still gets an object, but its byte counts are
        // undefined.
        if (!found.clip && !target.isString() && !target.isNumber())
            return Value();
        return progressOf(a, found.clip);
    });
}

} // namespace swf
