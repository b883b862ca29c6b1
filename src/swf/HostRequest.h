#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace swf {

// What a movie asks of the network through its host: a page to open in a browser window (getURL
// to a window rather than to a clip or level), a socket to connect (XMLSocket), or a file to
// fetch that carries data along (loadVariables by POST). The player opens, connects and sends
// none (files come from the movie's folder); hosts may log them.
struct HostRequest {
    enum class Kind { OpenPage, ConnectSocket, Fetch };
    Kind kind = Kind::OpenPage;
    QString url;      // a page's or file's URL, or the host a socket connects to
    QString target;   // the window: "_blank", "_self", a frame's name
    QString method;   // "GET" or "POST" when the timeline's variables go along, else empty
    std::vector<std::pair<QString, QString>> variables;
    int port = 0;     // of a socket
    QString mimeType;   // of the data a fetch sends
    QByteArray body;
};

} // namespace swf
