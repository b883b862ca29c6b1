/*
 * Implements MediaBackend over a QMediaPlayer with its own audio output, forwarding duration
 * changes and errors to the callbacks in Events. When a display widget is given, a video widget
 * made a child of it fills its area while the medium has a picture. The playback calls pass
 * straight to the player.
 */
#include "QtMediaBackend.h"

#include <QVideoWidget>

namespace player {

QtMediaBackend::QtMediaBackend(QWidget* display, Events events) : events_(std::move(events))
{
    // In Qt 6 a QMediaPlayer without an audio output plays no sound.
    player_.setAudioOutput(&audio_);
    if (display)
        ShowVideo(display);
    // Each callback is checked before use, so any of them may be left empty.
    QObject::connect(&player_, &QMediaPlayer::durationChanged, [this](qint64 duration) {
        if (events_.durationChanged)
            events_.durationChanged(duration);
    });
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, [this](QMediaPlayer::Error, const QString& text) {
        if (events_.error)
            events_.error(text);
    });
}

void QtMediaBackend::ShowVideo(QWidget* display)
{
    // The display owns the video widget. Because video_ is a QPointer, it becomes null if the
    // display deletes the widget.
    video_ = new QVideoWidget(display);
    video_->hide();
    player_.setVideoOutput(video_);
    // The connection's context is video_, so the handler stops when the widget goes. The size is
    // taken from the display only when the video state changes.
    QObject::connect(&player_, &QMediaPlayer::hasVideoChanged, video_, [this, display](bool hasVideo) {
        video_->setGeometry(display->rect());
        video_->setVisible(hasVideo);
    });
}

void QtMediaBackend::SetSource(const QUrl& source)
{
    player_.setSource(source);
}

bool QtMediaBackend::HasSource() const
{
    // An empty URL means no source has been set.
    return !player_.source().isEmpty();
}

void QtMediaBackend::Play()
{
    player_.play();
}

void QtMediaBackend::Pause()
{
    player_.pause();
}

void QtMediaBackend::Stop()
{
    player_.stop();
}

bool QtMediaBackend::Playing() const
{
    return player_.playbackState() == QMediaPlayer::PlayingState;
}

bool QtMediaBackend::Paused() const
{
    return player_.playbackState() == QMediaPlayer::PausedState;
}

qint64 QtMediaBackend::Position() const
{
    return player_.position();
}

void QtMediaBackend::SetPosition(qint64 milliseconds)
{
    player_.setPosition(milliseconds);
}

}  // namespace player

// The plug-in's entry point, found by name when the program first plays a medium.
extern "C" Q_DECL_EXPORT player::MediaBackend* CreateMediaBackend(QWidget* display, player::MediaBackend::Events events)
{
    // The caller owns the returned backend.
    return new player::QtMediaBackend(display, std::move(events));
}
