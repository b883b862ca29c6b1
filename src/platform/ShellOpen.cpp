#include "ShellOpen.h"

#include "PathUtils.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace player {

void ShellOpen(const QString& file, const QString& parameters, const QString& /*verb*/)
{
    // Desktops here know only "open", so every verb opens.
    static const QRegularExpression kUrlScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (kUrlScheme.match(file).hasMatch()) {
        QDesktopServices::openUrl(QUrl(file));
        return;
    }
    const QFileInfo local(FileSystemPath(file));
    if (local.isFile() && local.isExecutable())
        QProcess::startDetached(local.absoluteFilePath(), QProcess::splitCommand(parameters));
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(local.absoluteFilePath()));
}

}  // namespace player
