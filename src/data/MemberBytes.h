#pragma once

#include <QByteArray>
#include <QString>

namespace player {

// The bytes of one resource: the archive member of that path when the open archive has it, else
// the whole file of that path (relative to the current folder). Throws AppError when neither can
// be read.
QByteArray MemberOrFileBytes(const QString& path);

}  // namespace player
