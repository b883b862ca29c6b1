/*
 * Keeps theme files by the file-name part of their path, compared without regard to case. The
 * first registration of a name owns the ThemeFile, and later lookups of that name return the same
 * one.
 */
#include "ThemeRegistry.h"

namespace player {

bool ThemeRegistry::RegisterFile(const QString& path)
{
    if (path.isEmpty() || FindLink(path))
        return false;
    entries_.push_back({FileNamePart(path), std::make_unique<ThemeFile>(path)});
    return true;
}

const ThemeFile* ThemeRegistry::FindLink(const QString& path) const
{
    const QString name = FileNamePart(path);
    for (const Entry& entry : entries_) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.link.get();
    }
    return nullptr;
}

QString ThemeRegistry::FileNamePart(const QString& path)
{
    // lastIndexOf gives -1 when a separator is absent, so a bare name comes back whole;
    // "C:\th\Blue.thm" gives "Blue.thm".
    const qsizetype cut = std::max({path.lastIndexOf('\\'), path.lastIndexOf('/'), path.lastIndexOf(':')});
    return path.mid(cut + 1);
}

}  // namespace player
