/*
 * Returns the open archive's member of the path, or the whole file when the archive yields
 * nothing.
 */
#include "MemberBytes.h"

#include "ArchiveReader.h"
#include "FileIO.h"

namespace player {

QByteArray MemberOrFileBytes(const QString& path)
{
    ArchiveReader& archive = Archive();
    if (auto bytes = archive.Extract(archive.FindMember(path), path))
        return *bytes;
    return ReadWholeFile(path);
}

}  // namespace player
