/*
 * Plays a media file through a backend that MediaPlugin creates on the first load, bound to the
 * display widget, with a TrackBarBinding set up with 2500 ms. The binding gets three callbacks:
 * one stops following and stops the device, one seeks to a position, follows again and plays, and
 * one reports the position. Every operation but LoadFile needs a loaded source and throws AppError
 * otherwise; Position alone answers 0 without a backend.
 */
#include "SkMedia.h"

#include "AppError.h"
#include "MediaPlugin.h"
#include "PathUtils.h"
#include "TrackBarBinding.h"
#include "Ui.h"

#include <QFileInfo>
#include <QUrl>

namespace player {

namespace {

constexpr int kPositionMilliseconds = 2500;

// The platform media player's error texts.
const char* const kNoDevice = "No MCI device open";
const char* const kCannotOpen = "Cannot find the specified file. Make sure the path and filename are correct.";

}  // namespace

TSkMedia::TSkMedia(QObject* window, QWidget* display)
    : QObject(window),
      display_(display),
      bar_(new TrackBarBinding(kPositionMilliseconds,
                               {[this] {
                                    bar_->StopFollowing();
                                    RequireDevice().Stop();
                                },
                                [this](int position) {
                                    MediaBackend& device = RequireDevice();
                                    device.SetPosition(position);
                                    bar_->StartFollowing();
                                    device.Play();
                                },
                                [this] { return int(Position()); }},
                               this))
{
}

TSkMedia::~TSkMedia() = default;

MediaBackend& TSkMedia::Backend()
{
    if (!backend_) {
        QString error;
        // The backend's duration becomes the track bar's maximum, and its error texts are reported
        // through Ui.
        backend_ = MediaPlugin::Create(display_, {[this](qint64 duration) { bar_->SetMaximum(int(duration)); },
                                                  [](const QString& text) { Ui::Instance().ReportError(text); }},
                                       error);
        // On failure backend_ stays null, so the next load tries to create it again.
        if (!backend_)
            throw AppError(AppError::Kind::Other, error);
    }
    return *backend_;
}

void TSkMedia::LoadFile(const QString& name)
{
    if (name.isEmpty())
        return;
    // The name is kept before the file check, so FileName reports it even when the load then
    // fails.
    fileName_ = name;
    if (backend_) {
        // The previous source is stopped and cleared first, so nothing plays on after a failed
        // load.
        backend_->Stop();
        backend_->SetSource(QUrl());
    }
    const QString path = FileSystemPath(ProgramPath(name));
    if (!QFileInfo(path).isFile())
        throw AppError(AppError::Kind::FileOpen, QString::fromLatin1(kCannotOpen));
    Backend().SetSource(QUrl::fromLocalFile(path));
    // Following starts here only with a bar bound; Play starts it again in any case.
    if (bar_->Bar())
        bar_->StartFollowing();
    Play();
}

void TSkMedia::Play()
{
    bar_->StartFollowing();
    RequireDevice().Play();
}

void TSkMedia::Pause()
{
    MediaBackend& device = RequireDevice();
    // Pause toggles: a playing device pauses and a paused one plays again, yet following stops in
    // both cases.
    if (device.Playing())
        device.Pause();
    else if (device.Paused())
        device.Play();
    bar_->StopFollowing();
}

void TSkMedia::Stop()
{
    bar_->StopFollowing();
    MediaBackend& device = RequireDevice();
    device.Stop();
    // Stopping also rewinds to the start.
    device.SetPosition(0);
}

void TSkMedia::BindTrackBar(TSkTrackBar* bar)
{
    bar_->Bind(bar);
}

bool TSkMedia::Following() const
{
    return bar_->Following();
}

qint64 TSkMedia::Position() const
{
    return backend_ ? backend_->Position() : 0;
}

MediaBackend& TSkMedia::RequireDevice() const
{
    // A backend not yet created, or one without a source, raises the error; this never creates the
    // backend.
    if (!backend_ || !backend_->HasSource())
        throw AppError(AppError::Kind::Other, QString::fromLatin1(kNoDevice));
    return *backend_;
}

}  // namespace player
