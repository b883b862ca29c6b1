#pragma once

#include <QString>
#include <cstdio>

namespace player {

// Writes text to a terminal stream (standard output or error) as UTF-8.
void PrintUtf8(FILE* to, const QString& text);

}  // namespace player
