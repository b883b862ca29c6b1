/*
 * Opens a help file, either as a file URL with the topic as its fragment (.htm or .html) or
 * through ShellOpen with the name as given.
 */
#include "HelpViewer.h"

#include "PathUtils.h"
#include "ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace player {

void ShowHelpTopic(const QString& helpFile, const QString& topic)
{
    const QString path = FileSystemPath(helpFile);
    const QString suffix = path.section(u'.', -1).toLower();
    // The dot check stops a name with no dot from matching: for a name such as "html", section
    // returns the whole name.
    if (path.contains(u'.') && (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))) {
        QUrl url = QUrl::fromLocalFile(path);
        if (!topic.isEmpty())
            url.setFragment(topic);
        QDesktopServices::openUrl(url);
        return;
    }
    ShellOpen(helpFile, QString(), QStringLiteral("open"));
}

}  // namespace player
