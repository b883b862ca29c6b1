#pragma once

#include "ActionQueue.h"
#include "ClassRegistry.h"
#include "DisplaySettings.h"
#include "DeferredEvents.h"
#include "EmbeddedFonts.h"
#include "Activation.h"
#include "ExecContext.h"
#include "FunctionObject.h"
#include "HostRequest.h"
#include "NativeTable.h"
#include "ScriptTimers.h"
#include "SoundMixer.h"
#include "ResourceRequests.h"
#include "Value.h"

#include <QByteArray>
#include <cstddef>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace swf {

class ActionBlock;
class ArrayObject;
class ClipBounds;
class ClipObject;
class MovieClip;
class MovieDefinition;
class Object;

// The script runtime of one movie: the object heap, the prototypes and globals, value
// conversions, member access and calls, the queue of frame scripts, and the host's callbacks.
class Avm {
public:
    // Actions one script may run before it is stopped, and all scripts of one host call together.
    static constexpr qint64 kInstructionBudget = 10'000'000;
    static constexpr qint64 kHostCallBudget = 2 * kInstructionBudget;
    // Live objects scripts may have before they are stopped.
    static constexpr std::size_t kMaxObjects = 250'000;
    // The heap is collected when it has grown to twice what survived the last collection.
    static constexpr std::size_t kMinCollectionThreshold = 20'000;
    static constexpr int kMaxCallDepth = 256;
    // Getters and setters running inside each other; one more is skipped (reads undefined).
    static constexpr int kMaxAccessorDepth = 65;
    // Longest text a script may build; building text costs an action per kCharactersPerAction.
    static constexpr qsizetype kMaxTextLength = 1 << 24;
    static constexpr qsizetype kCharactersPerAction = 64;

    explicit Avm(std::shared_ptr<const MovieDefinition> movie);
    ~Avm();

    const MovieDefinition& movie() const { return *m_movie; }
    const std::shared_ptr<const MovieDefinition>& sharedMovie() const { return m_movie; }
    int version() const { return m_version; }
    bool caseSensitive() const { return m_version >= 7; }
    MovieClip& root() { return *m_root; }
    // The movies of _level1, _level2, …: loaded by loadMovieNum above the main movie (_level0).
    MovieClip* level(int number) const;
    MovieClip& makeLevel(int number);
    void removeLevel(int number);
    const std::map<int, std::unique_ptr<MovieClip>>& levels() const { return m_levels; }
    // The clip a dot path ("_level0.a.b") names now: the first child of each name, by depth.
    MovieClip* clipAtPath(const QString& dotPath) const;
    // The number a level's name gives: "_level" or "_flash", then a number read as far as it
    // goes ("_level0abc" and "_level" are _level0) and wrapped at 32 bits. None for other names.
    std::optional<qint32> levelNumberOfName(const QString& name) const;

    // A call from the host that may run scripts (a tick, a goto, a variable access). The
    // outermost one starts a fresh budget and, when it ends, collects the heap if it has grown;
    // scripts never run during a collection, so only the runtime's own roots keep objects alive.
    class HostCall {
    public:
        explicit HostCall(Avm& avm);
        ~HostCall();
        HostCall(const HostCall&) = delete;
        HostCall& operator=(const HostCall&) = delete;

    private:
        Avm& m_avm;
    };

    // Heap; objects live until a collection finds them unreachable.
    template <class T, class... Args> T* make(Args&&... args)
    {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        m_heap.push_back(std::move(object));
        return raw;
    }
    Object* newObject();
    ArrayObject* newArray(const std::vector<Value>& items = {});
    FunctionObject* newFunction(NativeFunction native);
    FunctionObject* newFunction(ScriptFunction script);
    ClipObject* makeClipObject(MovieClip* clip);
    std::size_t objectCount() const { return m_heap.size(); }
    void collectGarbage();
    Object* global() const { return m_global; }
    Object* objectPrototype() const { return m_objectPrototype; }
    Object* functionPrototype() const { return m_functionPrototype; }
    Object* arrayPrototype() const { return m_arrayPrototype; }
    Object* stringPrototype() const { return m_stringPrototype; }
    Object* numberPrototype() const { return m_numberPrototype; }
    Object* booleanPrototype() const { return m_booleanPrototype; }
    Object* primitivePrototype(const Value& value) const;   // of a string, number or boolean
    Object* clipPrototype() const { return m_clipPrototype; }
    QString nextInstanceName();

