#pragma once

#include <QString>

namespace player {

// Hands a file or address to the desktop; failures are silent.
void ShellOpen(const QString& file, const QString& parameters, const QString& verb);

}  // namespace player
