/*
 * Assembles archive bytes by hand: two masked size words, then the index (zlib-compressed when
 * asked), then the raw data. The index holds a header, the folder pairs and fixed-size entry
 * records.
 */
#include "RawArchive.h"

#include "ArchiveFormat.h"

#include <QtEndian>
#include <zlib.h>

namespace player {

using namespace ArchiveFormat;

namespace {

void PutInt(QByteArray& out, qint64 value)
{
    char bytes[4];
    // Only the low 32 bits are written, little-endian, so larger values wrap.
    qToLittleEndian<qint32>(qint32(value), bytes);
    out.append(bytes, 4);
}

}  // namespace

QByteArray RawArchive::Compress(const QByteArray& data)
{
    // The buffer is sized for the worst case that compressBound gives, then cut to the length
    // compress reports.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()));
    out.resize(qsizetype(size));
    return out;
}

QByteArray RawArchive::Index() const
{
    QByteArray index;
    // `folderCount` lets a test write a count that disagrees with the pairs that follow. The third
    // header word is always 0.
    PutInt(index, folderCount.value_or(qint64(folders.size())));
    PutInt(index, qint64(entries.size()));
    PutInt(index, 0);
    PutInt(index, root);
    for (auto [first, count] : folders) {
        PutInt(index, first);
        PutInt(index, count);
    }
    for (const Entry& e : entries) {
        QByteArray record = e.name;
        // Each name is padded with zero bytes, or cut, to kNameSize before its four numbers.
        record.resize(kNameSize, '\0');
        PutInt(record, e.offset);
        PutInt(record, e.stored);
        PutInt(record, e.size);
        PutInt(record, e.kind);
        index += record;
    }
    return index;
}

QByteArray RawArchive::Bytes() const
{
    const QByteArray index = Index();
    const QByteArray block = compressIndex ? Compress(index) : index;
    QByteArray out;
    // The first word holds the uncompressed index length minus the stored block length, which is 0
    // when the index is left uncompressed, XORed with kMaskA.
    PutInt(out, qint32(quint32(index.size() - block.size()) ^ kMaskA));
    PutInt(out, qint32(quint32(block.size()) ^ kMaskB));
    return out + block + data;
}

}  // namespace player
