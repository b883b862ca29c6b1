#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace swf {
class MovieRenderer;
class SwfPlayer;
}

namespace player {

// Stands where the Flash Player control stood: plays a movie with our SWF engine and offers the
// control's operations. Frame numbers here count from 0, as the control's did. Paints the current
// frame, the stage scaled to show all of it over the movie's background colour.
//
// A movie's script may make the host replace the movie, step it or destroy this widget (an
// FSCommand that loads the next lesson, say). Each call into the engine therefore holds the
// player it started on until it returns; a replacement takes the widget's place at once, but
// its first frame and any goto wait until the running script has returned, so a movie that
// loads itself again cannot recurse without end.
class FlashWidget : public QWidget {
    Q_OBJECT
public:
    explicit FlashWidget(QWidget* parent = nullptr);
    ~FlashWidget() override;

    // Loads the movie file (a native path) and shows its first frame; throws AppError when the
    // file cannot be read or is not a movie (the previous movie stays).
    void SetMovie(const QString& path);
    int TotalFrames() const;
    void SetMenu(bool shown);
    void Play();
    void Stop();
    void GotoFrame(int frame);
    int CurrentFrame() const;
    void SetVariable(const QString& name, const QString& value);
    QString GetVariable(const QString& name) const;

    // Ticks come from a timer at the movie's frame rate; tests drive them by hand instead.
    void SetManualTicks(bool manual);
    void Tick();

signals:
    void fsCommand(const QString& command, const QString& arguments);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class ScriptCall;
    template <typename Work> bool RunScripts(Work work);
    bool ScriptRunning() const { return scriptCalls_ > 0; }
    void ConnectHandlers(swf::SwfPlayer& player);
    void AdvanceFrame();
    void SetPlaying(bool playing);
    void Defer(std::optional<int> gotoFrame);
    bool HasDeferred() const;
    void RunDeferred();
    void RestartTicks();

    std::shared_ptr<swf::SwfPlayer> player_;
    std::unique_ptr<swf::MovieRenderer> renderer_;
    QImage frame_;
    QTimer ticks_;
    bool manualTicks_ = false;
    int scriptCalls_ = 0;
    // Waiting for the running script to return.
    bool firstFramePending_ = false;
    std::optional<int> deferredGoto_;
    std::optional<bool> deferredPlaying_;
    bool deferredScheduled_ = false;
};

}  // namespace player
