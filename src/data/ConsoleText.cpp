/*
 * Writes the text's UTF-8 bytes with fwrite, so nothing is re-encoded.
 */
#include "ConsoleText.h"

namespace player {

void PrintUtf8(FILE* to, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), to);
}

}  // namespace player
