#pragma once

#include "ByteReader.h"
#include "Codes.h"

#include <QByteArray>
#include <optional>

namespace swf {

// One tag of the stream: its code and its body (a copy, so it may outlive the stream).
struct Tag {
    TagCode code = TagCode::End;
    QByteArray body;
};

// Walks the tag stream of a movie or a sprite. The End tag, the end of the data, or a tag whose
// declared length passes the end all end the stream (the Flash Player plays truncated files).
class TagReader {
public:
    explicit TagReader(const QByteArray& stream);

    std::optional<Tag> next();
    bool sawEnd() const { return m_sawEnd; }   // the stream was closed by an End tag

private:
    ByteReader m_reader;
    bool m_done = false;
    bool m_sawEnd = false;
};

} // namespace swf
