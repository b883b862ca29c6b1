/*
 * A single event filter on qApp, created on first use and owned by qApp, holds the current owner
 * and handler. Set replaces both. ClearIf empties them only when the owner matches.
 */
#include "HintHook.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace player {

namespace {

// Watches the application's tool-tip events and lets the current handler replace the hint.
class HintFilter : public QObject {
public:
    const void* owner = nullptr;
    HintHook::Handler handler;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Tool-tip events on non-widget objects, and any event while no handler is set, pass
        // through to normal handling.
        if (event->type() != QEvent::ToolTip || !handler || !watched->isWidgetType())
            return false;
        auto* control = static_cast<QWidget*>(watched);
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto hint = handler({control, help->pos()});
        // Returning false lets Qt show the control's own tool tip.
        if (!hint)
            return false;
        QToolTip::showText(hint->position, hint->text, control, hint->cursorRect);
        // Consuming the event stops Qt from replacing the shown hint with the control's own.
        return true;
    }
};

HintFilter& Filter()
{
    static HintFilter* filter = [] {
        auto* f = new HintFilter;
        f->setParent(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    return *filter;
}

}  // namespace

namespace HintHook {

void Set(const void* owner, Handler handler)
{
    Filter().owner = owner;
    Filter().handler = std::move(handler);
}

void ClearIf(const void* owner)
{
    // When a newer owner has taken over, its handler stays in place.
    if (Filter().owner == owner) {
        Filter().owner = nullptr;
        Filter().handler = nullptr;
    }
}

}  // namespace HintHook

}  // namespace player
