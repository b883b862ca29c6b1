/*
 * Connects one track bar at a time to the handlers. On each tick the timer copies position() into
 * the bar, and the bar's press and release reach pressed and released through GuardedCall.
 */
#include "TrackBarBinding.h"

#include "ErrorGuard.h"
#include "SkTrackBar.h"

namespace player {

TrackBarBinding::TrackBarBinding(int intervalMilliseconds, Handlers handlers, QObject* owner)
    : QObject(owner), handlers_(std::move(handlers))
{
    timer_.setInterval(intervalMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // bar_ is a QPointer, so once the bar is destroyed a tick does nothing; position must be
        // set while the timer runs.
        if (bar_)
            bar_->setValue(handlers_.position());
    });
}

void TrackBarBinding::Bind(TSkTrackBar* bar)
{
    // The old bar keeps its signals but no longer reaches this binding.
    if (bar_) {
        disconnect(bar_, &TSkTrackBar::mouseDown, this, nullptr);
        disconnect(bar_, &TSkTrackBar::mouseUp, this, nullptr);
    }
    bar_ = bar;
    if (!bar)
        return;
    // Every other receiver of the new bar's press and release is cut off, so only these handlers
    // answer them.
    disconnect(bar, &TSkTrackBar::mouseDown, nullptr, nullptr);
    disconnect(bar, &TSkTrackBar::mouseUp, nullptr, nullptr);
    // The player's errors end in these slots; they must not unwind through Qt's signal code.
    connect(bar, &TSkTrackBar::mouseDown, this, [this] { GuardedCall(handlers_.pressed); });
    connect(bar, &TSkTrackBar::mouseUp, this, [this] { GuardedCall([this] { handlers_.released(bar_->value()); }); });
}

void TrackBarBinding::SetMaximum(int maximum)
{
    if (bar_)
        bar_->setMaximum(maximum);
}

}  // namespace player
