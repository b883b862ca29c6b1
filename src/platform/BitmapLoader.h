#pragma once

#include <QImage>
#include <QString>

namespace player {

// A ".bmp" name (any case) is read as a Windows bitmap, anything else is decoded as JPEG.
QImage LoadBitmap(const QString& name);

}  // namespace player
