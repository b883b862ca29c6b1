/*
 * Keeps two depth counters shared by the whole program, one for nested action dispatches and one
 * for nested modal scenes, plus a flag that is set when either would pass its limit. Each guard
 * raises its counter when built and lowers it when destroyed, but only if it entered. The flag
 * clears once both counters are back at zero.
 */
#include "ActionNesting.h"

#include "Ui.h"

namespace player {

namespace {

// Everything runs on the interface thread, so plain counters are enough.
int actionDepth = 0;
int windowDepth = 0;
bool unwinding = false;

int& DepthOf(ActionNesting::Level level)
{
    return level == ActionNesting::Level::Action ? actionDepth : windowDepth;
}

int LimitOf(ActionNesting::Level level)
{
    return level == ActionNesting::Level::Action ? ActionNesting::kMaxActionDepth : ActionNesting::kMaxWindowDepth;
}

QString RefusalText(ActionNesting::Level level, const QString& action)
{
    if (level == ActionNesting::Level::Action)
        return QString::fromUtf8("Действия вызывают друг друга слишком глубоко (более %1 уровней); "
                                 "выполнение остановлено на действии: %2")
            .arg(ActionNesting::kMaxActionDepth)
            .arg(action);
    return QString::fromUtf8("Окна открывают друг друга слишком глубоко (более %1 окон); "
                             "окно не открыто: %2")
        .arg(ActionNesting::kMaxWindowDepth)
        .arg(action);
}

}  // namespace

ActionNesting::ActionNesting(Level level, const QString& action) : level_(level)
{
    if (unwinding)
        return;
    // With 64 actions already entered, a 65th is refused: the error box appears once, and every
    // guard built after it stays unentered until the nesting drains.
    if (DepthOf(level) >= LimitOf(level)) {
        unwinding = true;
        Ui::Instance().ErrorBox(RefusalText(level, action));
        return;
    }
    ++DepthOf(level);
    entered_ = true;
}

ActionNesting::~ActionNesting()
{
    if (entered_)
        --DepthOf(level_);
    // Clearing only at depth zero keeps the enclosing actions stopped until the outermost one has
    // returned.
    if (actionDepth == 0 && windowDepth == 0)
        unwinding = false;
}

bool ActionNesting::Unwinding()
{
    return unwinding;
}

}  // namespace player
