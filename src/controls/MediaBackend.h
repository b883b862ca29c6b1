#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;

namespace player {

// The audio and video playing behind a media control. Qt Multimedia, and the sound libraries it
// brings, are loaded only when a course first plays a medium: the implementation lives in the
// media plug-in (MediaPlugin finds and loads it). The interface is header-only so that the
// plug-in needs nothing of the program but this file.
class MediaBackend {
public:
    struct Events {
        std::function<void(qint64 milliseconds)> durationChanged;
        std::function<void(const QString& text)> error;
    };

    virtual ~MediaBackend() = default;

    virtual void SetSource(const QUrl& source) = 0;
    virtual bool HasSource() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual bool Playing() const = 0;
    virtual bool Paused() const = 0;
    virtual qint64 Position() const = 0;
    virtual void SetPosition(qint64 milliseconds) = 0;
};

// The plug-in's entry point: a backend whose video, if any, is drawn inside `display` (may be
// null for sound only).
using MediaBackendFactory = MediaBackend* (*)(QWidget* display, MediaBackend::Events events);
inline constexpr const char* kMediaBackendFactoryName = "CreateMediaBackend";

}  // namespace player
