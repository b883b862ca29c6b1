#include "EmptyMovie.h"
#include "swf/Avm.h"
#include "swf/Mp3Stream.h"
#include "swf/SoundTransform.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using swf::Value;

// An MPEG-1 layer III frame header: 128 kbit/s, 44.1 kHz, no padding (417 bytes, 1152 samples).
QByteArray mp3Frames(int count)
{
    QByteArray frame(417, '\0');
    frame[0] = char(0xff);
    frame[1] = char(0xfb);
    frame[2] = char(0x90);
    return frame.repeated(count);
}

constexpr double kFrameMs = 1152 * 1000.0 / 44100;

// An ID3v2 tag of the given body size, which is stored in four 7-bit bytes.
QByteArray id3Tag(int bodySize)
{
    QByteArray tag("ID3\x03\x00\x00", 6);
    for (int shift = 21; shift >= 0; shift -= 7)
        tag += char((bodySize >> shift) & 0x7f);
    return tag + QByteArray(bodySize, '\xff');   // a body of sync-like bytes must not count
}

} // namespace

// The speaker mix reads back as one pan figure, and setting a pan turns one side down; values far
// out of range wrap as the player's 32-bit arithmetic does.
TEST(SoundTransform, PanFromTheSpeakerMix)
{
    struct Case {
        qint32 leftToLeft, rightToRight, pan;
    };
    const Case cases[] = {
        {100, 100, 0},    {50, 100, 50},   {100, 50, -50},     {-100, 100, 0},  {100, -100, 0},
        {100, 999, 899},  {101, 100, -1},  {0, 0, 100},        {-150, 7, -50},  {-50, -150, 50},
        {100, -2147483548, 2147483448},    {std::numeric_limits<qint32>::min(), 100, std::numeric_limits<qint32>::min() + 100},
    };
    for (const Case& c : cases) {
        swf::SoundTransform transform;
        transform.leftToLeft = c.leftToLeft;
        transform.rightToRight = c.rightToRight;
        EXPECT_EQ(transform.pan(), c.pan) << c.leftToLeft << ", " << c.rightToRight;
    }
    const std::pair<qint32, std::pair<qint32, qint32>> pans[] = {
        {50, {50, 100}}, {-50, {100, 50}}, {200, {-100, 100}}, {std::numeric_limits<qint32>::min(), {100, -2147483548}}};
    for (const auto& [pan, sides] : pans) {
        swf::SoundTransform transform;
        transform.setPan(pan);
        EXPECT_EQ(std::make_pair(transform.leftToLeft, transform.rightToRight), sides) << pan;
    }
}

// The length of an MP3 file is the sum of its frames; a tag in front and junk between frames
// add nothing, and a file without frames has none.
TEST(Mp3Stream, DurationCountsTheFrames)
{
    EXPECT_DOUBLE_EQ(*swf::Mp3Stream::duration(mp3Frames(10)), 10 * kFrameMs);
    EXPECT_DOUBLE_EQ(*swf::Mp3Stream::duration(id3Tag(300) + mp3Frames(3)), 3 * kFrameMs);
    EXPECT_DOUBLE_EQ(*swf::Mp3Stream::duration(QByteArray("junk") + mp3Frames(2)), 2 * kFrameMs);
    EXPECT_FALSE(swf::Mp3Stream::duration(QByteArray("not a sound at all")));
    EXPECT_FALSE(swf::Mp3Stream::duration(id3Tag(1000).left(20)));
}

// A loaded sound plays on the movie clock: started before the file arrives it waits for it, each
// start plays on a channel of its own, and onSoundComplete comes when its loops have played.
TEST(SwfSound, LoadedSoundPlaysOutOnTheMovieClock)
{
    swf::Avm avm(emptyMovie(8));
    const swf::Avm::HostCall call(avm);
    avm.requests().setFetcher([](const QString&) { return std::optional<QByteArray>(mp3Frames(24)); });   // 627 ms
    const Value sound = avm.construct(avm.getMember(Value(avm.global()), QStringLiteral("Sound")), {});
    int completions = 0;
    avm.setMember(sound, QStringLiteral("onSoundComplete"), Value(avm.newFunction([&completions](swf::Avm&, const Value&, const std::vector<Value>&) {
        ++completions;
        return Value();
    })));
    const auto callSound = [&](const char* name, std::vector<Value> args) {
        return avm.call(avm.getMember(sound, QLatin1String(name)), sound, std::move(args));
    };
    callSound("loadSound", {Value(QStringLiteral("a.mp3")), Value(false)});
    callSound("start", {Value(0), Value(2)});
    callSound("start", {});
    EXPECT_EQ(avm.toNumber(callSound("getDuration", {})), 0);
    avm.requests().completePending();
    EXPECT_EQ(avm.toNumber(callSound("getDuration", {})), 627);

    const int ticksForOnePlay = 8;   // 8 frames of 1000/12 ms pass 627 ms
    for (int tick = 0; tick < ticksForOnePlay; ++tick)
        avm.runTimers();
    EXPECT_EQ(completions, 1);
    for (int tick = 0; tick < ticksForOnePlay; ++tick)
        avm.runTimers();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(avm.toNumber(callSound("getPosition", {})), 627);
}
