#pragma once

#include "Value.h"

#include <deque>
#include <functional>
#include <vector>

namespace swf {

class Avm;
class Object;

// Events that happen after the frame's scripts: LocalConnection messages, the status events of
// connections and sockets that never open, file dialogs answered as cancelled. The work runs in
// the order it was queued; the values it needs are kept alive until then. Objects waiting for
// such events (a connected LocalConnection) are pinned so the collector keeps them too.
class DeferredEvents {
public:
    // More events than this waiting at once are dropped, so a looping script cannot exhaust memory.
    static constexpr std::size_t kMaxQueued = 4096;

    void queue(std::vector<Value> keep, std::function<void()> work);
    // Runs the events queued before this call; events may queue more for the next frame.
    void runQueued(Avm& avm);

    void pin(Object* object);
    void unpin(Object* object);

    void appendReferences(std::vector<Object*>& found) const;

private:
    struct Event {
        std::vector<Value> keep;
        std::function<void()> work;
    };
    std::deque<Event> m_events;
    std::vector<Object*> m_pinned;
};

} // namespace swf
