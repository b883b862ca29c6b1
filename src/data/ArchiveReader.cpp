/*
 * Opens the program's one data archive and reads its header to find the index block. It inflates
 * and checks that index, then builds a name table for each folder so that member paths resolve
 * folder by folder. Sizes and indexes read from the file are checked against the file or the
 * buffer before use, and any failure throws AppError through Damaged or DamagedMember. Until Open
 * succeeds, FindMember gives -1 and Extract gives nothing, because the tables are empty. The free
 * functions at the end all go through Archive().
 */
#include "ArchiveReader.h"

#include "AppError.h"
#include "ArchiveFormat.h"
#include "CodePage.h"
#include "FileIO.h"
#include "FileStamp.h"
#include "PathUtils.h"

#include <QtEndian>
#include <zlib.h>

namespace player {

using namespace ArchiveFormat;

namespace {

// The caller must have checked that four bytes lie at `at`.
qint32 ReadInt(const char* at)
{
    return qFromLittleEndian<qint32>(at);
}

// Inflates one zlib stream into exactly `size` bytes; false when it does not.
bool InflateExactly(const QByteArray& packed, qint64 size, QByteArray& out)
{
    // Sizes that deflate could not reach from this many bytes are refused before out is resized,
    // so a forged size cannot force a huge allocation; for example, 100 stored bytes allow at most
    // 100 × 1032 + 1024 = 104,224.
    if (!CanInflateTo(packed.size(), size))
        return false;
    out.resize(size);
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    zs.avail_in = uInt(packed.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(size);
    // This is a single call with Z_FINISH into a buffer of exactly `size`. A stream that wants
    // more room stops short of Z_STREAM_END, and one that ends early leaves total_out below
    // `size`, so both fail.
    const int result = inflate(&zs, Z_FINISH);
    const bool complete = result == Z_STREAM_END && qint64(zs.total_out) == size;
    inflateEnd(&zs);
    return complete;
}

QByteArray EntryName(const char* record)
{
    // qstrnlen stops at 64, so a name that fills the whole field with no zero still stays inside
    // the record.
    return QByteArray(record, int(qstrnlen(record, kNameSize)));
}

QString DisplayName(const QByteArray& ansi)
{
    return CodePage::FromAnsi(ansi);
}

}  // namespace

void ArchiveReader::Open(const QString& path)
{
    const auto [native, stamp] = Locate(path);
    // An open archive of the same path whose stamp is unchanged keeps its parsed index, and the
    // file is not read again.
    if (IsOpen() && path == path_ && stamp_.Unchanged(stamp))
        return;

    Close();
    file_.setFileName(native);
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        ThrowFileOpenError(path, file_.errorString());
    // path_ is set before the index is read so that Damaged can name the archive in its message.
    path_ = path;
    stamp_ = stamp;
    // A damaged index closes the file again, so after any throw no archive is open.
    try {
        ReadIndex();
    } catch (...) {
        Close();
        throw;
    }
}

bool ArchiveReader::OpenIfPresent(const QString& path)
{
    const FileStamp stamp = Locate(path).second;
    if (!stamp.Exists() || stamp.IsFolder())
        return false;
    Open(path);
    return true;
}

std::pair<QString, FileStamp> ArchiveReader::Locate(const QString& path)
{
    // The name as written first: the file-system lookup without regard to case costs more.
    QString native = QString(path).replace(u'\\', u'/');
    FileStamp stamp(native);
    // The costlier lookup is made only when the name as written is missing; the stamp returned is
    // for whichever path is kept.
    if (!stamp.Exists()) {
        native = FileSystemPath(path);
        stamp = FileStamp(native);
    }
    return {native, stamp};
}

void ArchiveReader::Close()
{
    file_.close();
    path_.clear();
    folders_.clear();
    entries_.clear();
    firstByName_.clear();
    dataBase_ = indexSize_ = fileSize_ = 0;
    root_ = 0;
}

void ArchiveReader::ReadIndex()
{
    fileSize_ = file_.size();
    const QByteArray header = file_.read(kHeaderSize);
    if (header.size() != kHeaderSize)
        Damaged(QStringLiteral("файл короче заголовка"));
    // Word B unmasked gives P, the stored size of the index; word A unmasked gives U − P, so U is
    // their sum. Both are read as signed 32-bit values so that a negative one is caught below.
    const qint64 stored = qint32(quint32(ReadInt(header.constData() + 4)) ^ kMaskB);
    const qint64 extra = qint32(quint32(ReadInt(header.constData())) ^ kMaskA);
    const qint64 size = extra + stored;
    // P must fit between the header and the end of the file, and U must cover the 16-byte index
    // header that ParseIndex reads with no further check.
    if (stored < 0 || stored > fileSize_ - kHeaderSize || size < kIndexHeaderSize)
        Damaged(QStringLiteral("неверный размер оглавления"));

    const QByteArray block = file_.read(stored);
    if (block.size() != stored)
        Damaged(QStringLiteral("оглавление не читается"));
    QByteArray index;
    // Equal sizes mean the index is stored raw; otherwise the block must inflate to exactly U
    // bytes.
    if (size == stored)
        index = block;
    else if (!InflateExactly(block, size, index))
        Damaged(QStringLiteral("оглавление не распаковывается до объявленного размера"));

    // Member offsets count from the first byte after the index block.
    dataBase_ = kHeaderSize + stored;
    indexSize_ = size;
    ParseIndex(index);
    BuildLookup();
}

void ArchiveReader::ParseIndex(const QByteArray& index)
{
    const char* at = index.constData();
    // ReadIndex guarantees at least kIndexHeaderSize bytes here, so these words can be read; the
    // word at 8 is reserved and skipped.
    const qint64 folderCount = ReadInt(at);
    const qint64 entryCount = ReadInt(at + 4);
    root_ = ReadInt(at + 12);
    // The counts are 64-bit, so this sum cannot overflow; for example, 2 folders and 3 entries
    // need 16 + 16 + 240 = 272 bytes.
    if (folderCount < 0 || entryCount < 0
        || kIndexHeaderSize + kFolderRecordSize * folderCount + kEntryRecordSize * entryCount > index.size())
        Damaged(QStringLiteral("число папок и файлов не помещается в оглавление"));
    if (root_ < 0 || root_ >= folderCount)
        Damaged(QStringLiteral("неверный номер корневой папки"));

    const char* folderAt = at + kIndexHeaderSize;
    folders_.resize(folderCount);
    for (Folder& folder : folders_) {
        folder.firstEntry = ReadInt(folderAt);
        folder.entryCount = ReadInt(folderAt + 4);
        folderAt += kFolderRecordSize;
        // The sum is taken in 64 bits so that the range test itself cannot overflow.
        if (folder.firstEntry < 0 || folder.entryCount < 0
            || qint64(folder.firstEntry) + folder.entryCount > entryCount)
            Damaged(QStringLiteral("папка ссылается на файлы вне оглавления"));
    }

    const char* entryAt = folderAt;
    entries_.resize(entryCount);
    for (Entry& entry : entries_) {
        entry.name = EntryName(entryAt);
        entry.offset = ReadInt(entryAt + 64);
        entry.storedSize = ReadInt(entryAt + 68);
        entry.size = ReadInt(entryAt + 72);
        entry.kind = ReadInt(entryAt + 76);
        entryAt += kEntryRecordSize;
        // Folder entries are checked here because FindMember follows their offset as a folder
        // index; file offsets and sizes are checked only when a member is extracted, in SizeFault.
        if (entry.kind == kKindFolder && (entry.offset < 0 || entry.offset >= folderCount))
            Damaged(QStringLiteral("папка \"%1\" ссылается на несуществующую запись").arg(DisplayName(entry.name)));
    }
}

void ArchiveReader::BuildLookup()
{
    // Walking each folder from its last entry to its first leaves the first entry of every name,
    // which is the one an in-order scan would stop at.
    firstByName_.assign(folders_.size(), {});
    // firstByName_[f] belongs to folders_[f]; an empty folder gets an empty table.
    for (size_t f = 0; f < folders_.size(); ++f) {
        auto& names = firstByName_[f];
        names.reserve(folders_[f].entryCount);
        for (int e = folders_[f].firstEntry + folders_[f].entryCount - 1; e >= folders_[f].firstEntry; --e)
            names.insert(entries_[e].name, e);
    }
}

int ArchiveReader::FindMember(const QString& path) const
{
    if (!IsOpen())
        return -1;
    // Names are compared as upper-cased Windows-1251 bytes, the form in which the archive stores
    // them.
    const QByteArray name = NormaliseName(CodePage::ToAnsi(path));
    if (name.size() > kMaxPathLength)
        return -1;
    // A leading backslash is skipped, so "\PICS\A.BMP" and "PICS\A.BMP" resolve alike.
    qsizetype start = name.startsWith('\\') ? 1 : 0;
    int folder = root_;
    // Each part before a backslash must be a folder entry of the current folder. For example,
    // "PICS\A.BMP" looks up "PICS" in the root, moves to the folder it names, then looks up
    // "A.BMP" there as a file.
    for (qsizetype slash; (slash = name.indexOf('\\', start)) >= 0; start = slash + 1) {
        const int entry = FindEntry(name.mid(start, slash - start), folder, kKindFolder);
        if (entry < 0)
            return -1;
        // A folder entry's offset is a folder-table index, already checked in ParseIndex.
        folder = entries_[entry].offset;
    }
    return FindEntry(name.mid(start), folder, kKindFile);
}

int ArchiveReader::FindEntry(const QByteArray& name, int folder, qint32 kind) const
{
    // This guards a folder index that comes in from outside through the free FindEntry.
    if (folder < 0 || size_t(folder) >= firstByName_.size())
        return -1;
    const auto& names = firstByName_[folder];
    const auto it = names.constFind(name);
    // Only the first entry of a name counts; if it is of the other kind, the lookup fails even
    // when a later entry of that name has the right kind.
    if (it == names.constEnd() || entries_[*it].kind != kind)
        return -1;
    return *it;
}

std::optional<QByteArray> ArchiveReader::Extract(int index, const QString& memberName)
{
    // A -1 from a failed FindMember lands here and gives nothing, so a lookup can be passed
    // straight to Extract.
    if (index < 0 || size_t(index) >= entries_.size() || entries_[index].kind != kKindFile)
        return std::nullopt;
    const Entry& entry = entries_[index];
    const QString member = memberName.isEmpty() ? DisplayName(entry.name) : memberName;
    // Sizes are checked before seeking or allocating, so a forged entry throws instead of being
    // read.
    if (const std::optional<QString> fault = SizeFault(entry))
        DamagedMember(member, *fault);
    if (!file_.seek(dataBase_ + entry.offset))
        DamagedMember(member, file_.errorString());
    QByteArray stored = file_.read(entry.storedSize);
    if (stored.size() != entry.storedSize)
        DamagedMember(member, QStringLiteral("данные не читаются"));
    // A member whose stored size equals its size is returned as read, without inflating.
    if (entry.storedSize == entry.size)
        return stored;
    QByteArray inflated;
    if (!InflateExactly(stored, entry.size, inflated))
        DamagedMember(member, QStringLiteral("данные не распаковываются до объявленного размера"));
    return inflated;
}

std::optional<QString> ArchiveReader::SizeFault(const Entry& entry) const
{
    // This is summed in 64 bits; for example, with the data base at 1,000, offset 500 and 300
    // stored bytes, the data ends at 1,800 and must not pass the file size.
    if (entry.offset < 0 || entry.storedSize < 0 || entry.size < 0
        || dataBase_ + entry.offset + entry.storedSize > fileSize_)
        return QStringLiteral("данные лежат за концом архива");
    // Raw members skip the ratio test, since the file-size test above already bounds them.
    if (entry.storedSize != entry.size && !CanInflateTo(entry.storedSize, entry.size))
        return QStringLiteral("объявленный размер больше, чем можно распаковать из %1 байт").arg(entry.storedSize);
    return std::nullopt;
}

void ArchiveReader::Damaged(const QString& detail) const
{
    throw AppError(AppError::Kind::DamagedData,
                   QStringLiteral("Архив данных \"%1\" повреждён: %2.").arg(path_, detail));
}

void ArchiveReader::DamagedMember(const QString& member, const QString& detail) const
{
    throw AppError(AppError::Kind::DamagedData,
                   QStringLiteral("Архив данных \"%1\" повреждён: файл \"%2\": %3.").arg(path_, member, detail));
}

ArchiveReader& Archive()
{
    static ArchiveReader archive;
    return archive;
}

QByteArray NormaliseName(QByteArray path)
{
    for (char& c : path) {
        // The tests use the unsigned byte because char may be signed, which would put 0xE0 and
        // above below zero.
        const auto b = static_cast<unsigned char>(c);
        if (c == '/')
            c = '\\';
        else if (b >= 'a' && b <= 'z')
            c = char(b - 32);
        else if (b >= 0xE0)
            c = char(b - 32);
    }
    return path;
}

int OpenArchive(const QString& path)
{
    // Failures arrive as AppError from Open, so 0 is the only value returned.
    Archive().Open(path);
    return 0;
}

int FindMember(const QString& path)
{
    return Archive().FindMember(path);
}

int FindEntry(const QByteArray& name, int folder, qint32 kind)
{
    return Archive().FindEntry(name, folder, kind);
}

int ExtractMember(int entry, QByteArray& stream)
{
    // Extract can still throw AppError for a damaged member; only an entry that is not a file
    // gives -1.
    auto bytes = Archive().Extract(entry);
    if (!bytes)
        return -1;
    stream = std::move(*bytes);
    return 0;
}

bool MemberExists(const QString& path)
{
    // A file on disk is checked first, so it counts even when no archive is open.
    return FileExists(path) || FindMember(path) >= 0;
}

}  // namespace player
