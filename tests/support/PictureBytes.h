#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace player {

// The bytes of a picture file in Qt's writer of that format ("PNG", "BMP", "JPG").
inline QByteArray EncodedPicture(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture of one colour, as file bytes.
inline QByteArray FilledPicture(const QColor& colour, QSize size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return EncodedPicture(image, format);
}

}  // namespace player
