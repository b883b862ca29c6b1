#include "ActionQueue.h"

#include "ClipObject.h"

namespace swf {

void ActionQueue::pushCode(Level level, ClipObject* clip, const QByteArray& code, bool runsAfterRemoval)
{
    Entry entry;
    entry.clip = clip;
    entry.code = code;
    entry.runsAfterRemoval = runsAfterRemoval;
    m_levels[static_cast<std::size_t>(level)].push_back(std::move(entry));
}

void ActionQueue::pushMethod(ClipObject* clip, const QString& method)
{
    Entry entry;
    entry.clip = clip;
    entry.kind = Kind::Method;
    entry.method = method;
    m_levels[static_cast<std::size_t>(Level::Frame)].push_back(std::move(entry));
}

void ActionQueue::pushUnloadHandler(ClipObject* clip, Object* function)
{
    Entry entry;
    entry.clip = clip;
    entry.kind = Kind::Handler;
    entry.object = function;
    entry.runsAfterRemoval = true;
    m_levels[static_cast<std::size_t>(Level::Frame)].push_back(std::move(entry));
}

void ActionQueue::pushConstruction(ClipObject* clip, Object* initObject)
{
    Entry entry;
    entry.clip = clip;
    entry.kind = Kind::Construct;
    entry.object = initObject;
    m_levels[static_cast<std::size_t>(Level::Construct)].push_back(std::move(entry));
}

std::optional<ActionQueue::Entry> ActionQueue::takeFromLevelsBefore(std::size_t end)
{
    for (std::size_t index = 0; index < end; ++index) {
        if (!m_levels[index].empty()) {
            Entry entry = std::move(m_levels[index].front());
            m_levels[index].pop_front();
            return entry;
        }
    }
    return std::nullopt;
}

bool ActionQueue::empty() const
{
    for (const auto& level : m_levels) {
        if (!level.empty())
            return false;
    }
    return true;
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
            found.push_back(entry.clip);
            found.push_back(entry.object);
        }
    }
}

} // namespace swf
