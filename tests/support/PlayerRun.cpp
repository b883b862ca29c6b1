/*
 * Runs the built player as a child process with the given environment and collects its exit status
 * and output.
 */
#include "PlayerRun.h"

#include "BuildPaths.h"

#include <QProcess>

PlayerRun PlayerRun::Of(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess player;
    player.setProcessEnvironment(environment);
    player.start(BuildPaths::CoursePlayer(), arguments);
    if (!player.waitForFinished(60000))
        return {-1, {}, QStringLiteral("timed out")};
    // After a crash the exit code means nothing, so -1 is returned, the same value as a timeout.
    return {player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1,
            QString::fromUtf8(player.readAllStandardOutput()), QString::fromUtf8(player.readAllStandardError())};
}
