#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace player {

class MediaBackend;
class TrackBarBinding;
class TSkTrackBar;

// An audio or video player of a scene. It has no surface of its own: video is drawn inside the
// control it is placed in. The operations raise AppError "No MCI device open" when nothing is
// loaded, as the platform's media player did. The playing itself is set up with the first file.
class TSkMedia : public QObject {
    Q_OBJECT
public:
    // `window` owns the player; `display` is the control video is drawn in.
    TSkMedia(QObject* window, QWidget* display);
    ~TSkMedia() override;

    // Loads the file (resolved against the program folder) and plays it. A file that cannot be
    // opened raises AppError with the player's error text; the name is kept, nothing plays.
    void LoadFile(const QString& name);
    void Play();
    void Pause();
    void Stop();
    void BindTrackBar(TSkTrackBar* bar);

    const QString& FileName() const { return fileName_; }
    bool Following() const;
    qint64 Position() const;

private:
    MediaBackend& Backend();
    MediaBackend& RequireDevice() const;

    QString fileName_;
    QPointer<QWidget> display_;
    std::unique_ptr<MediaBackend> backend_;
    TrackBarBinding* bar_;
};

}  // namespace player
