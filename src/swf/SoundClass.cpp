#include "SoundClass.h"

#include "Avm.h"
#include "ByteReader.h"
#include "ClipObject.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "MovieDefinition.h"
#include "MovieLoading.h"
#include "Mp3Stream.h"
#include "NativeClass.h"
#include "SoundState.h"

#include <array>
#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

SoundState* soundOf(const Value& self)
{
    return self.object() ? dynamic_cast<SoundState*>(self.object()->nativeState()) : nullptr;
}

// The clip a Sound was made for, looked up by its path now; null when it is gone.
MovieClip* ownerClip(Avm& avm, const SoundState& sound)
{
    return sound.owner() ? clipAtPath(avm, *sound.owner()) : nullptr;
}

// The transform the sound's methods work on: its clip's, or the movie's for a Sound made for no
// clip; null while its clip cannot be found.
SoundTransform* transformOf(Avm& avm, const Value& self)
{
    SoundState* sound = soundOf(self);
    if (!sound)
        return nullptr;
    if (!sound->owner())
        return &avm.sounds().movieTransform();
    MovieClip* clip = ownerClip(avm, *sound);
    return clip ? &clip->soundTransform() : nullptr;
}

// The movie whose library attachSound looks in: the clip's, or the main movie's.
const MovieDefinition* libraryOf(Avm& avm, const SoundState& sound)
{
    if (!sound.owner())
        return &avm.root().movie();
    MovieClip* clip = ownerClip(avm, sound);
    return clip ? &clip->movie() : nullptr;
}

// The length of an embedded sound in milliseconds, from its sample count and rate.
std::optional<double> embeddedDuration(const MovieDefinition& movie, const QString& name)
{
    const std::optional<int> id = movie.exported(name);
    const Character* character = id ? movie.character(*id) : nullptr;
    if (!character || character->tagCode != TagCode::DefineSound || character->body.size() < 7)
        return std::nullopt;
    static constexpr std::array<double, 4> kRates = {5512.5, 11025, 22050, 44100};
    ByteReader reader(character->body);
    reader.skip(2);   // the character id
    const double rate = kRates[(reader.u8() >> 2) & 3];
    return std::round(reader.u32() * 1000.0 / rate);
}

// The owner a constructor argument names: a clip by its full path, anything else by the path
// its text is, looked up from the running timeline at each use.
std::optional<QString> ownerOf(Avm& avm, const Value& target)
{
    if (target.isNullish())
        return std::nullopt;
    if (MovieClip* clip = target.object() ? target.object()->asClip() : nullptr)
        return clip->dotPath();
    return avm.toString(target);
}

Value transformObject(Avm& avm, const SoundTransform& transform)
{
    Object* object = avm.newObject();
    object->setOwn(QStringLiteral("ll"), Value(transform.leftToLeft), true);
    object->setOwn(QStringLiteral("lr"), Value(transform.leftToRight), true);
    object->setOwn(QStringLiteral("rr"), Value(transform.rightToRight), true);
    object->setOwn(QStringLiteral("rl"), Value(transform.rightToLeft), true);
    return Value(object);
}

// Terms the object leaves out keep their values; only its own properties count, not inherited ones.
void applyTransformObject(Avm& avm, const Object& object, SoundTransform& transform)
{
    const std::pair<const char*, qint32*> terms[] = {{"ll", &transform.leftToLeft}, {"lr", &transform.leftToRight},
                                                     {"rr", &transform.rightToRight}, {"rl", &transform.rightToLeft}};
    for (const auto& [name, term] : terms) {
        const Value value = object.getOwn(QLatin1String(name), avm.caseSensitive()).value_or(Value());
        if (!value.isUndefined())
            *term = avm.toInt32(value);
    }
}

// A volume or pan argument; none counts as 0.
qint32 levelArgument(Avm& avm, const Args& args)
{
    return args.empty() ? 0 : playerInt(avm.toNumber(args[0]));
}

// What the length and position read as: whole milliseconds (0 while a file loads), undefined
// without a sound or clip.
Value duration(Avm& avm, const Value& self)
{
    const SoundState* sound = soundOf(self);
    if (!sound || !transformOf(avm, self) || !(sound->duration() || sound->isLoading()))
        return Value();
    return Value(std::round(sound->duration().value_or(0)));
}

Value position(Avm& avm, const Value& self)
{
    const SoundState* sound = soundOf(self);
    if (!sound || !transformOf(avm, self) || !(sound->duration() || sound->isLoading()))
        return Value();
    return Value(std::round(sound->position()));
}

// Starts asked for while the file loads play when it has arrived.
Value start(Avm& avm, const Value& self, const Args& args)
{
    SoundState* sound = soundOf(self);
    if (!sound || !transformOf(avm, self))
        return Value();
    const double offset = args.empty() ? 0 : avm.toNumber(args[0]) * 1000;
    const int loops = args.size() < 2 ? 1 : avm.toInt32(args[1]);
    const double from = std::isfinite(offset) ? offset : 0;
    if (sound->isLoading())
        sound->deferStart(from, loops);
    else if (sound->duration())
        avm.sounds().play(self.object(), *sound->duration(), from, loops);
    return Value();
}

// The file arrived: the starts that waited for it play (a streaming sound from its beginning),
// and onLoad hears whether it held a sound.
void soundArrived(Avm& avm, Object* object, const std::optional<QByteArray>& bytes, bool streaming)
{
    SoundState* sound = dynamic_cast<SoundState*>(object->nativeState());
    if (!sound)
        return;
    const std::optional<double> length = bytes ? Mp3Stream::duration(*bytes) : std::nullopt;
    const auto starts = sound->finishLoading(bytes ? bytes->size() : 0, length);
    if (length) {
        if (streaming)
            avm.sounds().play(object, *length, 0, 1);
        for (const auto& [offset, loops] : starts)
            avm.sounds().play(object, *length, offset, loops);
    }
    avm.reportingErrors([&] {
        avm.call(avm.getMember(Value(object), QStringLiteral("onLoad")), Value(object), {Value(length.has_value())});
    });
}

