/*
 * Keeps a first-in, first-out queue of deferred work together with the values each piece needs,
 * plus a list of pinned objects. appendReferences reports both to the collector.
 */
#include "DeferredEvents.h"

#include "Avm.h"

#include <algorithm>

namespace swf {

void DeferredEvents::queue(std::vector<Value> keep, std::function<void()> work)
{
    if (m_events.size() < kMaxQueued)
        m_events.push_back({std::move(keep), std::move(work)});
}

void DeferredEvents::runQueued(Avm& avm)
{
    // Counting down from the size at entry runs only the events already queued, so events queued
    // by the work wait for the next call. Each event is moved out and popped before it runs.
    for (std::size_t due = m_events.size(); due > 0 && !m_events.empty(); --due) {
        const Event event = std::move(m_events.front());
        m_events.pop_front();
        avm.reportingErrors(event.work);
    }
}

void DeferredEvents::pin(Object* object)
{
    // Pinning an object twice keeps one entry, so a single unpin releases it.
    if (std::find(m_pinned.begin(), m_pinned.end(), object) == m_pinned.end())
        m_pinned.push_back(object);
}

void DeferredEvents::unpin(Object* object)
{
    std::erase(m_pinned, object);
}

void DeferredEvents::appendReferences(std::vector<Object*>& found) const
{
    for (const Event& event : m_events) {
        for (const Value& value : event.keep)
            found.push_back(value.object());
    }
    found.insert(found.end(), m_pinned.begin(), m_pinned.end());
}

} // namespace swf
