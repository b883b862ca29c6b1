#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace swf {

// What a movie asks of the network through its host: a page to open in a browser window (getURL
// to a window rather than to a clip or level) or a socket to connect (XMLSocket). The player
// opens and connects none; hosts may log them.
struct HostRequest {
    enum class Kind { OpenPage, ConnectSocket };
    Kind kind = Kind::OpenPage;
    QString url;      // a page's URL, or the host a socket connects to
    QString target;   // the window: "_blank", "_self", a frame's name
    QString method;   // "GET" or "POST" when the timeline's variables go along, else empty
    std::vector<std::pair<QString, QString>> variables;
    int port = 0;     // of a socket
};

} // namespace swf
