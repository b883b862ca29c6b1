#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace swf {

class Object;

// Files a movie asks for (loadMovie, loadVariables, LoadVars, XML, MovieClipLoader). The host
// fetches them by a name relative to the main movie's folder; the engine never reaches the
// network or a file outside that folder. A request completes on a later tick, as loading does
// in the Flash Player, whether the file was found or not.
class ResourceRequests {
public:
    // The bytes of a file below the movie's folder, or nothing when there is none.
    using Fetcher = std::function<std::optional<QByteArray>(const QString& name)>;
    using Completion = std::function<void(const std::optional<QByteArray>& bytes)>;

    // More requests than this waiting at once fail at once.
    static constexpr std::size_t kMaxPending = 1024;

    void setFetcher(Fetcher fetcher) { m_fetcher = std::move(fetcher); }
    // The main movie's own URL (file:///folder/movie.swf); relative requests resolve against it.
    void setMovieUrl(const QUrl& url) { m_movieUrl = url; }
    const QUrl& movieUrl() const { return m_movieUrl; }

    // The name below the movie's folder a URL stands for: relative names and file: URLs into
    // that folder; other schemes and names leaving the folder have none.
    std::optional<QString> localName(const QString& url) const;
    // The absolute URL a request names, as _url and the loaded movie see it.
    QString absoluteUrl(const QString& url) const;

    // Queues a request on behalf of an owner; it and a listener waiting for the request are kept
    // alive until it completes.
    void request(const QString& url, Object* owner, Completion done, Object* listener = nullptr);
    // Forgets the requests of an owner, which then never complete.
    void cancel(const Object* owner);
    bool isPending(const Object* owner) const;
    // Completes the requests made before this call; completions may make new ones.
    void completePending();
    // Work for after the scripts that completions queued have run (MovieClipLoader's onLoadInit),
    // done last first.
    void afterScripts(Object* owner, std::function<void()> work);
    void runAfterScripts();
    void appendReferences(std::vector<Object*>& found) const;

private:
    struct Pending {
        QString url;
        Object* owner;
        Completion done;
        Object* listener;
    };
    std::optional<QByteArray> fetch(const QString& url) const;

    Fetcher m_fetcher;
    QUrl m_movieUrl = QUrl(QStringLiteral("file:///movie.swf"));
    std::deque<Pending> m_pending;
    std::vector<std::pair<Object*, std::function<void()>>> m_afterScripts;
};

} // namespace swf
