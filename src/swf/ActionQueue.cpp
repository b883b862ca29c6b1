/*
 * Fills and drains the three deques declared in the header. Each push helper appends one Entry to
 * the back of a level. takeFromLevelsBefore returns the front entry of the first non-empty level
 * below its bound, so entries within a level run first in, first out.
 */
#include "ActionQueue.h"

#include "ClipObject.h"

namespace swf {

void ActionQueue::pushCode(Level level, ClipObject* clip, const QByteArray& code, bool runsAfterRemoval)
{
    Entry& entry = append(level, clip, Kind::Code);
    entry.code = code;
    entry.runsAfterRemoval = runsAfterRemoval;
}

void ActionQueue::pushMethod(ClipObject* clip, const QString& method)
{
    append(Level::Frame, clip, Kind::Method).method = method;
}

void ActionQueue::pushUnloadHandler(ClipObject* clip, Object* function)
{
    Entry& entry = append(Level::Frame, clip, Kind::Handler);
    entry.object = function;
    entry.runsAfterRemoval = true;
}

void ActionQueue::pushConstruction(ClipObject* clip, Object* initObject)
{
    append(Level::Construct, clip, Kind::Construct).object = initObject;
}

ActionQueue::Entry& ActionQueue::append(Level level, ClipObject* clip, Kind kind)
{
    Entry& entry = m_levels[static_cast<std::size_t>(level)].emplace_back();
    entry.clip = clip;
    entry.kind = kind;
    return entry;
}

std::optional<ActionQueue::Entry> ActionQueue::takeFromLevelsBefore(std::size_t end)
{
    // The bound is exclusive: takeNextBefore(Frame) passes 2, so only Initialize and Construct are
    // searched.
    for (std::size_t index = 0; index < end; ++index) {
        if (!m_levels[index].empty()) {
            Entry entry = std::move(m_levels[index].front());
            m_levels[index].pop_front();
            return entry;
        }
    }
    return std::nullopt;
}

void ActionQueue::clear()
{
    for (auto& level : m_levels)
        level.clear();
}

void ActionQueue::appendReferences(std::vector<Object*>& found) const
{
    for (const auto& level : m_levels) {
        for (const Entry& entry : level) {
            // Each entry adds two pointers, and the second is null when the entry has no object.
            found.push_back(entry.clip);
            found.push_back(entry.object);
        }
    }
}

} // namespace swf
