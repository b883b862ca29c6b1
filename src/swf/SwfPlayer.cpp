#include "SwfPlayer.h"

#include "ActionRunner.h"
#include "Codes.h"
#include "Avm.h"
#include "ClipObject.h"
#include "MovieClip.h"
#include "MovieDefinition.h"
#include "SharedObjectClass.h"
#include "StageObject.h"
#include "SwfError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace swf {

SwfPlayer::SwfPlayer() = default;
// Shared objects are written when the movie closes, as the Flash Player writes them.
SwfPlayer::~SwfPlayer()
{
    if (m_avm)
        flushSharedObjects(*m_avm);
}

void SwfPlayer::load(const QByteArray& bytes, const QUrl& url)
{
    auto movie = MovieDefinition::fromBytes(bytes);
    m_url = url;
    if (m_avm)
        flushSharedObjects(*m_avm);
    m_avm.reset();
    m_movie = std::move(movie);
    m_avm = std::make_unique<Avm>(m_movie);
    m_started = false;
    m_quitRequested = false;
    connectHandlers();
    resizeStage(*m_avm, m_viewport);
}

void SwfPlayer::loadFile(const QString& path, const std::optional<QUrl>& url)
{
    const QFileInfo info(path);
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        throw SwfError(QStringLiteral("Cannot read %1").arg(path));
    const QByteArray bytes = file.readAll();
    setResourceLoader([folder = info.absoluteDir()](const QString& name) -> std::optional<QByteArray> {
        QFile loaded(folder.filePath(name));
        if (!QFileInfo(loaded).isFile() || !loaded.open(QIODevice::ReadOnly))
            return std::nullopt;
        return loaded.readAll();
    });
    load(bytes, url.value_or(QUrl::fromLocalFile(info.absoluteFilePath())));
}

int SwfPlayer::version() const { return m_movie ? m_movie->version() : 0; }
double SwfPlayer::frameRate() const { return m_movie ? m_movie->frameRate() : 0; }
Rect SwfPlayer::stage() const { return m_movie ? m_movie->stage() : Rect{}; }
quint32 SwfPlayer::backgroundColor() const { return m_movie ? m_movie->backgroundColor() : 0xffffff; }
int SwfPlayer::totalFrames() const { return m_avm ? m_avm->root().totalFrames() : 0; }
int SwfPlayer::currentFrame() const { return m_avm ? std::max(1, m_avm->root().currentFrame()) : 0; }
bool SwfPlayer::isPlaying() const { return m_avm && m_avm->root().isPlaying(); }
std::size_t SwfPlayer::objectCount() const { return m_avm ? m_avm->objectCount() : 0; }
const MovieClip* SwfPlayer::root() const { return m_avm ? &m_avm->root() : nullptr; }

void SwfPlayer::play()
{
    if (m_avm)
        m_avm->root().play();
}

void SwfPlayer::stop()
{
    if (m_avm)
        m_avm->root().stop();
}

void SwfPlayer::gotoFrame(int frame)
{
    if (!m_avm)
        return;
    const Avm::HostCall call(*m_avm);
    m_started = true;
    m_avm->reportingErrors([&] {
        m_avm->root().gotoFrame(frame, false);
        m_avm->runQueue();
    });
}

void SwfPlayer::setViewportSize(QSize size)
{
    m_viewport = size;
    if (!m_avm)
        return;
    const Avm::HostCall call(*m_avm);
    m_avm->reportingErrors([&] {
        resizeStage(*m_avm, size);
        m_avm->runQueue();
    });
}

void SwfPlayer::tick()
{
    if (!m_avm)
        return;
    const Avm::HostCall call(*m_avm);
    m_avm->reportingErrors([&] {
        if (m_started) {
            m_avm->advanceClips();
        } else {
            m_started = true;
            m_avm->root().enterFirstFrame();
        }
        m_avm->runQueue();
        m_avm->runTimers();
        m_avm->deferredEvents().runQueued(*m_avm);
        m_avm->runQueue();
        // Files asked for during the frame arrive after its scripts.
        m_avm->requests().completePending();
        m_avm->runQueue();
        m_avm->requests().runAfterScripts();
        m_avm->runQueue();
    });
}

// Host access to variables runs a tiny script on the main timeline, so that paths resolve
// exactly as they do in the movie's own scripts.
QByteArray SwfPlayer::pushString(const QString& text) const
{
    QByteArray data(1, '\0');
    data += version() >= 6 ? text.toUtf8() : text.toLatin1();
    data += '\0';
    QByteArray action(1, char(ActionCode::Push));
    action += char(data.size() & 0xff);
    action += char((data.size() >> 8) & 0xff);
    return action + data;
}

void SwfPlayer::setVariable(const QString& path, const QString& value)
{
    runSnippet(pushString(path) + pushString(value) + QByteArray(1, char(ActionCode::SetVariable)));
}

QString SwfPlayer::getVariable(const QString& path)
{
    return runSnippet(pushString(path) + QByteArray(1, char(ActionCode::GetVariable)) + QByteArray(1, char(ActionCode::Return)));
}

QString SwfPlayer::runSnippet(const QByteArray& code)
{
    if (!m_avm)
        return QString();
    const Avm::HostCall call(*m_avm);
    ExecContext context;
    context.timeline = m_avm->root().object();
    context.originalTimeline = context.timeline;
    context.thisValue = Value(context.timeline);
    QString text;
    m_avm->reportingErrors([&] {
        const Value result = ActionRunner(*m_avm, context).run(code);
        text = result.isUndefined() ? QString() : m_avm->toString(result);
    });
    return text;
}

void SwfPlayer::setTraceHandler(std::function<void(const QString&)> handler)
{
    m_onTrace = std::move(handler);
    connectHandlers();
}

void SwfPlayer::setFsCommandHandler(std::function<void(const QString&, const QString&)> handler)
{
    m_onFsCommand = std::move(handler);
    connectHandlers();
}

void SwfPlayer::setErrorHandler(std::function<void(const QString&)> handler)
{
    m_onError = std::move(handler);
    connectHandlers();
}

void SwfPlayer::setResourceLoader(std::function<std::optional<QByteArray>(const QString& name)> loader)
{
    m_loader = std::move(loader);
    connectHandlers();
}

void SwfPlayer::setRequestHandler(std::function<void(const HostRequest&)> handler)
{
    m_onRequest = std::move(handler);
    connectHandlers();
}

void SwfPlayer::setSharedObjectFolder(const QString& folder)
{
    m_sharedObjectFolder = folder;
    connectHandlers();
}

void SwfPlayer::connectHandlers()
{
    if (!m_avm)
        return;
    m_avm->setSharedObjectFolder(m_sharedObjectFolder);
    m_avm->requests().setFetcher(m_loader);
    m_avm->requests().setMovieUrl(m_url);
    m_avm->onTrace = m_onTrace;
    m_avm->onFsCommand = [this](const QString& command, const QString& argument) {
        m_quitRequested = m_quitRequested || command.compare(QLatin1String("quit"), Qt::CaseInsensitive) == 0;
        if (m_onFsCommand)
            m_onFsCommand(command, argument);
    };
    m_avm->onError = m_onError;
    m_avm->onRequest = m_onRequest;
}

} // namespace swf
