#include "FlashWidget.h"

#include "AppError.h"
#include "FileIO.h"
#include "PathUtils.h"
#include "ResourceLoader.h"
#include "swf/MovieRenderer.h"
#include "swf/SwfError.h"
#include "swf/SwfPlayer.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QPainter>
#include <QUrl>
#include <QPointer>
#include <utility>
#include <cmath>

namespace player {

namespace {

constexpr double kDefaultFrameRate = 12.0;

// Files a movie loads come through the course's resource loading, by their names next to the
// movie: a loose file first, else the member of the data archive.
std::function<std::optional<QByteArray>(const QString&)> CourseFiles(const QString& moviePath)
{
    QString folder = RelativeToProgramFolder(QFileInfo(moviePath).absolutePath() + u'/');
    return [folder = folder.replace(u'/', u'\\')](const QString& name) -> std::optional<QByteArray> {
        try {
            return GetData(folder + QString(name).replace(u'/', u'\\'));
        } catch (const AppError&) {
            return std::nullopt;
        }
    };
}

// Shared objects of the movies of one course stay together and apart from other courses'.
QString SharedObjectFolder()
{
    const QByteArray course = QCryptographicHash::hash(ProgramFolder().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return WindowsFolder() + QStringLiteral("shared-objects/") + QString::fromLatin1(course);
}

}  // namespace

// Counts a call into the engine that may run scripts, for as long as the widget lives.
class FlashWidget::ScriptCall {
public:
    explicit ScriptCall(FlashWidget* widget) : widget_(widget) { ++widget->scriptCalls_; }
    ~ScriptCall()
    {
        if (widget_)
            --widget_->scriptCalls_;
    }
    ScriptCall(const ScriptCall&) = delete;
    ScriptCall& operator=(const ScriptCall&) = delete;

private:
    QPointer<FlashWidget> widget_;
};

FlashWidget::FlashWidget(QWidget* parent) : QWidget(parent), renderer_(std::make_unique<swf::MovieRenderer>())
{
    connect(&ticks_, &QTimer::timeout, this, &FlashWidget::Tick);
    SetMenu(false);
}

FlashWidget::~FlashWidget() = default;

// The player is held by the call, so it outlives a replacement or this widget's destruction
// by the script it runs. Tells whether the widget is still there afterwards.
template <typename Work>
bool FlashWidget::RunScripts(Work work)
{
    if (!player_)
        return true;
    const QPointer<FlashWidget> alive(this);
    const std::shared_ptr<swf::SwfPlayer> player = player_;
    {
        const ScriptCall call(this);
        work(*player);
    }
    return !alive.isNull();
}

// Commands of a movie that has been replaced, or of a widget that is gone, are not heard.
void FlashWidget::ConnectHandlers(swf::SwfPlayer& player)
{
    player.setFsCommandHandler([widget = QPointer<FlashWidget>(this), &player](const QString& command,
                                                                              const QString& arguments) {
        if (widget && widget->player_.get() == &player)
            emit widget->fsCommand(command, arguments);
    });
}

void FlashWidget::SetMovie(const QString& path)
{
    const QByteArray bytes = ReadWholeFile(path);
    auto next = std::make_shared<swf::SwfPlayer>();
    next->setResourceLoader(CourseFiles(path));
    next->setSharedObjectFolder(SharedObjectFolder());
    try {
        next->load(bytes, QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    } catch (const swf::SwfError& error) {
        throw AppError(AppError::Kind::DamagedData, QStringLiteral("%1: %2").arg(path, error.text()));
    }
    ConnectHandlers(*next);
    player_ = std::move(next);
    deferredGoto_.reset();
    deferredPlaying_.reset();
    firstFramePending_ = false;
    RestartTicks();
    if (ScriptRunning())
        Defer(std::nullopt);
    else
        AdvanceFrame();  // shows the first frame, as the control did on loading
}

// Work for after the running script: the first frame of a replacement, then a goto, then
// play or stop as the host last asked.
void FlashWidget::Defer(std::optional<int> gotoFrame)
{
    if (gotoFrame) {
        deferredGoto_ = gotoFrame;
        deferredPlaying_.reset();   // asked for after the goto
    } else {
        firstFramePending_ = true;
    }
    if (!deferredScheduled_) {
        deferredScheduled_ = true;
        QTimer::singleShot(0, this, &FlashWidget::RunDeferred);
    }
}

bool FlashWidget::HasDeferred() const
{
    return firstFramePending_ || deferredGoto_ || deferredPlaying_;
}

void FlashWidget::RunDeferred()
{
    deferredScheduled_ = false;
    if (ScriptRunning())
        return;   // the next tick runs it
    const std::optional<int> frame = std::exchange(deferredGoto_, std::nullopt);
    const std::optional<bool> playing = std::exchange(deferredPlaying_, std::nullopt);
    const QPointer<FlashWidget> alive(this);
    if (std::exchange(firstFramePending_, false))
        AdvanceFrame();
    if (frame && alive)
        GotoFrame(*frame);
    if (playing && alive)
        SetPlaying(*playing);
}

int FlashWidget::TotalFrames() const
{
    return player_ ? player_->totalFrames() : 0;
}

void FlashWidget::SetMenu(bool shown)
{
    setContextMenuPolicy(shown ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void FlashWidget::Play()
{
    SetPlaying(true);
}

void FlashWidget::Stop()
{
    SetPlaying(false);
}

void FlashWidget::SetPlaying(bool playing)
{
    if (HasDeferred()) {
        deferredPlaying_ = playing;
        return;
    }
    if (!player_)
        return;
    if (playing)
        player_->play();
    else
        player_->stop();
}

void FlashWidget::GotoFrame(int frame)
{
    if (ScriptRunning() || firstFramePending_) {
        Defer(frame);
        return;
    }
    if (RunScripts([frame](swf::SwfPlayer& player) { player.gotoFrame(frame + 1); }))
        update();
}

int FlashWidget::CurrentFrame() const
{
    return player_ ? player_->currentFrame() - 1 : 0;
}

void FlashWidget::SetVariable(const QString& name, const QString& value)
{
    RunScripts([&](swf::SwfPlayer& player) { player.setVariable(name, value); });
}

QString FlashWidget::GetVariable(const QString& name) const
{
    const std::shared_ptr<swf::SwfPlayer> player = player_;  // held, should a getter's script replace it
    return player ? player->getVariable(name) : QString();
}

void FlashWidget::SetManualTicks(bool manual)
{
    manualTicks_ = manual;
    RestartTicks();
}

// A movie waits while one of its scripts waits for the host (a modal window opened by an
// FSCommand runs its own event loop); a deferred goto or first frame comes first.
void FlashWidget::Tick()
{
    if (ScriptRunning())
        return;
    if (HasDeferred()) {
        RunDeferred();
        return;
    }
    AdvanceFrame();
}

void FlashWidget::AdvanceFrame()
{
    if (RunScripts([](swf::SwfPlayer& player) { player.tick(); }))
        update();
}

void FlashWidget::RestartTicks()
{
    ticks_.stop();
    if (manualTicks_ || !player_)
        return;
    const double rate = player_->frameRate() > 0 ? player_->frameRate() : kDefaultFrameRate;
    ticks_.start(int(std::lround(1000.0 / rate)));
}

void FlashWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!player_ || size().isEmpty()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    if (frame_.size() != size())
        frame_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    renderer_->render(*player_, frame_);
    painter.drawImage(0, 0, frame_);
}

}  // namespace player
