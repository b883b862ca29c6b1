#include "SoundTransform.h"

#include <cstdlib>

namespace swf {

namespace {

// Sums are taken in 64 bits and wrap to 32, as the player's integer arithmetic does.
qint32 wrapped(qint64 value)
{
    return static_cast<qint32>(static_cast<quint32>(value));
}

} // namespace

qint32 SoundTransform::pan() const
{
    if (leftToLeft != 100)
        return wrapped(100 - std::llabs(leftToLeft));
    return wrapped(std::llabs(rightToRight) - 100);
}

void SoundTransform::setPan(qint32 pan)
{
    if (pan >= 0) {
        leftToLeft = wrapped(100 - qint64(pan));
        rightToRight = 100;
    } else {
        leftToLeft = 100;
        rightToRight = wrapped(100 + qint64(pan));
    }
}

} // namespace swf
