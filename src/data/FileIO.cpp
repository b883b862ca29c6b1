/*
 * Reads or replaces whole files through FileSystemPath. Either failure becomes an AppError of kind
 * FileOpen that carries the name and the device's error text.
 */
#include "FileIO.h"

#include "AppError.h"
#include "PathUtils.h"

#include <QFile>
#include <QSaveFile>

namespace player {

QByteArray ReadWholeFile(const QString& name)
{
    QFile file(FileSystemPath(name));
    if (!file.open(QIODevice::ReadOnly))
        ThrowFileOpenError(name, file.errorString());
    return file.readAll();
}

void WriteWholeFile(const QString& name, const QByteArray& bytes)
{
    QSaveFile file(FileSystemPath(name));
    // A short write also counts as a failure. The old file stays until commit succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(AppError::Kind::FileOpen,
                       QStringLiteral("Cannot create file \"%1\". %2").arg(name, file.errorString()));
}

void ThrowFileOpenError(const QString& name, const QString& reason)
{
    throw AppError(AppError::Kind::FileOpen, QStringLiteral("Cannot open file \"%1\". %2").arg(name, reason));
}

}  // namespace player
