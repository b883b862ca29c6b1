#pragma once

#include "Value.h"

#include <QString>
#include <vector>

namespace swf {

class Avm;
class Object;

// The timers of setInterval and setTimeout. They run on the movie clock, which advances by one
// frame's duration a tick, so a movie behaves the same however fast it is played.
class ScriptTimers {
public:
    // Timers one movie may have at once; setInterval past this gives undefined.
    static constexpr std::size_t kMaxTimers = 10'000;

    // setInterval(function, ms, args…) or setInterval(object, "method", ms, args…); the id, or
    // undefined when the arguments name nothing to call.
    Value add(Avm& avm, const std::vector<Value>& args, bool repeat);
    bool remove(int id);
    // Advances the clock and runs the timers that are due, each as often as it fell due (up to a
    // limit a frame), the actions each call queues run before the next call.
    void advance(Avm& avm, double milliseconds);
    void appendReferences(std::vector<Object*>& found) const;

private:
    struct Timer {
        int id = 0;
        Value target;    // a function, or the object whose method is called
        QString method;  // empty for a function
        std::vector<Value> args;
        double interval = 0;
        double due = 0;
        bool repeat = true;
    };
    void fire(Avm& avm, const Timer& timer);

    std::vector<Timer> m_timers;
    double m_now = 0;
    int m_lastId = 0;
};

} // namespace swf
