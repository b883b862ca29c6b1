#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

namespace player {

// Hand-built archive bytes, for layouts the packer never writes (duplicate names, damage).
struct RawArchive {
    struct Entry {
        QByteArray name;
        qint64 offset, stored, size, kind;
    };

    // One zlib stream of the data.
    static QByteArray Compress(const QByteArray& data);

    QByteArray Index() const;
    QByteArray Bytes() const;

    qint64 root = 0;
    std::vector<std::pair<qint64, qint64>> folders;
    std::vector<Entry> entries;
    QByteArray data;
    bool compressIndex = false;
    std::optional<qint64> folderCount;  // written instead of the real count
};

}  // namespace player
