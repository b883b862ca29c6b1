#include "ScriptTimers.h"

#include "Avm.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Timer calls of one frame, all timers together; a timer due more often misses the rest.
constexpr int kMaxCallsPerFrame = 1000;

} // namespace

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

// A timer runs as often as its interval fits into the time that passed, so a short one runs
// several times a frame; the actions each call queues run before the next call.
void ScriptTimers::advance(Avm& avm, double milliseconds)
{
    m_now += milliseconds;
    for (int calls = 0; calls < kMaxCallsPerFrame; ++calls) {
        const auto next = std::min_element(m_timers.begin(), m_timers.end(),
                                           [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (next == m_timers.end() || next->due > m_now)
            return;
        const Timer timer = *next;
        if (timer.repeat)
            next->due = timer.due + timer.interval;
        else
            m_timers.erase(next);
        fire(avm, timer);
        avm.reportingErrors([&] { avm.runQueue(); });
    }
    // Calls past the limit are dropped rather than owed to the next frame.
    for (Timer& timer : m_timers) {
        if (timer.due <= m_now)
            timer.due = m_now + timer.interval;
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
