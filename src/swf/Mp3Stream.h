#pragma once

#include <QByteArray>
#include <optional>

namespace swf {

// An MP3 file as Sound.loadSound reads it: its frames walked for the length of the sound.
class Mp3Stream {
public:
    // The length in milliseconds of the MPEG audio frames in the bytes (an ID3v2 tag in front
    // skipped, bytes between frames passed over); none when there is no frame.
    static std::optional<double> duration(const QByteArray& bytes);

private:
    struct Frame {
        qsizetype length = 0;   // in bytes, header included
        int samples = 0;
        int sampleRate = 0;
    };
    // The frame whose header is at the position, if one is.
    static std::optional<Frame> frameAt(const QByteArray& bytes, qsizetype position);
    static qsizetype audioStart(const QByteArray& bytes);
};

} // namespace swf
