/*
 * Puts the script MovieClip methods on the shared clip prototype and makes the MovieClip global
 * whose prototype it is. Each method here goes through clipMethod, which unwraps this to a
 * MovieClip and answers undefined for anything else. The bodies are grouped into timeline, depth,
 * creation and loading installers. Depths cross between script and file numbering through
 * scriptDepth and kDepthOffset. Path strings are walked one part at a time by namedClip and step,
 * and frame arguments become a number or label before MovieClip's own gotoFrame runs.
 */
#include "MovieClipMethods.h"

#include "Avm.h"
#include "ClipObject.h"
#include "MovieClip.h"
#include "MovieDefinition.h"
#include "MovieLoading.h"
#include "NativeClass.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace swf {

namespace {

using Args = std::vector<Value>;

// One step of a clip path: _root, _parent, _levelN or a child's name.
MovieClip* step(Avm& avm, MovieClip& from, const QString& part)
{
    // _root and _parent match case-insensitively whatever the runtime's case setting. "_levelN"
    // needs a numeric suffix; "_levelX" or a bare "_level" falls through to a child-name lookup.
    if (part.compare(QLatin1String("_root"), Qt::CaseInsensitive) == 0)
        return from.rootClip();
    if (part.compare(QLatin1String("_parent"), Qt::CaseInsensitive) == 0)
        return from.parent();
    if (part.startsWith(QLatin1String("_level"), Qt::CaseInsensitive)) {
        bool numeric = false;
        const int number = part.mid(6).toInt(&numeric);
        if (numeric)
            return avm.level(number);
    }
    return from.childByName(part, avm.caseSensitive());
}

// A string or object names a frame by its number or label, "path:frame" one of another clip.
void gotoFrame(Avm& avm, MovieClip& clip, const Value& frame, bool play)
{
    if (frame.isString() || frame.isObject()) {
        QString text = avm.toString(frame);
        MovieClip* target = &clip;
        // The split is at the last colon, so "a:b:5" resolves the path "a:b" and the frame "5". An
        // unresolved path or an unknown frame does nothing.
        if (const qsizetype colon = text.lastIndexOf(QLatin1Char(':')); colon >= 0) {
            target = targetClip(avm, Value(text.left(colon)));
            text = text.mid(colon + 1);
        }
        if (const auto number = target ? target->frameNumber(text) : std::nullopt)
            target->gotoFrame(*number, play);
        return;
    }
    // The frame number wraps to 32 bits and counts from 0 the way the Flash Player does it, so
    // 0 and negative numbers are ignored while -2^31 means "past the end".
    const double number = avm.toNumber(frame);
    // For 3, bits is 3 and index 2, giving frame 3. For 0, bits - 1 wraps to 0xFFFFFFFF, so index
    // is -1 and nothing happens. For -2^31, bits is 0x80000000 and index is 2^31-1, asking for
    // frame 2^31. A value of 2^32+1 gives frame 1, and NaN or infinity is treated as 0.
    const double wrapped = std::isfinite(number) ? std::fmod(std::trunc(number), 4294967296.0) : 0;
    const quint32 bits = static_cast<quint32>(static_cast<qint64>(wrapped));
    const qint32 index = static_cast<qint32>(bits - 1u);
    if (index >= 0)
        clip.gotoFrame(qint64(index) + 1, play);
}

// Script depth 0 becomes file depth 16384, and -16384 becomes 0. The qint64 sum keeps values near
// 2^31-1 from overflowing before they are capped at INT_MAX; low results are not raised.
int scriptDepth(const Value& depth, Avm& avm)
{
    const qint64 fileDepth = qint64(avm.toInt32(depth)) + MovieClip::kDepthOffset;
    return static_cast<int>(std::min<qint64>(fileDepth, std::numeric_limits<int>::max()));
}

Value objectOf(MovieClip* clip)
{
    return clip ? Value(clip->object()) : Value();
}

// A movie or a loaded picture counts its file, a sprite the tags of its timeline; an empty clip
// made by a script has none.
Value bytesOf(Avm&, MovieClip& clip, const Args&)
{
    if (const std::optional<qsizetype> size = clip.imageFileSize())
        return Value(double(*size));
    // The clip counts as a movie's root when it has no parent, or when its parent shows a
    // different movie definition (compared by address).
    const bool movieRoot = !clip.parent() || &clip.parent()->movie() != &clip.movie();
    if (movieRoot)
        return Value(double(clip.movie().fileLength()));
    const Character* character = clip.movie().character(clip.characterId());
    // A missing character, or one that is not a sprite, counts 0 bytes; a sprite body shorter than
    // its header also counts 0.
    if (!character || character->tagCode != TagCode::DefineSprite)
        return Value(0);
    constexpr qsizetype kSpriteHeader = 4;   // its id and frame count
    return Value(double(std::max<qsizetype>(0, character->body.size() - kSpriteHeader)));
}

void installTimelineMethods(Avm& avm)
{
    clipMethod(avm, "play", [](Avm&, MovieClip& clip, const Args&) { clip.play(); return Value(); });
    clipMethod(avm, "stop", [](Avm&, MovieClip& clip, const Args&) { clip.stop(); return Value(); });
    clipMethod(avm, "nextFrame", [](Avm&, MovieClip& clip, const Args&) { clip.nextFrame(); return Value(); });
    clipMethod(avm, "prevFrame", [](Avm&, MovieClip& clip, const Args&) { clip.prevFrame(); return Value(); });
    clipMethod(avm, "gotoAndPlay", [](Avm& a, MovieClip& clip, const Args& args) {
        gotoFrame(a, clip, arg(args, 0), true);
        return Value();
    });
    clipMethod(avm, "gotoAndStop", [](Avm& a, MovieClip& clip, const Args& args) {
        gotoFrame(a, clip, arg(args, 0), false);
        return Value();
    });
}

void installDepthMethods(Avm& avm)
{
    clipMethod(avm, "getDepth", [](Avm&, MovieClip& clip, const Args&) {
        return Value(clip.depth() - MovieClip::kDepthOffset);
    });
    clipMethod(avm, "getInstanceAtDepth", [](Avm& a, MovieClip& clip, const Args& args) {
        MovieClip* child = clip.childAtDepth(scriptDepth(arg(args, 0), a));
        return objectOf(child && !child->isScriptable() ? &clip : child);   // a shape answers for its parent
    });
    clipMethod(avm, "swapDepths", [](Avm& a, MovieClip& clip, const Args& args) {
        const Value target = arg(args, 0);
        MovieClip* other = target.isObject() || target.isString() ? namedClip(a, clip, target) : nullptr;
        // A level has no parent, and an undefined argument means no swap; a named clip must be a
        // sibling.
        if (!clip.parent() || target.isUndefined() || (other && other->parent() != clip.parent()))
            return Value();
        // Any target that names no sibling, including a string that resolves to nothing, is read
        // as a script depth and clamped to 0..kMaxDepth. So -20000 becomes file depth -3616, then
        // 0.
        const int depth = other ? other->depth() : std::clamp(scriptDepth(target, a), 0, MovieClip::kMaxDepth);
        clip.parent()->swapChildren(clip.depth(), depth);
        return Value();
    });
    clipMethod(avm, "getBytesLoaded", bytesOf);   // the whole file is loaded at once
    clipMethod(avm, "getBytesTotal", bytesOf);
    clipMethod(avm, "getNextHighestDepth", [](Avm&, MovieClip& clip, const Args&) {
        // children is ordered by depth, so rbegin is the highest. With file depths 16384 and 16390
        // the answer is 7; no children, or only timeline depths below 16384, give 0.
        const int highest = clip.children().empty() ? -1 : clip.children().rbegin()->first - MovieClip::kDepthOffset;
        return Value(std::max(0, highest + 1));
    });
}

void installCreationMethods(Avm& avm)
{
    clipMethod(avm, "attachMovie", [](Avm& a, MovieClip& clip, const Args& args) {
        // An unknown export name returns undefined before the name and depth are converted.
        const auto id = clip.movie().exported(a.toString(arg(args, 0)));
        if (!id)
            return Value();
        const QString name = a.toString(arg(args, 1));   // arguments convert in order
        return objectOf(clip.attach(*id, name, scriptDepth(arg(args, 2), a), arg(args, 3).object()));
    });
    clipMethod(avm, "createEmptyMovieClip", [](Avm& a, MovieClip& clip, const Args& args) {
        const QString name = a.toString(arg(args, 0));
        // Character 0 is passed for an empty clip, with no init object.
        return objectOf(clip.attach(0, name, scriptDepth(arg(args, 1), a)));
    });
    clipMethod(avm, "duplicateMovieClip", [](Avm& a, MovieClip& clip, const Args& args) {
        const QString name = a.toString(arg(args, 0));
        return objectOf(clip.duplicate(name, scriptDepth(arg(args, 1), a), arg(args, 2).object()));
    });
    clipMethod(avm, "removeMovieClip", [](Avm&, MovieClip& clip, const Args&) {
        if (clip.isRemovable())
            clip.parent()->removeChild(clip.depth());
        return Value();
    });
}

void installLoadingMethods(Avm& avm)
{
    clipMethod(avm, "loadMovie", [](Avm& a, MovieClip& clip, const Args& args) {
        loadMovieInto(a, clip, a.toString(arg(args, 0)));
        return Value();
    });
    clipMethod(avm, "loadVariables", [](Avm& a, MovieClip& clip, const Args& args) {
        loadVariablesInto(a, clip, a.toString(arg(args, 0)), variablesMethodNamed(a.toString(arg(args, 1))));
        return Value();
    });
    clipMethod(avm, "unloadMovie", [](Avm& a, MovieClip& clip, const Args&) {
        unloadMovieFrom(a, clip);
        return Value();
    });
    clipMethod(avm, "getSWFVersion", [](Avm&, MovieClip& clip, const Args&) {
        return Value(clip.imageFileSize() ? -1 : clip.movie().version());   // a picture is no movie
    });
}

} // namespace

