#include "BitmapLoader.h"

#include "AppError.h"
#include "JpegCodec.h"
#include "PathUtils.h"
#include "ResourceLoader.h"

#include <algorithm>

namespace player {

namespace {

// The extension with its dot, lower-cased: the text from the last "." after the last separator.
QString LowerExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    const qsizetype separator = std::max({name.lastIndexOf('\\'), name.lastIndexOf('/'), name.lastIndexOf(':')});
    return dot > separator ? name.mid(dot).toLower() : QString();
}

}  // namespace

QImage LoadBitmap(const QString& name)
{
    const QByteArray data = GetData(name);
    if (LowerExtension(name) != QLatin1String(".bmp"))
        return DecodeJpeg(data);
    QImage image;
    if (!image.loadFromData(data, "BMP"))
        throw AppError(AppError::Kind::DamagedData, QStringLiteral("Bitmap image is not valid"));
    return image;
}

}  // namespace player
