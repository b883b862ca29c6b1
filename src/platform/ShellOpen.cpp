/*
 * Passes files and addresses to the desktop. OpenDocument is the narrow path for links on a page,
 * keeping only web and mail addresses and existing files that are not programs. ShellOpen opens
 * any address, runs an executable file with its parameters, and hands anything else to the
 * desktop.
 */
#include "ShellOpen.h"

#include "PathUtils.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace player {

namespace {

// A scheme needs at least two characters, so a drive letter such as "C:" is not taken for an
// address.
const QRegularExpression kUrlScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));

// Files the desktop might run rather than show.
bool MayRun(const QFileInfo& file)
{
    static const QStringList kRunnable = {"exe", "com", "bat", "cmd", "pif", "scr", "msi", "vbs", "js", "jar",
                                          "sh", "run", "bin", "desktop", "appimage", "py", "pl", "lnk"};
    // The suffix is compared in lower case and is the part after the last dot, so "notes.tar.SH"
    // counts as "sh".
    return file.isExecutable() || kRunnable.contains(file.suffix().toLower());
}

}  // namespace

void OpenDocument(const QString& link, const QString& baseFolder)
{
    // An address with any other scheme is ignored here.
    static const QStringList kAddressSchemes = {"http", "https", "ftp", "mailto"};
    if (kUrlScheme.match(link).hasMatch()) {
        const QUrl address(link);
        if (kAddressSchemes.contains(address.scheme().toLower()))
            QDesktopServices::openUrl(address);
        return;
    }
    const int hash = link.indexOf(u'#');
    // The path is cut at the first "#", so "help/page.html#part2" looks for help/page.html under
    // baseFolder.
    const QFileInfo local(FileSystemPath(ResolveRelative(hash < 0 ? link : link.left(hash), baseFolder)));
    if (!local.isFile() || MayRun(local))
        return;
    QUrl document = QUrl::fromLocalFile(local.absoluteFilePath());
    // The part after "#" goes back on the file URL, so the viewer can jump to that anchor.
    if (hash >= 0)
        document.setFragment(link.mid(hash + 1));
    QDesktopServices::openUrl(document);
}

void ShellOpen(const QString& file, const QString& parameters, const QString& /*verb*/)
{
    // Desktops here know only "open", so every verb opens.
    if (kUrlScheme.match(file).hasMatch()) {
        QDesktopServices::openUrl(QUrl(file));
        return;
    }
    const QFileInfo local(FileSystemPath(file));
    // Parameters are split the way a shell command line is, and the program runs detached from the
    // player.
    if (local.isFile() && local.isExecutable())
        QProcess::startDetached(local.absoluteFilePath(), QProcess::splitCommand(parameters));
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(local.absoluteFilePath()));
}

}  // namespace player
