#pragma once

#include <QString>

namespace player {

// Hands a file or address to the desktop; failures are silent.
void ShellOpen(const QString& file, const QString& parameters, const QString& verb);

// Opens a link of a page with the desktop's default handler: a web or mail address as it is, a
// document resolved against `baseFolder`. Nothing is ever run: programs, scripts and addresses
// of other kinds are left alone, as are documents that do not exist.
void OpenDocument(const QString& link, const QString& baseFolder);

}  // namespace player
