#include "MovieLoading.h"

#include "Avm.h"
#include "BitmapSurface.h"
#include "ClipObject.h"
#include "FormEncoding.h"
#include "LoadVarsClass.h"
#include "MovieClip.h"
#include "MovieDefinition.h"
#include "SwfError.h"

#include <QImage>
#include <QRegularExpression>

namespace swf {

namespace {

std::shared_ptr<const MovieDefinition> parseMovie(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return nullptr;
    try {
        return MovieDefinition::fromBytes(*bytes);
    } catch (const SwfError&) {
        return nullptr;   // not a movie (or a damaged one): the load fails
    }
}

// A picture file (JPEG, PNG, GIF), recognised by its content rather than its name.
std::shared_ptr<BitmapSurface> parseImage(const QByteArray& bytes)
{
    const QImage image = QImage::fromData(bytes);
    if (image.isNull() || !BitmapSurface::allowedSize(image.width(), image.height()))
        return nullptr;
    return std::make_shared<BitmapSurface>(image, image.hasAlphaChannel());
}

// A movie shows with its URL, the variables of the URL's query set on its main timeline.
void showMovie(Avm& avm, MovieClip& clip, std::shared_ptr<const MovieDefinition> movie, const QString& url)
{
    clip.replaceMovie(std::move(movie), avm.requests().absoluteUrl(url));
    for (const auto& [name, value] : decodeVariables(url.section(QLatin1Char('?'), 1)))
        avm.setMember(Value(clip.object()), name, Value(value));
}

// Shows a file that arrived for a clip: a movie or a picture, and the clip emptied for
// anything else. Returns the bytes that count as loaded: none of a file that is neither.
qsizetype showFile(Avm& avm, MovieClip& clip, const QByteArray& bytes, const QString& url)
{
    if (const auto movie = parseMovie(bytes)) {
        showMovie(avm, clip, movie, url);
        return bytes.size();
    }
    if (auto image = parseImage(bytes)) {
        clip.showImage(std::move(image), avm.requests().absoluteUrl(url), bytes.size());
        return bytes.size();
    }
    clip.unloadMovie();
    return 0;
}

} // namespace

std::optional<int> levelNumber(const QString& target)
{
    if (!target.startsWith(QLatin1String("_level"), Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const int number = target.mid(6).toInt(&ok);
    return ok && number >= 0 ? std::optional<int>(number) : std::nullopt;
}

void loadMovieInto(Avm& avm, MovieClip& target, const QString& url, MovieArrived arrived)
{
    ClipObject* owner = target.object();
    Object* listener = arrived.listener;
    const auto done = [&avm, owner, url, arrived = std::move(arrived.call)](const std::optional<QByteArray>& bytes) {
        MovieClip* clip = owner->asClip();
        const qsizetype size = clip && bytes ? showFile(avm, *clip, *bytes, url) : 0;
        if (arrived)
            arrived(bytes ? owner->asClip() : nullptr, size);
    };
    avm.requests().request(url, owner, done, listener);
}

void loadMovieIntoLevel(Avm& avm, int level, const QString& url, MovieArrived arrived)
{
    Object* listener = arrived.listener;
    const auto done = [&avm, level, url, arrived = std::move(arrived.call)](const std::optional<QByteArray>& bytes) {
        const auto movie = parseMovie(bytes);
        if (movie) {
            MovieClip* clip = avm.level(level);
            showMovie(avm, clip ? *clip : avm.makeLevel(level), movie, url);
        }
        if (arrived)
            arrived(movie ? avm.level(level) : nullptr, bytes ? bytes->size() : 0);
    };
    avm.requests().request(url, nullptr, done, listener);
}

MovieClip* clipAtPath(Avm& avm, const QString& path)
{
    Object* timeline = avm.runningTimeline();
    MovieClip* clip = timeline && timeline->asClip() ? timeline->asClip() : &avm.root();
    static const QRegularExpression separators(QStringLiteral("[./:]"));
    QString rest = path;
    if (rest.startsWith(QLatin1Char('/'))) {
        clip = clip->rootClip();
        rest = rest.mid(1);
    }
    for (const QString& part : rest.split(separators, Qt::SkipEmptyParts)) {
        if (const std::optional<int> level = levelNumber(part))
            clip = avm.level(*level);
        else if (part.compare(QLatin1String("_root"), Qt::CaseInsensitive) == 0)
            clip = clip->rootClip();
        else if (part.compare(QLatin1String("_parent"), Qt::CaseInsensitive) == 0)
            clip = clip->parent();
        else if (part.compare(QLatin1String("this"), Qt::CaseInsensitive) != 0)
            clip = clip->childByName(part, avm.caseSensitive());
        if (!clip)
            return nullptr;
    }
    return clip;
}

void unloadMovieFrom(Avm& avm, MovieClip& target)
{
    if (!target.parent()) {
        unloadLevel(avm, target.depth());
        return;
    }
    ClipObject* owner = target.object();
    avm.requests().request(QString(), owner, [owner](const std::optional<QByteArray>&) {
        if (MovieClip* clip = owner->asClip())
            clip->unloadMovie();
    });
}

// The main movie stays: unloading level 0 only empties it.
void unloadLevel(Avm& avm, int level)
{
    avm.requests().request(QString(), nullptr, [&avm, level](const std::optional<QByteArray>&) {
        if (level == 0)
            avm.root().unloadMovie();
        else
            avm.removeLevel(level);
    });
}

// The URL a load of variables asks for, the clip's variables sent along as the method says.
QString sendVariables(Avm& avm, const QString& url, VariablesMethod method, Object* clip)
{
    if (method == VariablesMethod::None)
        return url;
    // Sent forms write spaces as "+" (a "+" itself is escaped, so nothing else reads as one).
    const QString form = formVariables(avm, Value(clip)).replace(QLatin1String("%20"), QLatin1String("+"));
    if (method == VariablesMethod::Get)
        return url + (url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + form;
    HostRequest request;
    request.kind = HostRequest::Kind::Fetch;
    request.url = url;
    request.method = QStringLiteral("POST");
    request.mimeType = QStringLiteral("application/x-www-form-urlencoded");
    request.body = form.toUtf8();
    avm.request(request);
    return url;
}

void loadVariablesInto(Avm& avm, MovieClip& target, const QString& url, VariablesMethod method)
{
    ClipObject* owner = target.object();
    avm.requests().request(sendVariables(avm, url, method, owner), owner, [&avm, owner](const std::optional<QByteArray>& bytes) {
        MovieClip* clip = owner->asClip();
        if (!clip || !bytes)
            return;
        for (const auto& [name, value] : decodeVariables(decodeLoadedText(*bytes, avm.version())))
            avm.setMember(Value(owner), name, Value(value));
        clip->dataLoaded();
    });
}

} // namespace swf
