#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

namespace swf {

class ClipObject;
class Object;

// The scripts waiting to run, in three levels: init actions and initialize events first, then
// the construction of new clips, then frame scripts and the other events. The next script
// always comes from the first level that has one, so what a script queues in a higher level
// runs as soon as that script ends.
class ActionQueue {
public:
    enum class Level { Initialize, Construct, Frame };
    enum class Kind {
        Code,        // bytecode on the clip's timeline
        Method,      // a call of the clip's event method, looked up when it runs
        Handler,     // a call of a function found when the entry was queued
        Construct,   // the clip's construct events and its registered class's constructor
    };
    struct Entry {
        ClipObject* clip = nullptr;
        Kind kind = Kind::Code;
        QByteArray code;
        QString method;
        Object* object = nullptr;   // the init object of a Construct, the function of a Handler
        bool runsAfterRemoval = false;   // unload events run though their clip is gone
    };

    void pushCode(Level level, ClipObject* clip, const QByteArray& code, bool runsAfterRemoval = false);
    void pushMethod(ClipObject* clip, const QString& method);
    // Unload handlers run though their clip is gone.
    void pushUnloadHandler(ClipObject* clip, Object* function);
    void pushConstruction(ClipObject* clip, Object* initObject);
    std::optional<Entry> takeNext() { return takeFromLevelsBefore(kLevelCount); }
    // The next script of the levels above the given one.
    std::optional<Entry> takeNextBefore(Level level) { return takeFromLevelsBefore(static_cast<std::size_t>(level)); }
    void clear();
    void appendReferences(std::vector<Object*>& found) const;

private:
    static constexpr std::size_t kLevelCount = 3;
    std::optional<Entry> takeFromLevelsBefore(std::size_t end);
    Entry& append(Level level, ClipObject* clip, Kind kind);

    std::array<std::deque<Entry>, kLevelCount> m_levels;
};

} // namespace swf
