/*
 * Packs a folder tree into one data archive. ScanFolder first reads the folder into a tree of
 * Nodes sorted by archive name, refusing any name the archive cannot hold, and CountTree totals
 * it. Layout then walks the tree breadth first, writing each member's stored bytes to a temporary
 * file beside the archive while it builds the index in memory. Pack writes a two-field masked
 * header and the index to a QSaveFile, copies the member data after them and commits. An AppError
 * thrown at any step leaves no archive behind.
 */
#include "ArchiveWriter.h"

#include "AppError.h"
#include "ArchiveFormat.h"
#include "ArchiveReader.h"
#include "CodePage.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <deque>
#include <zlib.h>

namespace player {

using namespace ArchiveFormat;

namespace {

// One file or folder of the scanned tree. A file keeps its size and has no children; a folder
// keeps size 0 and its children sorted by archive name.
struct Node {
    QByteArray name;  // normalised Windows-1251
    QString filePath;
    bool isFolder = false;
    qint64 size = 0;
    std::vector<Node> children;
};

// Every refusal and I/O failure ends the whole pack this way. The QTemporaryFile and the
// uncommitted QSaveFile in Pack are then discarded as they go out of scope.
[[noreturn]] void Fail(const QString& text)
{
    throw AppError(AppError::Kind::Other, text);
}

// The path with each control character written as \xHH, so that a message stays one line.
QString Visible(const QString& path)
{
    // A character below 0x20 is formatted as two lower-case hex digits, so a tab in "a<tab>b"
    // shows as "a\x09b".
    QString shown;
    for (const QChar c : path)
        shown += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0')) : QString(c);
    return shown;
}

bool HasControlCharacter(const QString& name)
{
    // Only the C0 range 0x00–0x1F counts, so DEL (0x7F) is let through.
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; });
}

// The control-character check comes first so its message can show the path through Visible; the
// later messages print the raw path. The length limit is tested on the converted bytes, not on the
// QString, and a name exactly kNameSize bytes long is accepted.
QByteArray ArchiveName(const QFileInfo& info)
{
    const QString name = info.fileName();
    if (HasControlCharacter(name))
        Fail(QStringLiteral("\"%1\": the name contains a control character").arg(Visible(info.filePath())));
    const auto ansi = CodePage::ToAnsiExact(name);
    if (!ansi)
        Fail(QStringLiteral("\"%1\": the name cannot be written in the Windows Cyrillic code page").arg(info.filePath()));
    if (ansi->size() > kNameSize)
        Fail(QStringLiteral("\"%1\": the name is longer than %2 bytes").arg(info.filePath()).arg(kNameSize));
    if (ansi->contains('\\'))
        Fail(QStringLiteral("\"%1\": a name must not contain \"\\\"").arg(info.filePath()));
    return NormaliseName(*ansi);
}

// Reads a folder into a tree, sorted by archive name; refuses names the archive cannot hold.
Node ScanFolder(const QString& path, const QString& skipFile)
{
    // The root node keeps an empty name; only its children are written as entries.
    Node folder;
    folder.isFolder = true;
    folder.filePath = path;
    const QDir dir(path);
    // Hidden files are included. The QDir::Name order only fixes the scan order, because the
    // children are sorted again by archive name at the end.
    const auto infos = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    QSet<QByteArray> seen;
    for (const QFileInfo& info : infos) {
        // skipFile is the archive's absolute path, so an archive written inside the folder being
        // packed is not packed into itself.
        if (info.absoluteFilePath() == skipFile)
            continue;
        // Links to folders are refused, while a link to a file is read like the file it points to.
        if (info.isDir() && info.isSymLink())
            Fail(QStringLiteral("\"%1\": links to folders are not packed").arg(info.filePath()));
        // A subfolder is scanned before its own name is checked, and the recursive result keeps
        // isFolder and children; only name, filePath and size are set here.
        Node child = info.isDir() ? ScanFolder(info.filePath(), skipFile) : Node{};
        child.name = ArchiveName(info);
        child.filePath = info.filePath();
        child.size = info.isDir() ? 0 : info.size();
        // The comparison is on normalised byte names, so two names on disk that normalise to the
        // same bytes collide even when the file system tells them apart.
        if (seen.contains(child.name))
            Fail(QStringLiteral("\"%1\": another name in this folder differs from it only in case").arg(info.filePath()));
        seen.insert(child.name);
        folder.children.push_back(std::move(child));
    }
    // Sorting is by bytewise QByteArray order, which fixes both the entry order and the order of
    // the member data.
    std::sort(folder.children.begin(), folder.children.end(),
              [](const Node& a, const Node& b) { return a.name < b.name; });
    return folder;
}

