#pragma once

#include <QString>

namespace player {

// Bounds how deeply actions may start further actions: a button whose action clicks itself,
// controls clicking each other, scenes opening each other with "form_show". The level that
// would pass its limit is refused with one message naming the action; every enclosing action
// then stops too, and the program goes on once the outermost one has returned.
class ActionNesting {
public:
    enum class Level {
        Action,  // one dispatch of an action string
        Window,  // one scene window shown by "form_show"
    };
    static constexpr int kMaxActionDepth = 64;
    static constexpr int kMaxWindowDepth = 16;

    ActionNesting(Level level, const QString& action);
    ~ActionNesting();
    ActionNesting(const ActionNesting&) = delete;
    ActionNesting& operator=(const ActionNesting&) = delete;

    // False when this level was refused or an action too deep is being unwound.
    bool Entered() const { return entered_; }
    // True while an action too deep is being unwound: enclosing actions run no further commands.
    static bool Unwinding();

private:
    Level level_;
    bool entered_ = false;
};

}  // namespace player
