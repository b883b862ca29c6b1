#pragma once

#include <QByteArray>
#include <QString>

namespace player {

// Reads the whole file of a Windows-style name; throws the host library's file-open error.
QByteArray ReadWholeFile(const QString& name);

// Replaces the file of a Windows-style name by the bytes, atomically: a failure leaves the old
// file whole. Throws the host library's file-create error.
void WriteWholeFile(const QString& name, const QByteArray& bytes);

// The host library's error for a file that cannot be opened: "Cannot open file "<name>". <reason>"
[[noreturn]] void ThrowFileOpenError(const QString& name, const QString& reason);

}  // namespace player
