/*
 * Parses the command line before creating the application, so help, version and mistakes return at
 * once; only then does the player start.
 */
#include "Application.h"
#include "PlayerStartup.h"

using namespace player;

int main(int argc, char** argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("CoursePlayer"));
    QCoreApplication::setApplicationName(QStringLiteral("course-player"));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const PlayerOptions options = PlayerOptions::Parse(arguments);
    if (options.exitStatus)
        return *options.exitStatus;
    Application app(argc, argv);
    return RunPlayer(options);
}