    // Conversions by the rules of the movie's version.
    double toNumber(const Value& value);
    QString toString(const Value& value);
    bool toBoolean(const Value& value);
    qint32 toInt32(const Value& value);   // wraps at 32 bits; NaN and infinities give 0
    Value toPrimitive(const Value& value);
    QString typeOf(const Value& value);
    double parseNumber(const QString& text) const;
    // A string of the bytecode as text; short ones are decoded once and then shared.
    QString codeText(QByteArrayView bytes, int version);

    std::optional<Value> lookup(Object* object, const QString& name);
    // The same, with the object of the prototype chain that has the member.
    std::optional<std::pair<Value, Object*>> lookupWithHolder(Object* object, const QString& name);
    Value getMember(const Value& target, const QString& name);
    void setMember(const Value& target, const QString& name, const Value& value);
    // Calls nest at most kMaxCallDepth deep, counting calls made by conversions too. The home is
    // the prototype the function was found on, which "super" in it starts above; without one,
    // the prototype of "this" stands in.
    Value call(const Value& function, const Value& self, std::vector<Value> args, Object* home = nullptr);
    Value construct(const Value& constructor, const std::vector<Value>& args);
    // A native constructor refusing its arguments: the "new" running it gives undefined.
    void refuseConstruction() { m_constructionRefused = true; }
    // Whether the innermost running script function was called by "new".
    bool runningConstruction() const { return m_runningConstruction; }
    // The native functions by category and index (ASnative).
    NativeTable& natives() { return m_natives; }

    // Every live clip by creation serial; a tick advances them newest first.
    quint64 registerClip(MovieClip* clip);
    void unregisterClip(quint64 serial);
    MovieClip* clipBySerial(quint64 serial) const;
    void advanceClips();

    // Bounds of clips as scripts see them.
    ClipBounds& clipBounds() { return *m_clipBounds; }
    DisplaySettings& displaySettings() { return m_displaySettings; }

    // Frame scripts and events, run by runQueue in the order of ActionQueue.
    void queueActions(MovieClip* clip, const QByteArray& code);
    void queueInitializeActions(MovieClip* clip, const QByteArray& code);
    // Queues a call of the clip's event method (onEnterFrame, onLoad, …), looked up when it runs.
    void queueEvent(MovieClip* clip, const QString& method);
    // The unload actions and method of a clip being removed; they run after it is gone.
    void queueUnloadActions(MovieClip* clip, const QByteArray& code);
    void queueUnloadEvent(MovieClip* clip);
    // The construction of a new clip (MovieClip::construct), with a script's init object.
    void queueConstruction(MovieClip* clip, Object* initObject);
    // A sprite's init actions, once, on the main timeline of their movie.
    void runInitActions(MovieClip& timeline, const QByteArray& code);
    // Runs the init actions, initialize events and constructions queued so far: a script that
    // made clips sees them built when its call returns.
    void runConstruction();
    ClassRegistry& classes() { return m_classes; }
    void runQueue();
    // A script on the timeline; one that stops when its clip goes shares the frame's stack.
    void runScript(Object* timeline, const QByteArray& code, std::vector<Value>* stack = nullptr);
    // The decoded form of a block of bytecode, kept for the next run of the same bytes.
    std::shared_ptr<ActionBlock> actionBlock(const QByteArray& code);
    // The stack function bodies run on, each above what its callers left there.
    std::vector<Value>& callStack() { return m_callStack; }
    void countInstruction()
    {
        --m_budget;
        --m_hostCallBudget;
        if (m_budget < 0 || m_hostCallBudget < 0 || m_heap.size() > kMaxObjects)
            countInstructions(0);
    }
    // Work of a native method in actions (one per element it visits, say).
    void countInstructions(qint64 count);
    // Charges a text of this length a script builds, and stops the script when it is too long.
    void chargeText(qsizetype length);
    // The timeline of the innermost running script; version 5 functions run on their caller's.
    Object* runningTimeline() const { return m_runningTimeline; }
    void setRunningTimeline(Object* timeline) { m_runningTimeline = timeline; }

    // Files the movie loads, fetched through the host.
    ResourceRequests& requests() { return m_requests; }
    // The movie's fonts, for its text fields.
    EmbeddedFonts& embeddedFonts() { return *m_embeddedFonts; }
    // Where shared objects are kept; empty keeps none.
    const QString& sharedObjectFolder() const { return m_sharedObjectFolder; }
    void setSharedObjectFolder(const QString& folder) { m_sharedObjectFolder = folder; }

