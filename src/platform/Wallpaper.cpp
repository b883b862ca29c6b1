/*
 * Sets the desktop picture in two steps. First it writes the registry values, then it picks
 * commands for the desktop named in XDG_CURRENT_DESKTOP and runs them in order. Finding commands
 * (Xfce must list its properties first) and running them both report a failure as text: the
 * command line and what it printed. SetWallpaper turns an unknown desktop, or the first failure,
 * into one message through Ui::Instance().
 */
#include "Wallpaper.h"

#include "RegistryKey.h"
#include "Ui.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>
#include <functional>
#include <vector>

namespace player {

namespace {

using Command = QStringList;  // a program and its arguments

// A command still running after ten seconds counts as failed, because waitForFinished then returns
// false.
constexpr int kCommandTimeoutMs = 10000;

void WriteRegistryValues(const QString& path, bool tile)
{
    // Written on every desktop and before any command runs, so the values stay even when the
    // desktop's own setting fails.
    RegistryKey key(QStringLiteral("Control Panel\\Desktop"));
    key.SetValue(QStringLiteral("Wallpaper"), path);
    key.SetValue(QStringLiteral("TileWallpaper"), tile ? QStringLiteral("1") : QStringLiteral("0"));
    key.Commit();
}

std::vector<Command> GnomeCommands(const QString& schema, const QString& path, bool tile)
{
    // picture-uri takes a file URI rather than a path, and picture-uri-dark gets the same one so a
    // dark style shows the same picture.
    const QString uri = QUrl::fromLocalFile(path).toString();
    const QString options = tile ? QStringLiteral("wallpaper") : QStringLiteral("centered");
    return {{"gsettings", "set", schema, "picture-uri", uri},
            {"gsettings", "set", schema, "picture-uri-dark", uri},
            {"gsettings", "set", schema, "picture-options", options}};
}

std::vector<Command> MateCommands(const QString& path, bool tile)
{
    const QString schema = QStringLiteral("org.mate.background");
    return {{"gsettings", "set", schema, "picture-filename", path},
            {"gsettings", "set", schema, "picture-options", tile ? QStringLiteral("wallpaper") : QStringLiteral("centered")}};
}

// Runs the command; the command and what it said when it fails, else empty. Its output goes to
// `output` when given.
QString Run(const Command& command, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(command.first(), command.mid(1));
    // Success needs a finished process, a normal exit and code 0; output is read only then.
    const bool finished = process.waitForFinished(kCommandTimeoutMs);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
        if (output)
            *output = process.readAllStandardOutput();
        return {};
    }
    // When the process printed nothing on stderr (for example it could not start), Qt's error text
    // is used instead, giving "gsettings set ...: <reason>".
    const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return command.join(' ') + QStringLiteral(": ") + (said.isEmpty() ? process.errorString() : said);
}

// Xfce keeps one picture per monitor and workspace; every "last-image" property is set. A failed
// listing is left in `failure`.
std::vector<Command> XfceCommands(const QString& path, bool tile, QString& failure)
{
    QByteArray listing;
    // A failed listing still falls through the loop, usually with no lines. The caller then sees
    // failure set and reports it rather than an unknown desktop.
    failure = Run({"xfconf-query", "-c", "xfce4-desktop", "-l"}, &listing);
    std::vector<Command> commands;
    for (const QString& property : QString::fromUtf8(listing).split('\n', Qt::SkipEmptyParts)) {
        if (property.endsWith(QStringLiteral("/last-image")))
            commands.push_back({"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-s", path});
        else if (property.endsWith(QStringLiteral("/image-style")))
            commands.push_back({"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-s", tile ? "2" : "1"});
    }
    return commands;
}

// The commands that set the desktop picture on the running desktop; none for an unknown one. What
// failed while finding them is left in `failure`.
std::vector<Command> DesktopCommands(const QString& desktop, const QString& path, bool tile, QString& failure)
{
    // The variable is a colon-separated list. "ubuntu:GNOME" becomes ["ubuntu", "gnome"], and each
    // name must match whole. The first branch that matches wins, so KDE is checked before the
    // others.
    const QStringList names = desktop.toLower().split(':');
    auto runs = [&](const char* name) { return names.contains(QLatin1String(name)); };
    if (runs("kde"))
        return {{"plasma-apply-wallpaperimage", path}};
    if (runs("xfce"))
        return XfceCommands(path, tile, failure);
    if (runs("mate"))
        return MateCommands(path, tile);
    if (runs("x-cinnamon") || runs("cinnamon"))
        return GnomeCommands(QStringLiteral("org.cinnamon.desktop.background"), path, tile);
    if (runs("gnome") || runs("unity") || runs("budgie") || runs("pantheon") || runs("ubuntu"))
        return GnomeCommands(QStringLiteral("org.gnome.desktop.background"), path, tile);
    // Empty commands with empty failure is how the caller recognises an unknown desktop.
    return {};
}

// The first command that fails, with what it said; empty when all succeeded.
QString RunAll(const std::vector<Command>& commands)
{
    // Stops at the first failure, so the later commands are not run.
    for (const Command& command : commands) {
        const QString failure = Run(command);
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

}  // namespace

void SetWallpaper(const QString& path, bool tile)
{
    WriteRegistryValues(path, tile);
    const QString desktop = QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_CURRENT_DESKTOP"));
    QString failure;
    const std::vector<Command> commands = DesktopCommands(desktop, path, tile, failure);
    // This also covers an Xfce listing that succeeded but held no matching property: no commands
    // and no failure reads as an unknown desktop.
    if (commands.empty() && failure.isEmpty()) {
        Ui::Instance().Message(
            QString::fromUtf8("Рисунок для рабочего стола сохранён в файле %1, но установить его не удалось: "
                              "рабочий стол «%2» не знаком программе. Выберите этот файл в настройках рабочего стола.")
                .arg(path, desktop.isEmpty() ? QString::fromUtf8("не указан") : desktop));
        return;
    }
    // A failure while finding the commands skips running them.
    if (failure.isEmpty())
        failure = RunAll(commands);
    if (!failure.isEmpty())
        Ui::Instance().Message(
            QString::fromUtf8("Рисунок для рабочего стола сохранён в файле %1, но установить его не удалось (%2).")
                .arg(path, failure));
}

}  // namespace player