// The folder passed in is counted as well, so an empty root gives folders=1, files=0.
void CountTree(const Node& folder, ArchiveWriter::Summary& summary)
{
    ++summary.folders;
    for (const Node& child : folder.children) {
        if (child.isFolder) {
            CountTree(child, summary);
        } else {
            ++summary.files;
            summary.inputBytes += child.size;
        }
    }
}

// Only the low 32 bits are written, little-endian. The 2 GiB checks keep offsets and sizes below
// 2^31.
void AppendInt(QByteArray& out, qint64 value)
{
    char bytes[4];
    qToLittleEndian<qint32>(qint32(value), bytes);
    out.append(bytes, 4);
}

QByteArray Deflate(const QByteArray& data)
{
    // The buffer is sized to zlib's worst case, then cut down to the length compress2 reports.
    uLongf packedSize = compressBound(uLong(data.size()));
    QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        Fail(QStringLiteral("zlib could not compress the data"));
    packed.resize(qsizetype(packedSize));
    return packed;
}

// Stored as is unless the zlib stream is strictly smaller (equal sizes mean "stored").
QByteArray Pack(const QByteArray& data)
{
    // A 100-byte file that deflates to 100 bytes is kept raw. An empty file stays empty, because
    // any zlib stream is longer than zero bytes.
    QByteArray packed = Deflate(data);
    return packed.size() < data.size() ? packed : data;
}

QByteArray ReadInput(const Node& file)
{
    QFile in(file.filePath);
    if (!in.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("\"%1\": %2").arg(file.filePath, in.errorString()));
    QByteArray data = in.readAll();
    // The limit keeps every size inside the signed 32-bit fields of an entry.
    if (data.size() >= std::numeric_limits<qint32>::max())
        Fail(QStringLiteral("\"%1\": a file must be smaller than 2 GiB").arg(file.filePath));
    return data;
}

void WriteAll(QIODevice& out, const QByteArray& bytes)
{
    // A short write counts as a failure just as an error does.
    if (out.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write: %1").arg(out.errorString()));
}

// Lays the tree out breadth first, so every folder's entries are contiguous, and writes the
// member data to `data` as it goes.
class Layout {
public:
    // progress_ is held by reference, so the Progress passed in must outlive the Layout. In Pack
    // the Layout is a temporary that lives only for the call to Index.
    Layout(QIODevice& data, qint64 total, const ArchiveWriter::Progress& progress)
        : data_(data), total_(total), progress_(progress) {}

    // Folder numbers are given out in the same breadth-first order in which folders are dequeued,
    // so folder n's record is the n-th in folders_. The root is 0, which is why nextFolder starts
    // at 1. For a root holding folder A, file b and folder C: the root record is (0, 3), A gets
    // number 1 and C number 2, and A's record starts at entry 3.
    QByteArray Index(const Node& root)
    {
        std::deque<const Node*> queue{&root};
        int nextFolder = 1;
        while (!queue.empty()) {
            const Node& folder = *queue.front();
            queue.pop_front();
            AppendInt(folders_, entryCount_);
            AppendInt(folders_, qint64(folder.children.size()));
            for (const Node& child : folder.children) {
                if (child.isFolder) {
                    AddEntry(child.name, nextFolder++, 0, 0, kKindFolder);
                    queue.push_back(&child);
                } else {
                    AddFile(child);
                }
            }
        }
        // Header of the index: folder count (nextFolder's final value), entry count, a reserved
        // zero and the root folder number. The folder records (first entry, entry count) follow,
        // then the entry records.
        QByteArray index;
        AppendInt(index, nextFolder);
        AppendInt(index, entryCount_);
        AppendInt(index, 0);  // reserved
        AppendInt(index, 0);  // root folder
        return index + folders_ + entries_;
    }

private:
    void AddFile(const Node& file)
    {
        // Member data is written in entry order, because files are read at the moment their entry
        // is added.
        const QByteArray data = ReadInput(file);
        const QByteArray stored = Pack(data);
        // The check comes before the write, so the temporary file never grows past the limit.
        if (offset_ + stored.size() > std::numeric_limits<qint32>::max())
            Fail(QStringLiteral("the archive would be larger than 2 GiB"));
        WriteAll(data_, stored);
        // The offset counts from the start of the member data, which in the archive begins right
        // after the index. A folder entry uses this field for its folder number instead.
        AddEntry(file.name, offset_, stored.size(), data.size(), kKindFile);
        offset_ += stored.size();
        done_ += data.size();
        if (progress_)
            progress_(done_, total_);
    }

    // Each record is the name zero-padded to kNameSize bytes followed by four little-endian ints:
    // offset, stored size, unpacked size and kind. A name of exactly kNameSize bytes has no
    // terminating zero.
    void AddEntry(const QByteArray& name, qint64 offset, qint64 stored, qint64 size, qint32 kind)
    {
        QByteArray record = name;
        record.resize(kNameSize, '\0');
        AppendInt(record, offset);
        AppendInt(record, stored);
        AppendInt(record, size);
        AppendInt(record, kind);
        entries_ += record;
        ++entryCount_;
    }

    QIODevice& data_;
    qint64 total_;
    const ArchiveWriter::Progress& progress_;
    QByteArray folders_;
    QByteArray entries_;
    int entryCount_ = 0;
    qint64 offset_ = 0;
    qint64 done_ = 0;
};

// The temporary file sits at its end after Layout has written it, hence the seek. It is copied in
// 1 MiB chunks; an empty chunk before atEnd means a read error.
void CopyDevice(QIODevice& from, QIODevice& to)
{
    from.seek(0);
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(1 << 20);
        if (chunk.isEmpty())
            Fail(QStringLiteral("cannot read back the packed data: %1").arg(from.errorString()));
        WriteAll(to, chunk);
    }
}

}  // namespace