    // Host callbacks.
    std::function<void(const QString&)> onTrace;
    std::function<void(const QString&, const QString&)> onFsCommand;
    std::function<void(const QString&)> onError;
    std::function<void(const HostRequest&)> onRequest;
    void trace(const QString& line);
    void fsCommand(const QString& command, const QString& argument);
    void reportError(const QString& message);
    void request(const HostRequest& request);
    // Runs work that may run scripts; an error or an exception no script caught ends the work
    // and is reported, and the movie goes on.
    void reportingErrors(const std::function<void()>& work);
    void reportUncaught(const Value& value);
    double elapsedMs() const { return static_cast<double>(m_clock.elapsed()); }
    ScriptTimers& timers() { return m_timers; }
    DeferredEvents& deferredEvents() { return m_deferredEvents; }
    SoundMixer& sounds() { return m_sounds; }
    // Advances the movie clock by one frame: runs the timers that are due and moves the playing
    // sounds on.
    void runTimers();

private:
    const Object::Property* inheritedAccessor(Object* object, const QString& name) const;
    Value callAccessor(Object* function, const Value& self, const std::vector<Value>& args);
    Value watched(Object* object, const QString& name, const Value& value);
    Value resolveMissing(Object* object, const QString& name);
    Value callScript(FunctionObject* function, const Value& self, std::vector<Value> args, Object* home);
    Activation* newActivation(Activation::Call call, bool argumentsLocal, bool superLocal);
    void finishCall(ExecContext& context);
    void bindSelf(const ScriptFunction& script, ExecContext& context, const Value& self);
    std::vector<Object*> roots() const;

    void runQueued(const ActionQueue::Entry& entry, std::vector<Value>* stack);
    template <class Run> void runGuarded(Run run);

    std::shared_ptr<const MovieDefinition> m_movie;
    int m_version;
    std::vector<std::unique_ptr<Object>> m_heap;
    Object* m_objectPrototype = nullptr;
    Object* m_functionPrototype = nullptr;
    Object* m_arrayPrototype = nullptr;
    Object* m_stringPrototype = nullptr;
    Object* m_numberPrototype = nullptr;
    Object* m_booleanPrototype = nullptr;
    Object* m_clipPrototype = nullptr;
    Object* m_global = nullptr;
    std::unique_ptr<MovieClip> m_root;
    std::map<int, std::unique_ptr<MovieClip>> m_levels;
    std::map<quint64, MovieClip*> m_clips;
    quint64 m_nextSerial = 0;
    ActionQueue m_actions;
    ClassRegistry m_classes;
    std::unique_ptr<ClipBounds> m_clipBounds;
    DisplaySettings m_displaySettings;
    ResourceRequests m_requests;
    std::unique_ptr<EmbeddedFonts> m_embeddedFonts;
    QString m_sharedObjectFolder;
    std::vector<Value> m_stack;
    std::vector<Value> m_callStack;
    // Activations of finished calls that nothing captured, and scope chains of finished calls,
    // ready for the next calls; a collection forgets the activations.
    static constexpr std::size_t kMaxSpareActivations = 64;
    std::vector<Activation*> m_spareActivations;
    std::vector<std::vector<Object*>> m_spareScopes;
    // Decoded blocks by the address of their bytes (which each keeps alive), for texts decoded
    // before and from version 6; emptied when the code they hold grows past kMaxBlockBytes, which
    // bounds their memory to some 40 bytes a byte of code.
    static constexpr qsizetype kMaxBlockBytes = 1 << 22;
    std::unordered_map<const char*, std::shared_ptr<ActionBlock>> m_blocks[2];
    qsizetype m_blockBytes = 0;
    Object* m_runningTimeline = nullptr;
    FunctionObject* m_runningFunction = nullptr;    // for arguments.caller
    RegisterFile* m_frameRegisters = nullptr;   // of the running frame script
    QSet<const char*> m_initDone;
    QHash<QByteArray, QString> m_codeTexts[2];   // by decoding: before version 6, from version 6
    qint64 m_budget = kInstructionBudget;
    qint64 m_hostCallBudget = kHostCallBudget;
    int m_hostCallDepth = 0;
    std::size_t m_collectionThreshold = kMinCollectionThreshold;
    int m_instanceCounter = 0;
    int m_callDepth = 0;
    int m_maxCallDepth = kMaxCallDepth;   // lowered by the movie's ScriptLimits
    int m_accessorDepth = 0;
    bool m_constructionRefused = false;
    bool m_constructionStarting = false;   // set by construct for the call it makes
    bool m_runningConstruction = false;
    NativeTable m_natives;
    QElapsedTimer m_clock;
    ScriptTimers m_timers;
    DeferredEvents m_deferredEvents;
    SoundMixer m_sounds;
};

} // namespace swf
