#pragma once

#include "MediaBackend.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>

class QVideoWidget;

namespace player {

// Plays through Qt Multimedia; video is drawn by a video widget filling the display control
// while the medium has a picture.
class QtMediaBackend : public MediaBackend {
public:
    QtMediaBackend(QWidget* display, Events events);

    void SetSource(const QUrl& source) override;
    bool HasSource() const override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    bool Playing() const override;
    bool Paused() const override;
    qint64 Position() const override;
    void SetPosition(qint64 milliseconds) override;

private:
    void ShowVideo(QWidget* display);

    Events events_;
    QMediaPlayer player_;
    QAudioOutput audio_;
    QPointer<QVideoWidget> video_;
};

}  // namespace player
