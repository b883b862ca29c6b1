#pragma once

#include <QByteArray>
#include <QImage>

namespace swfwriter {

// A bitmap of the dictionary: lossless with alpha (DefineBitsLossless2) or a JPEG
// (DefineBitsJPEG2).
struct Bitmap {
    enum class Encoding { Lossless, Jpeg };
    QImage image;
    Encoding encoding = Encoding::Lossless;

    QByteArray body(int id) const;
};

} // namespace swfwriter
