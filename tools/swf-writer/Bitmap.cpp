#include "Bitmap.h"

#include "TagEncoding.h"

#include <QBuffer>
#include <zlib.h>

namespace swfwriter {

namespace {

constexpr char kArgb32 = 5;

QByteArray zlibPacked(const QByteArray& bytes)
{
    return qCompress(bytes).mid(4);   // qCompress puts the length before the zlib stream
}

// Pixels as the format stores them: alpha, red, green, blue, premultiplied.
QByteArray argbBytes(const QImage& image)
{
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes;
    bytes.reserve(qsizetype(premultiplied.width()) * premultiplied.height() * 4);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
            bytes += char(qAlpha(row[x])) + QByteArray(1, char(qRed(row[x]))) + char(qGreen(row[x])) + char(qBlue(row[x]));
    }
    return bytes;
}

} // namespace

QByteArray Bitmap::body(int id) const
{
    if (encoding == Encoding::Jpeg) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 85);
        return u16(id) + jpeg;
    }
    return u16(id) + kArgb32 + u16(image.width()) + u16(image.height()) + zlibPacked(argbBytes(image));
}

} // namespace swfwriter