// The whole tree is scanned and counted before anything is written, so a refused name stops the
// pack with no output at all.
ArchiveWriter::Summary ArchiveWriter::Pack(const QString& folder, const QString& archivePath, const Progress& progress)
{
    if (!QFileInfo(folder).isDir())
        Fail(QStringLiteral("\"%1\" is not a folder").arg(folder));
    // The archive's absolute path is passed so that ScanFolder can recognise it and skip it.
    const Node root = ScanFolder(folder, QFileInfo(archivePath).absoluteFilePath());
    Summary summary;
    CountTree(root, summary);

    // The temporary file is created beside the archive, and Qt replaces XXXXXX with a unique
    // suffix. It is deleted when `data` goes out of scope.
    QTemporaryFile data(QFileInfo(archivePath).absolutePath() + "/.pack-XXXXXX");
    if (!data.open())
        Fail(QStringLiteral("cannot create a temporary file beside \"%1\": %2").arg(archivePath, data.errorString()));
    // Progress reports bytes read against summary.inputBytes, so done reaches total after the last
    // file.
    const QByteArray index = Layout(data, summary.inputBytes, progress).Index(root);
    // Inside ArchiveWriter::Pack the plain name Pack would mean this member function, hence the
    // player:: qualification.
    const QByteArray packedIndex = player::Pack(index);

    QSaveFile out(archivePath);
    if (!out.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("cannot write \"%1\": %2").arg(archivePath, out.errorString()));
    QByteArray header;
    // The first field holds the unpacked index size minus the stored size, which is 0 when the
    // index is kept raw; the second holds the stored size. Each is XORed with its mask. An index
    // of 1000 bytes packed to 400 gives 600 ^ kMaskA and 400 ^ kMaskB.
    AppendInt(header, qint32(quint32(index.size() - packedIndex.size()) ^ kMaskA));
    AppendInt(header, qint32(quint32(packedIndex.size()) ^ kMaskB));
    WriteAll(out, header + packedIndex);
    CopyDevice(data, out);
    // Only a successful commit makes the archive appear at archivePath.
    if (!out.commit())
        Fail(QStringLiteral("cannot write \"%1\": %2").arg(archivePath, out.errorString()));
    // The size is read back from the committed file, so it includes the header and the index.
    summary.archiveBytes = QFileInfo(archivePath).size();
    return summary;
}

}  // namespace player