// A clip object is used as it is. Otherwise the value's string is split at slashes and colons,
// with empty segments dropped, and a leading slash starts at the root clip. A ".." segment means
// the parent, and other segments split into dot steps, so "/a/b.c" goes root, a, b, c. Any step
// finding nothing gives null, and a path with no segments returns its starting clip.
MovieClip* namedClip(Avm& avm, MovieClip& from, const Value& target)
{
    if (MovieClip* clip = target.object() ? target.object()->asClip() : nullptr)
        return clip;
    const QString path = avm.toString(target);
    if (path.isEmpty())
        return nullptr;
    static const QRegularExpression slashes(QStringLiteral("[/:]"));
    MovieClip* current = path.startsWith(QLatin1Char('/')) ? from.rootClip() : &from;
    for (const QString& segment : path.split(slashes, Qt::SkipEmptyParts)) {
        const QStringList parts = segment == QLatin1String("..") ? QStringList{QStringLiteral("_parent")}
                                                                 : segment.split(QLatin1Char('.'), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            current = step(avm, *current, part);
            if (!current)
                return nullptr;
        }
    }
    return current;
}

// Missing arguments read as undefined, so method bodies need not check the count.
Value arg(const Args& args, std::size_t index)
{
    return index < args.size() ? args[index] : Value();
}

