#include "BitmapLoader.h"

#include "AppError.h"
#include "JpegCodec.h"
#include "PathUtils.h"
#include "ResourceLoader.h"

#include <QtEndian>
#include <algorithm>
#include <cstdlib>

namespace player {

namespace {

// The extension with its dot, lower-cased: the text from the last "." after the last separator.
QString LowerExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    const qsizetype separator = std::max({name.lastIndexOf('\\'), name.lastIndexOf('/'), name.lastIndexOf(':')});
    return dot > separator ? name.mid(dot).toLower() : QString();
}

QImage DecodeBitmap(const QString& name, const QByteArray& data)
{
    if (LowerExtension(name) != QLatin1String(".bmp"))
        return DecodeJpeg(data, JpegEnd::Complete);
    // The info header's width and height (little-endian, the height negative for top-down rows).
    if (data.size() >= 26) {
        const qint64 width = std::abs(qint64(qFromLittleEndian<qint32>(data.constData() + 18)));
        const qint64 height = std::abs(qint64(qFromLittleEndian<qint32>(data.constData() + 22)));
        if (width * height > kMaxPicturePixels)
            ThrowPictureTooLarge(width, height);
    }
    QImage image;
    if (!image.loadFromData(data, "BMP"))
        throw AppError(AppError::Kind::DamagedData, QStringLiteral("Bitmap image is not valid"));
    return image;
}

}  // namespace

QImage LoadBitmap(const QString& name)
{
    const QByteArray data = GetData(name);
    try {
        return DecodeBitmap(name, data);
    } catch (const AppError& error) {
        throw AppError(AppError::Kind::DamagedData, QString::fromUtf8("Рисунок %1 не показан: %2").arg(name, error.text()));
    }
}

}  // namespace player
