/*
 * Reads course files for background work and records in sources_ each name asked for and where it
 * came from: a loose file, the archive, or nowhere. The archive itself is recorded first, as a
 * loose source when its file exists, so Unchanged notices when the archive is replaced. Unchanged
 * replays recorded names against the folder without opening the archive.
 */
#include "CourseFiles.h"

#include "AppError.h"
#include "PathUtils.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace player {

const QString CourseFiles::kArchiveName = QStringLiteral("interface.dat");

CourseFiles::CourseFiles(const QString& folder) : folder_(AddBackslash(folder))
{
    const std::optional<Source> archive = LooseSource(folder_, kArchiveName);
    sources_.append(archive ? *archive : Source{kArchiveName, Origin::Missing});
    // A damaged archive leaves archive_ closed, so every later member lookup finds nothing.
    try {
        if (archive)
            archive_.Open(folder_ + kArchiveName);
    } catch (const AppError&) {
        // A damaged archive has no members to offer; the loose files still count.
    }
}

std::optional<QByteArray> CourseFiles::Read(const QString& name)
{
    if (const std::optional<Source> loose = LooseSource(folder_, name)) {
        QFile file(FileSystemPath(folder_ + name));
        // A loose file that exists but cannot be opened falls through to the archive.
        if (file.open(QIODevice::ReadOnly)) {
            sources_.append(*loose);
            return file.readAll();
        }
    }
    try {
        // When the archive is closed or lacks the member, FindMember gives -1 and Extract gives
        // nothing.
        if (std::optional<QByteArray> member = archive_.Extract(archive_.FindMember(name), name)) {
            sources_.append({name, Origin::Archive});
            return member;
        }
    } catch (const AppError&) {
        // A damaged member reads as missing.
    }
    sources_.append({name, Origin::Missing});
    return std::nullopt;
}

bool CourseFiles::Unchanged(const QString& folder, const QList<Source>& sources)
{
    const QString base = AddBackslash(folder);
    for (const Source& source : sources) {
        const std::optional<Source> now = LooseSource(base, source.name);
        // A member or a name found nowhere counts as changed once a loose file appears. A loose
        // file counts as changed when it vanishes or its size or modification time differs.
        if (source.origin != Origin::Loose ? now.has_value()
                                           : !now || now->size != source.size || now->modified != source.modified)
            return false;
    }
    return true;
}

std::optional<CourseFiles::Source> CourseFiles::LooseSource(const QString& folder, const QString& name)
{
    // Names with a colon or a leading slash are never loose, so they can only come from the
    // archive.
    if (name.isEmpty() || name.contains(u':') || name.startsWith(u'/') || name.startsWith(u'\\'))
        return std::nullopt;
    const QFileInfo info(FileSystemPath(folder + name));
    if (!info.isFile())
        return std::nullopt;
    return Source{name, Origin::Loose, info.size(),
                  info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch()};
}

}  // namespace player
