#include "ScriptTimers.h"

#include "Avm.h"

#include <algorithm>
#include <cmath>

namespace swf {

Value ScriptTimers::add(Avm& avm, const std::vector<Value>& args, bool repeat)
{
    if (args.empty() || !args[0].isObject() || m_timers.size() >= kMaxTimers)
        return Value();
    Timer timer;
    timer.repeat = repeat;
    timer.target = args[0];
    std::size_t next = 1;
    if (!args[0].object()->asFunction()) {   // an object and the name of its method
        if (args.size() < 3)
            return Value();
        timer.method = avm.toString(args[1]);
        next = 2;
    }
    // Without an interval nothing is set; one that is not a number counts as 0.
    if (next >= args.size() || args[next].isUndefined())
        return Value();
    const double interval = avm.toNumber(args[next]);
    timer.interval = std::isfinite(interval) ? std::max(interval, 0.0) : 0;
    timer.args.assign(args.begin() + static_cast<std::ptrdiff_t>(std::min(next + 1, args.size())), args.end());
    timer.due = m_now + timer.interval;
    timer.id = ++m_lastId;
    m_timers.push_back(std::move(timer));
    return Value(m_lastId);
}

bool ScriptTimers::remove(int id)
{
    return std::erase_if(m_timers, [id](const Timer& timer) { return timer.id == id; }) > 0;
}

void ScriptTimers::advance(Avm& avm, double milliseconds)
{
    m_now += milliseconds;
    std::vector<int> due;
    for (const Timer& timer : m_timers) {
        if (timer.due <= m_now)
            due.push_back(timer.id);
    }
    for (int id : due) {
        // A timer may have been cleared by one that ran before it.
        auto it = std::find_if(m_timers.begin(), m_timers.end(), [id](const Timer& timer) { return timer.id == id; });
        if (it == m_timers.end())
            continue;
        const Timer timer = *it;
        if (timer.repeat) {
            it->due = timer.due + timer.interval;
            if (it->due <= m_now)   // a late tick does not make up for the calls it missed
                it->due = m_now + timer.interval;
        } else {
            m_timers.erase(it);
        }
        fire(avm, timer);
    }
}

void ScriptTimers::fire(Avm& avm, const Timer& timer)
{
    avm.reportingErrors([&] {
        if (timer.method.isEmpty())
            avm.call(timer.target, Value(), timer.args);
        else
            avm.call(avm.getMember(timer.target, timer.method), timer.target, timer.args);
    });
}

void ScriptTimers::appendReferences(std::vector<Object*>& found) const
{
    for (const Timer& timer : m_timers) {
        found.push_back(timer.target.object());
        for (const Value& arg : timer.args)
            found.push_back(arg.object());
    }
}

} // namespace swf
