#pragma once

#include <QImage>
#include <QString>

namespace player {

// A ".bmp" name (any case) is read as a Windows bitmap, anything else is decoded as JPEG. A
// missing picture raises GetData's error; a damaged, cut-short or too large one AppError
// (DamagedData) "Рисунок NAME не показан: REASON".
QImage LoadBitmap(const QString& name);

}  // namespace player