void clipMethod(Avm& avm, const char* name, ClipMethod body)
{
    // Each method is a hidden member of the shared prototype. The wrapper answers undefined unless
    // this is an object whose asClip yields a clip.
    avm.clipPrototype()->setHidden(QLatin1String(name), Value(avm.newFunction(
        [body = std::move(body)](Avm& a, const Value& self, const Args& args) {
            MovieClip* clip = self.object() ? self.object()->asClip() : nullptr;
            return clip ? body(a, *clip, args) : Value();
        })));
}

void installMovieClipMethods(Avm& avm)
{
    // The constructor body does nothing. Its prototype and the clip prototype's constructor point
    // at each other.
    FunctionObject* constructor = avm.newFunction([](Avm&, const Value&, const Args&) { return Value(); });
    constructor->setHidden(QStringLiteral("prototype"), Value(avm.clipPrototype()));
    avm.clipPrototype()->setHidden(QStringLiteral("constructor"), Value(constructor));
    avm.global()->setHidden(QStringLiteral("MovieClip"), Value(constructor));
    installTimelineMethods(avm);
    installDepthMethods(avm);
    installCreationMethods(avm);
    installLoadingMethods(avm);
    installDrawingMethods(avm);
    installGeometryMethods(avm);
    installDisplayProperties(avm);
}

} // namespace swf
