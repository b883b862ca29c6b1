#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace player {

// JPEG pictures through libjpeg. A libjpeg error raises AppError (DamagedData) with the text
// "JPEG error #<n>", n being libjpeg's message number.

// Compresses the picture (any alpha is dropped) at the given quality, 1 to 100.
QByteArray EncodeJpeg(const QImage& image, int quality);

// The largest picture decoded, in pixels: a damaged or hostile header can claim 65500 x 65500.
constexpr qint64 kMaxPicturePixels = qint64(256) * 1024 * 1024;

// Lenient: data cut short or with damaged parts decodes as far as it goes. Complete: such data
// raises AppError (DamagedData) "JPEG warning #<n>".
enum class JpegEnd { Lenient, Complete };

// Decodes colour, greyscale and CMYK pictures (Adobe's inverted CMYK too) to Format_RGB888,
// Format_Grayscale8 and Format_RGB32 images. A picture of more than kMaxPicturePixels raises
// AppError (DamagedData) naming its size, before any pixel memory is taken.
QImage DecodeJpeg(const QByteArray& data, JpegEnd end = JpegEnd::Lenient);

// The error for a picture of more than kMaxPicturePixels.
[[noreturn]] void ThrowPictureTooLarge(qint64 width, qint64 height);

// The JPEG form of the bitmap, or nothing when there is no bitmap.
std::optional<QByteArray> BitmapToJpeg(const QImage* bitmap, int quality);

}  // namespace player
