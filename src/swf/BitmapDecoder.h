#pragma once

#include "Codes.h"

#include <QByteArray>
#include <QImage>

namespace swf {

// Largest bitmap a movie may define: 8192 pixels a side and 64 megapixels.
constexpr int kMaxBitmapSide = 8192;
constexpr qint64 kMaxBitmapPixels = 64LL * 1024 * 1024;

// Decodes the bitmap of a DefineBits, DefineBitsJPEG2/3/4 or DefineBitsLossless/2 tag body (id
// included) into a premultiplied ARGB image. DefineBits uses the movie's JPEGTables. Throws
// SwfError for damaged data or a bitmap past the size limits.
QImage decodeBitmap(TagCode code, const QByteArray& body, const QByteArray& jpegTables);

} // namespace swf
