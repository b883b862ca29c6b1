/*
 * Wraps a Flash movie for a scene: it opens movie files, keeps a bound track bar in step with the
 * frames, records variables and turns FSCommand calls into actions. The track-bar binding gets
 * three callbacks: one stops following and stops the movie, one jumps to a frame and plays on, and
 * one reads the current frame.
 */
#include "SkFlash.h"

#include "AppError.h"
#include "CodePage.h"
#include "ErrorGuard.h"
#include "PathUtils.h"
#include "TrackBarBinding.h"
#include "Ui.h"

namespace player {

namespace {

constexpr int kPositionMilliseconds = 2000;

}  // namespace

TSkFlash::TSkFlash(QWidget* parent)
    : FlashWidget(parent),
      bar_(new TrackBarBinding(kPositionMilliseconds,
                               {[this] {
                                    bar_->StopFollowing();
                                    Stop();
                                },
                                [this](int position) {
                                    GotoFrame(position);
                                    bar_->StartFollowing();
                                    Play();
                                },
                                [this] { return CurrentFrame(); }},
                               this))
{
    connect(this, &FlashWidget::fsCommand, this, &TSkFlash::SendCommand);
}

void TSkFlash::OpenMovie(const QString& name)
{
    if (name.isEmpty())
        return;
    // The name is set before every check and cleared only after SetMovie succeeds, so each early
    // return leaves it recorded as failed.
    failedMovie_ = name;
    if (!FileExists(name)) {
        Ui::Instance().Message(QString::fromUtf8("Не найден файл ") + name);
        return;
    }
    try {
        SetMovie(FileSystemPath(ProgramPath(name)));
    } catch (const AppError& error) {  // a damaged movie leaves the control as it was, still usable
        Ui::Instance().ErrorBox(QString::fromUtf8("Не удалось открыть фильм ") + name + ": " + error.text());
        return;
    }
    failedMovie_.clear();
    movieName_ = name;
    // Without a bound bar there is no range to set.
    if (bar_->Bar()) {
        // The bar's range is the movie's frame count.
        bar_->SetMaximum(TotalFrames());
        bar_->StartFollowing();
    }
}

void TSkFlash::BindTrackBar(TSkTrackBar* bar)
{
    bar_->Bind(bar);
}

bool TSkFlash::Following() const
{
    return bar_->Following();
}

void TSkFlash::SetVariable(const QString& name, const QString& value)
{
    variablesSet_.emplace_back(name, value);
    FlashWidget::SetVariable(name, value);
}

// The command, "*" and the argument text, through the system code page as the host did.
void TSkFlash::SendCommand(const QString& command, const QString& arguments)
{
    if (!OnAction)
        return;
    const QString action = CodePage::FromAnsi(CodePage::ToAnsi(command + u'*' + arguments));
    // The handler is copied, so an action that reassigns OnAction does not destroy the function
    // while it runs.
    const auto handler = OnAction;
    // Errors of the action end here: they must not unwind through the movie's script.
    GuardedCall([&] { handler(ActionRequest{action, 0, 0, 0}); });
}

QStringList TSkFlash::StateFields() const
{
    return {movieName_, QString::number(CurrentFrame())};
}

}  // namespace player
