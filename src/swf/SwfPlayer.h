#pragma once

#include "Geometry.h"
#include "HostRequest.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUrl>
#include <optional>
#include <cstddef>
#include <functional>
#include <memory>

namespace swf {

class Avm;
class MovieClip;
class MovieDefinition;

// What a host sees of the engine: load a movie, drive it tick by tick, control its main
// timeline, read and write its variables, and hear its trace lines and FSCommand calls.
// Frame numbers are 1-based, as in scripts.
class SwfPlayer {
public:
    SwfPlayer();
    ~SwfPlayer();

    // Throws SwfError when the bytes are not a readable movie; the previous movie stays loaded.
    // The URL (file:///folder/movie.swf) is what the movie sees as its own, and the folder the
    // files it loads are looked for in.
    void load(const QByteArray& bytes, const QUrl& url = QUrl(QStringLiteral("file:///movie.swf")));
    // Fetches the files the movie loads by their names relative to its folder (see
    // ResourceRequests); without one every load fails.
    void setResourceLoader(std::function<std::optional<QByteArray>(const QString& name)> loader);
    // Where the movie's shared objects are kept (for each course its own); empty keeps none.
    void setSharedObjectFolder(const QString& folder);
    // Loads a movie file that loads its files from its own folder (the standalone player's way).
    // The URL the movie sees as its own is the file's unless one is given. Throws SwfError when
    // the file cannot be read or is not a movie.
    void loadFile(const QString& path, const std::optional<QUrl>& url = std::nullopt);
    bool isLoaded() const { return m_avm != nullptr; }

    int version() const;
    double frameRate() const;
    Rect stage() const;
    quint32 backgroundColor() const;
    int totalFrames() const;
    int currentFrame() const;
    bool isPlaying() const;
    // A script called FSCommand "quit"; a standalone player ends after the frame.
    bool quitRequested() const { return m_quitRequested; }

    void play();
    void stop();
    void gotoFrame(int frame);
    // Shows the first frame on the first call, then advances every playing timeline one frame.
    void tick();
    // The size of the host's area for the movie, in pixels, which a movie that does not scale
    // takes as its stage's size.
    void setViewportSize(QSize size);

    void setVariable(const QString& path, const QString& value);
    QString getVariable(const QString& path);

    // Live script objects; unreachable ones are freed as the movie plays.
    std::size_t objectCount() const;

    // The display list and the movie's characters, for a renderer; null before a movie is loaded.
    const MovieClip* root() const;
    const std::shared_ptr<const MovieDefinition>& movie() const { return m_movie; }

    void setTraceHandler(std::function<void(const QString&)> handler);
    void setFsCommandHandler(std::function<void(const QString&, const QString&)> handler);
    void setErrorHandler(std::function<void(const QString&)> handler);
    // Told of the pages the movie asks to open, the sockets it connects and the data it sends
    // with its loads; none is opened, connected or sent.
    void setRequestHandler(std::function<void(const HostRequest&)> handler);

private:
    QByteArray pushString(const QString& text) const;
    QString runSnippet(const QByteArray& code);
    void connectHandlers();

    std::shared_ptr<const MovieDefinition> m_movie;
    std::unique_ptr<Avm> m_avm;
    bool m_started = false;
    bool m_quitRequested = false;
    std::function<void(const QString&)> m_onTrace;
    std::function<void(const QString&, const QString&)> m_onFsCommand;
    std::function<void(const QString&)> m_onError;
    std::function<void(const HostRequest&)> m_onRequest;
    std::function<std::optional<QByteArray>(const QString&)> m_loader;
    QUrl m_url;
    QString m_sharedObjectFolder;
    QSize m_viewport;
};

} // namespace swf
