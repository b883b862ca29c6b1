/*
 * Turns the command line into PlayerOptions with a QCommandLineParser. Help, version and mistakes
 * are answered by printing and setting exitStatus. Every option is still copied into the result
 * afterwards, so the caller decides from exitStatus alone whether to start.
 */
#include "PlayerOptions.h"

#include "ConsoleText.h"

#include <QCommandLineParser>
#include <cstdio>

namespace player {

PlayerOptions PlayerOptions::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays a multimedia self-study course."));
    // Help and version are plain options, and parse() rather than process() is used below, so the
    // parser never ends the program itself; Parse answers them and returns.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the program's version and exit."));
    parser.addPositionalArgument(QStringLiteral("COURSE_FOLDER"),
                                 QStringLiteral("The course folder (default: the program's own folder, else the installed demo course)."));
    const QCommandLineOption dump(QStringLiteral("dump"), QStringLiteral("Print the objects of the main window's scenes and exit."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save the main window as a picture (PNG, or the format the file name's suffix names, such as .bmp) and exit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption action(QStringLiteral("action"), QStringLiteral("Run an action string after start-up (repeatable)."),
                                    QStringLiteral("TEXT"));
    const QCommandLineOption printTo(QStringLiteral("print-to"),
                                     QStringLiteral("With --dump or --screenshot: answer every print dialog with all pages into this PDF file."),
                                     QStringLiteral("FILE.pdf"));
    const QCommandLineOption grabWindows(QStringLiteral("grab-windows"),
                                         QStringLiteral("With --dump or --screenshot: save every window the run opens as DIR/NN-OBJECTNAME.png before it closes."),
                                         QStringLiteral("DIR"));
    parser.addOptions({help, version, dump, screenshot, action, printTo, grabWindows});

    PlayerOptions options;
    // A mistake is either a parse failure, such as an unknown option or a missing value, or a
    // second folder; only the parse failure leaves an errorText, which is how the message is
    // chosen.
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        const QString mistake = parser.errorText().isEmpty() ? QStringLiteral("Too many course folders.") : parser.errorText();
        PrintUtf8(stderr, QStringLiteral("course-player: %1\n\n%2").arg(mistake, parser.helpText()));
        options.exitStatus = 2;
    } else if (parser.isSet(help)) {
        PrintUtf8(stdout, parser.helpText());
        options.exitStatus = 0;
    } else if (parser.isSet(version)) {
        PrintUtf8(stdout, QStringLiteral("course-player %1\n").arg(QStringLiteral(COURSE_VERSION)));
        options.exitStatus = 0;
    }
    // With no folder given, value(0) yields an empty string, which RunPlayer takes as the sign to
    // choose the default course folder.
    options.courseFolder = parser.positionalArguments().value(0);
    options.dump = parser.isSet(dump);
    options.screenshot = parser.value(screenshot);
    // values() keeps every --action in command-line order, and RunActions runs them in that order.
    options.actions = parser.values(action);
    options.printTo = parser.value(printTo);
    options.grabFolder = parser.value(grabWindows);
    return options;
}

}  // namespace player
