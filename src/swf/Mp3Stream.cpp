/*
 * Measures the playing time of MP3 data by walking its MPEG audio frames. audioStart skips an
 * ID3v2 tag in front, frameAt decodes the four-byte header at a position into the frame's length
 * in bytes, its sample count and its sample rate, and duration adds up samples over sample rate,
 * moving a byte at a time wherever no valid header is found.
 */
#include "Mp3Stream.h"

#include <array>

namespace swf {

namespace {

// Bit rates in kbit/s by bit-rate index: MPEG-1 layers I, II, III, then MPEG-2 and 2.5 layer I,
// and layers II and III.
constexpr std::array<std::array<int, 15>, 5> kBitRates = {{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
}};
// Sample rates by sample-rate index, for MPEG-1, MPEG-2 and MPEG-2.5.
constexpr std::array<std::array<int, 3>, 3> kSampleRates = {{{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}}};

constexpr int kHeaderSize = 4;
constexpr int kId3HeaderSize = 10;

quint32 bigEndian(const QByteArray& bytes, qsizetype position)
{
    quint32 value = 0;
    // Reads four bytes with the first as the highest; callers keep the position at least four
    // bytes from the end.
    for (int i = 0; i < kHeaderSize; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[position + i]);
    return value;
}

} // namespace

qsizetype Mp3Stream::audioStart(const QByteArray& bytes)
{
    if (!bytes.startsWith("ID3") || bytes.size() < kId3HeaderSize)
        return 0;
    // The tag's size is four 7-bit bytes; a footer as long as the header may follow it.
    qsizetype size = 0;
    // Bytes 6 to 9 each give 7 bits, e.g. 00 00 02 01 is (2 << 7) | 1 = 257, so audio starts at 10
    // + 257 = 267.
    for (int i = 6; i < kId3HeaderSize; ++i)
        size = (size << 7) | (static_cast<quint8>(bytes[i]) & 0x7f);
    const bool footer = static_cast<quint8>(bytes[5]) & 0x10;
    return kId3HeaderSize + size + (footer ? kId3HeaderSize : 0);
}

std::optional<Mp3Stream::Frame> Mp3Stream::frameAt(const QByteArray& bytes, qsizetype position)
{
    const quint32 header = bigEndian(bytes, position);
    const int version = (header >> 19) & 3;   // 0: MPEG-2.5, 2: MPEG-2, 3: MPEG-1
    const int layer = 4 - int((header >> 17) & 3);
    const int bitRateIndex = (header >> 12) & 15;
    const int sampleRateIndex = (header >> 10) & 3;
    // Needs the 11 sync bits set, and rejects field values the tables cannot map; bit-rate index 0
    // is refused as well, since such a frame's length cannot be worked out from its header.
    if ((header >> 21) != 0x7ff || version == 1 || layer == 4 || bitRateIndex == 0 || bitRateIndex == 15
        || sampleRateIndex == 3)
        return std::nullopt;
    const bool mpeg1 = version == 3;
    const int table = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    const int bitRate = kBitRates[table][bitRateIndex] * 1000;
    const int sampleRate = kSampleRates[mpeg1 ? 0 : (version == 2 ? 1 : 2)][sampleRateIndex];
    const int padding = (header >> 9) & 1;
    if (layer == 1)
        return Frame{(12 * bitRate / sampleRate + padding) * 4, 384, sampleRate};
    const int samples = layer == 3 && !mpeg1 ? 576 : 1152;
    // E.g. MPEG-1 layer III, bit-rate index 9 (128 kbit/s), 44100 Hz: 144 * 128000 / 44100 = 417
    // in integer division, plus padding.
    return Frame{samples / 8 * bitRate / sampleRate + padding, samples, sampleRate};
}

std::optional<double> Mp3Stream::duration(const QByteArray& bytes)
{
    double seconds = 0;
    bool found = false;
    // A tag size past the end of the bytes simply ends the loop with no frame found.
    for (qsizetype position = audioStart(bytes); position >= 0 && position + kHeaderSize <= bytes.size();) {
        const std::optional<Frame> frame = frameAt(bytes, position);
        if (!frame) {
            ++position;
            continue;
        }
        seconds += double(frame->samples) / frame->sampleRate;
        found = true;
        position += frame->length;
    }
    // Seconds times 1000, so the result is in milliseconds.
    return found ? std::optional<double>(seconds * 1000) : std::nullopt;
}

} // namespace swf
