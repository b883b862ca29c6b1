/*
 * Keeps the exit request in one function-local static State. Quit sets quitting and asks the
 * application's event loop to exit, and Restart also marks a restart. FinishRestart starts the new
 * copy, through the launcher when one is set, and clears the restart mark. Cancel clears both
 * flags.
 */
#include "ProgramExit.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace player {

namespace {

struct State {
    bool quitting = false;
    bool restart = false;
    std::function<void()> launcher;
};

State& TheState()
{
    static State state;
    return state;
}

void StartNewCopy()
{
    if (TheState().launcher) {
        TheState().launcher();
        return;
    }
    // By default the same executable starts with every argument except the first, which is the
    // program path.
    const QStringList arguments = QCoreApplication::arguments();
    QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments.mid(1));
}

}  // namespace

namespace ProgramExit {

void Quit()
{
    TheState().quitting = true;
    QCoreApplication::exit(0);
}

void Restart()
{
    TheState().restart = true;
    Quit();
}

bool Quitting()
{
    return TheState().quitting;
}

void FinishRestart()
{
    if (TheState().restart)
        StartNewCopy();
    // Clearing the mark means a second FinishRestart starts no further copy; quitting stays set.
    TheState().restart = false;
}

void SetLauncher(std::function<void()> launcher)
{
    TheState().launcher = std::move(launcher);
}

void Cancel()
{
    TheState().quitting = false;
    TheState().restart = false;
}

}  // namespace ProgramExit

}  // namespace player
