#pragma once

#include <QImage>
#include <QString>

// A ".bmp" name (any case) is read as a Windows bitmap, anything else is decoded as JPEG.
QImage LoadBitmap(const QString& name);
