#pragma once

#include "ArchiveReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace player {

// The files of one course for work away from the user-interface thread: a loose file under the
// course folder wins, else the member of that name in the course's data archive, read through an
// archive reader of its own. It remembers where every name it was asked for came from, so that a
// later run can tell whether anything read then has changed since.
class CourseFiles {
public:
    enum class Origin { Loose, Archive, Missing };
    struct Source {
        QString name;
        Origin origin = Origin::Missing;
        qint64 size = 0;      // of a loose file
        qint64 modified = 0;  // of a loose file, milliseconds since the epoch
    };

    // `folder` is the course folder. The archive counts as a source of its own.
    explicit CourseFiles(const QString& folder);

    // The bytes of a name relative to the course folder; nothing when neither a loose file nor a
    // member has it, or the member is damaged.
    std::optional<QByteArray> Read(const QString& name);

    const QList<Source>& Sources() const { return sources_; }

    // Whether every source still is what it was: the same loose file (size and time), still no
    // loose file in front of a member or of a name found nowhere.
    static bool Unchanged(const QString& folder, const QList<Source>& sources);

    static const QString kArchiveName;

private:
    // The source a loose file of that name makes, if there is one.
    static std::optional<Source> LooseSource(const QString& folder, const QString& name);

    QString folder_;
    ArchiveReader archive_;
    QList<Source> sources_;
};

}  // namespace player