Value loadSound(Avm& avm, const Value& self, const Args& args)
{
    SoundState* sound = soundOf(self);
    if (!sound || args.empty())
        return Value();
    Object* object = self.object();
    const bool streaming = avm.toBoolean(arg(args, 1));
    avm.sounds().stop(object);
    avm.requests().cancel(object);   // a new load replaces the one under way
    sound->startLoading();
    avm.requests().request(avm.toString(args[0]), object, [&avm, object, streaming](const std::optional<QByteArray>& bytes) {
        soundArrived(avm, object, bytes, streaming);
    });
    return Value();
}

Value loadedBytes(const Value& self)
{
    const SoundState* sound = soundOf(self);
    return sound && sound->loadedBytes() ? Value(double(*sound->loadedBytes())) : Value();
}

// duration and position read what the sound is, until a script stores a value of its own there.
void addPlaybackProperty(Avm& avm, Object* proto, const char* name, Value (*read)(Avm&, const Value&))
{
    nativeProperty(proto, name, avm, [read](Avm& a, const Value& self, const Args&) { return read(a, self); },
                   [name](Avm&, const Value& self, const Args& args) {
                       if (Object* object = self.object())
                           object->setHidden(QLatin1String(name), arg(args, 0));
                       return Value();
                   });
}

void addTransformMethods(Avm& avm, Object* proto)
{
    method(proto, "getVolume", avm, [](Avm& a, const Value& self, const Args&) {
        const SoundTransform* transform = transformOf(a, self);
        return transform ? Value(transform->volume) : Value();
    });
    method(proto, "setVolume", avm, [](Avm& a, const Value& self, const Args& args) {
        if (SoundTransform* transform = transformOf(a, self))
            transform->volume = levelArgument(a, args);
        return Value();
    });
    method(proto, "getPan", avm, [](Avm& a, const Value& self, const Args&) {
        const SoundTransform* transform = transformOf(a, self);
        return transform ? Value(transform->pan()) : Value();
    });
    method(proto, "setPan", avm, [](Avm& a, const Value& self, const Args& args) {
        if (SoundTransform* transform = transformOf(a, self))
            transform->setPan(levelArgument(a, args));
        return Value();
    });
    method(proto, "getTransform", avm, [](Avm& a, const Value& self, const Args&) {
        const SoundTransform* transform = transformOf(a, self);
        return transform ? transformObject(a, *transform) : Value();
    });
    method(proto, "setTransform", avm, [](Avm& a, const Value& self, const Args& args) {
        SoundTransform* transform = transformOf(a, self);
        if (transform && arg(args, 0).isObject())
            applyTransformObject(a, *args[0].object(), *transform);
        return Value();
    });
}

void addPlaybackMethods(Avm& avm, Object* proto)
{
    method(proto, "attachSound", avm, [](Avm& a, const Value& self, const Args& args) {
        SoundState* sound = soundOf(self);
        const MovieDefinition* library = sound ? libraryOf(a, *sound) : nullptr;
        if (const std::optional<double> length = library ? embeddedDuration(*library, a.toString(arg(args, 0))) : std::nullopt) {
            a.sounds().stop(self.object());
            a.requests().cancel(self.object());
            sound->setSound(*length);
        }
        return Value();
    });
    method(proto, "start", avm, start);
    method(proto, "stop", avm, [](Avm& a, const Value& self, const Args&) {
        if (soundOf(self))
            a.sounds().stop(self.object());
        return Value();
    });
    method(proto, "getDuration", avm, [](Avm& a, const Value& self, const Args&) { return duration(a, self); });
    method(proto, "getPosition", avm, [](Avm& a, const Value& self, const Args&) { return position(a, self); });
    // The player has these two, and they change nothing.
    method(proto, "setDuration", avm, [](Avm&, const Value&, const Args&) { return Value(); });
    method(proto, "setPosition", avm, [](Avm&, const Value&, const Args&) { return Value(); });
    method(proto, "loadSound", avm, loadSound);
    method(proto, "getBytesLoaded", avm, [](Avm&, const Value& self, const Args&) { return loadedBytes(self); });
    method(proto, "getBytesTotal", avm, [](Avm&, const Value& self, const Args&) { return loadedBytes(self); });
    addPlaybackProperty(avm, proto, "duration", duration);
    addPlaybackProperty(avm, proto, "position", position);
}

} // namespace

void installSound(Avm& avm)
{
    Object* proto = nativeClass(avm, "Sound", [](Avm& a, const Value& self, const Args& args) {
        if (Object* object = self.object())
            object->setNativeState(std::make_unique<SoundState>(ownerOf(a, arg(args, 0))));
        return Value();
    });
    addTransformMethods(avm, proto);
    addPlaybackMethods(avm, proto);
    // Playback positions and loading came with version 6.
    const QStringList version6 = {QStringLiteral("getDuration"), QStringLiteral("setDuration"), QStringLiteral("getPosition"),
                                  QStringLiteral("setPosition"), QStringLiteral("duration"), QStringLiteral("position"),
                                  QStringLiteral("loadSound"), QStringLiteral("getBytesLoaded"), QStringLiteral("getBytesTotal")};
    proto->changeFlags([&](const QString& name) { return version6.contains(name); }, Object::OnlyVersion6Up, 0, avm.version());
}

} // namespace swf
