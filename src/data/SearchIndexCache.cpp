/*
 * Keeps a course folder's search index in a cache file named by a hash of the folder's canonical
 * path, and reuses it only while the files recorded in the index are unchanged. LoadOrBuild tries
 * LoadCurrent first; otherwise Build reads and indexes the pages and Store writes the result.
 * Encode and Decode frame the index as the four tag bytes, a version byte, a little-endian CRC-32
 * of the compressed body, then the body compressed with qCompress. Decode turns down any frame
 * whose tag, version, checksum or compressed body does not hold.
 */
#include "SearchIndexCache.h"

#include "CoursePages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <zlib.h>

namespace player {

namespace {

// "CPSI", the format's version, then the CRC-32 of the compressed index that follows.
constexpr char kMagic[] = "CPSI";
constexpr quint8 kVersion = 1;
// Four tag bytes, one version byte and four checksum bytes: the compressed body starts at byte 9.
constexpr qsizetype kHeaderSize = 4 + 1 + 4;

quint32 Checksum(const char* data, qsizetype size)
{
    // crc32(0, nullptr, 0) yields zlib's starting value, and the result is then computed over the
    // whole buffer in one pass.
    return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data), uInt(size)));
}

QString CacheFileFor(const QString& courseFolder)
{
    // Making the path absolute and then canonical lets different spellings of one folder,
    // including ones through symbolic links, share one cache file.
    const QString canonical = QDir(QDir(courseFolder).absolutePath()).canonicalPath();
    // The first 20 hex digits of the SHA-1 name the file.
    const QByteArray key = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/course-player/search/") + QString::fromLatin1(key) + QStringLiteral(".idx");
}

}  // namespace

SearchIndexCache::SearchIndexCache(const QString& courseFolder)
    : courseFolder_(courseFolder), filePath_(CacheFileFor(courseFolder))
{
}

std::optional<SearchIndex> SearchIndexCache::LoadCurrent() const
{
    QFile file(filePath_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<SearchIndex> index = Decode(file.readAll());
    // An index that decodes but whose recorded sources have changed is rejected the same way as a
    // damaged file.
    if (!index || !CourseFiles::Unchanged(courseFolder_, index->Sources()))
        return std::nullopt;
    return index;
}

void SearchIndexCache::Store(const SearchIndex& index) const
{
    // The result of mkpath is not checked; a folder that cannot be made shows up as the open below
    // failing.
    QDir().mkpath(QFileInfo(filePath_).path());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write never leaves half a file under the cache name.
    QSaveFile file(filePath_);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(Encode(index));
        file.commit();
    }
}

SearchIndex SearchIndexCache::Build() const
{
    CourseFiles files(courseFolder_);
    QList<CoursePage> pages = CoursePages(files).Collect();
    return SearchIndex::Build(std::move(pages), files.Sources());
}

SearchIndex SearchIndexCache::LoadOrBuild() const
{
    if (std::optional<SearchIndex> kept = LoadCurrent())
        return std::move(*kept);
    SearchIndex index = Build();
    // The new index is returned whether or not it could be written.
    Store(index);
    return index;
}

QByteArray SearchIndexCache::Encode(const SearchIndex& index)
{
    // Level 1 is zlib's fastest compression level.
    const QByteArray packed = qCompress(index.ToBytes(), 1);
    QByteArray bytes(kMagic, 4);
    bytes += char(kVersion);
    char checksum[4];
    qToLittleEndian(Checksum(packed.constData(), packed.size()), checksum);
    bytes.append(checksum, 4);
    return bytes + packed;
}

std::optional<SearchIndex> SearchIndexCache::Decode(const QByteArray& bytes)
{
    // At least one body byte must follow the header. startsWith with the C string compares only
    // the four tag characters, not the terminating null.
    if (bytes.size() <= kHeaderSize || !bytes.startsWith(kMagic) || quint8(bytes[4]) != kVersion)
        return std::nullopt;
    const char* packed = bytes.constData() + kHeaderSize;
    const qsizetype packedSize = bytes.size() - kHeaderSize;
    // The stored checksum sits in bytes 5 to 8 and is compared with one computed over everything
    // after the header.
    if (qFromLittleEndian<quint32>(bytes.constData() + 5) != Checksum(packed, packedSize))
        return std::nullopt;
    const QByteArray plain = qUncompress(reinterpret_cast<const uchar*>(packed), packedSize);
    // qUncompress gives an empty array for a body it cannot expand, and that is reported as no
    // index.
    return plain.isEmpty() ? std::nullopt : SearchIndex::FromBytes(plain);
}

}  // namespace player
