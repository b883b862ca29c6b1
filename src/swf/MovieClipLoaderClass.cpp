#include "MovieClipLoaderClass.h"

#include "ArrayObject.h"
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

const QString kListeners = QStringLiteral("_listeners");

ArrayObject* listenersOf(Avm& avm, const Value& self)
{
    return dynamic_cast<ArrayObject*>(avm.getMember(self, kListeners).object());
}

std::optional<int> indexOf(ArrayObject& list, const Value& item)
{
    for (int i = 0; i < list.length(); ++i) {
        const Value at = list.at(i);
        if (at.type() == item.type() && at.object() == item.object() && (item.isObject() || at.isNullish()))
            return i;
    }
    return std::nullopt;
}

// Calls the method of that name on every listener, on a copy of the list so that listeners may
// come and go meanwhile.
void broadcast(Avm& avm, const Value& self, const QString& name, const Args& args)
{
    ArrayObject* list = listenersOf(avm, self);
    if (!list)
        return;
    std::vector<Value> listeners;
    for (int i = 0; i < list->length(); ++i)
        listeners.push_back(list->at(i));
    for (const Value& listener : listeners) {
        avm.countInstruction();
        avm.call(avm.getMember(listener, name), listener, args);
    }
}

void installListeners(Avm& avm, Object* proto)
{
    method(proto, "addListener", avm, [](Avm& a, const Value& self, const Args& args) {
        ArrayObject* list = listenersOf(a, self);
        if (list && !indexOf(*list, arg(args, 0)))
            list->push(arg(args, 0));
        return Value(true);
    });
    method(proto, "removeListener", avm, [](Avm& a, const Value& self, const Args& args) {
        ArrayObject* list = listenersOf(a, self);
        const std::optional<int> at = list ? indexOf(*list, arg(args, 0)) : std::nullopt;
        if (!at)
            return Value(false);
        std::vector<Value> kept;
        for (int i = 0; i < list->length(); ++i) {
            if (i != *at)
                kept.push_back(list->at(i));
        }
        list->setOwn(QStringLiteral("length"), Value(0), true);
        for (const Value& item : kept)
            list->push(item);
        return Value(true);
    });
    method(proto, "broadcastMessage", avm, [](Avm& a, const Value& self, const Args& args) {
        broadcast(a, self, a.toString(arg(args, 0)), Args(args.size() > 1 ? args.begin() + 1 : args.end(), args.end()));
        return Value();
    });
}

// A clip, a level number, or a target path.
struct Target {
    MovieClip* clip = nullptr;
    std::optional<int> level;
};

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

// The listeners hear of the arrival at once and of the first frame after it has run.
MovieArrived reportTo(Avm& avm, Object* loader)
{
    const auto report = [&avm, loader](MovieClip* clip, qsizetype bytes) {
        const Value self(loader);
        if (!clip) {
            broadcast(avm, self, QStringLiteral("onLoadError"), {Value(), Value(QStringLiteral("URLNotFound")), Value(0)});
            return;
        }
        const Value target(clip->object());
        const Value size(static_cast<double>(bytes));
        broadcast(avm, self, QStringLiteral("onLoadStart"), {target});
        broadcast(avm, self, QStringLiteral("onLoadProgress"), {target, size, size});
        broadcast(avm, self, QStringLiteral("onLoadComplete"), {target, Value(0)});
        avm.requests().afterScripts(loader, [&avm, self, target] {
            avm.reportingErrors([&] { broadcast(avm, self, QStringLiteral("onLoadInit"), {target}); });
        });
    };
    return MovieArrived{report, loader};
}

Value loadClip(Avm& avm, const Value& self, const Args& args)
{
    if (args.size() < 2 || !self.object())
        return Value();
    if (!args[0].isString())
        return Value(false);
    const Target target = targetOf(avm, args[1]);
    const QString url = avm.toString(args[0]);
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
    const Value bytes = clip ? Value(static_cast<double>(clip->movie().fileLength())) : Value();
    progress->setOwn(QStringLiteral("bytesLoaded"), bytes, true);
    progress->setOwn(QStringLiteral("bytesTotal"), bytes, true);
    return Value(progress);
}

} // namespace

void installMovieClipLoader(Avm& avm)
{
    // A loader is a broadcaster: AsBroadcaster.initialize gives it the broadcaster methods where
    // the runtime has them (those of the prototype stand in otherwise), and it listens to itself.
    Object* proto = nativeClass(avm, "MovieClipLoader", [](Avm& a, const Value& self, const Args&) {
        Object* loader = self.object();
        if (!loader)
            return Value();
        const Value broadcaster = a.getMember(Value(a.global()), QStringLiteral("AsBroadcaster"));
        a.call(a.getMember(broadcaster, QStringLiteral("initialize")), broadcaster, {self});
        if (!listenersOf(a, self))
            loader->setHidden(kListeners, Value(a.newArray()));
        a.call(a.getMember(self, QStringLiteral("addListener")), self, {self});
        return Value();
    });
    installListeners(avm, proto);
    method(proto, "loadClip", avm, [](Avm& a, const Value& self, const Args& args) { return loadClip(a, self, args); });
    method(proto, "unloadClip", avm, [](Avm& a, const Value&, const Args& args) {
        const Target target = targetOf(a, arg(args, 0));
        if (target.clip)
            unloadMovieFrom(a, *target.clip);
        else if (target.level)
            unloadLevel(a, *target.level);
        return Value(target.clip || target.level);
    });
    method(proto, "getProgress", avm, [](Avm& a, const Value&, const Args& args) {
        const Value target = arg(args, 0);
        const Target found = targetOf(a, target);
        if (!found.clip && !target.isString() && !target.isNumber())
            return Value();
        return progressOf(a, found.clip);
    });
}

} // namespace swf
