#pragma once

#include <QtGlobal>

namespace swf {

// How loud a clip's sounds (or all of the movie's) play, and how much of each input channel goes
// to each speaker, in percent. The values are kept as scripts set them, out of range ones too.
struct SoundTransform {
    qint32 volume = 100;
    qint32 leftToLeft = 100;
    qint32 leftToRight = 0;
    qint32 rightToRight = 100;
    qint32 rightToLeft = 0;

    // The balance the speaker mix amounts to: a quieter left speaker pans right, and the other way.
    qint32 pan() const;
    // Turns one speaker down by the pan's amount and the other full up.
    void setPan(qint32 pan);
};

} // namespace swf
