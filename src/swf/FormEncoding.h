#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace swf {

// Text files a movie loads: from version 6 on UTF-8 (or UTF-16 with a byte-order mark), falling
// back to the system code page when the bytes are not UTF-8; older movies read the code page.
QString decodeLoadedText(const QByteArray& bytes, int version);

// "a=1&b=x%20y" as name and value pairs, in order; "+" stands for a space.
std::vector<std::pair<QString, QString>> decodeVariables(const QString& text);

// A name or value as the Flash Player escapes it: letters and digits stay, every other UTF-8
// byte becomes %XX (upper-case hexadecimal).
QString escapeFormText(const QString& text);

} // namespace swf
