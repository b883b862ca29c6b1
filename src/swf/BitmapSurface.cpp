#include "BitmapSurface.h"

#include <algorithm>

namespace swf {

BitmapSurface::BitmapSurface(int width, int height, bool transparent, quint32 fillArgb)
    : m_image(width, height, QImage::Format_ARGB32_Premultiplied), m_transparent(transparent)
{
    m_image.fill(premultiply(fitted(fillArgb)));
}

BitmapSurface::BitmapSurface(const QImage& pixels, bool transparent)
    : m_image(pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied)), m_transparent(transparent)
{
}

bool BitmapSurface::allowedSize(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

QRgb BitmapSurface::premultiply(quint32 argb)
{
    const int a = qAlpha(argb);
    auto part = [a](int c) { return (c * a + 127) / 255; };
    return qRgba(part(qRed(argb)), part(qGreen(argb)), part(qBlue(argb)), a);
}

// Divides by the alpha through a table of 255 * 256 / alpha, whole numbers, so results a
// little over a half still round down, as the Flash Player's do.
quint32 BitmapSurface::unpremultiply(QRgb premultiplied)
{
    const int a = qAlpha(premultiplied);
    if (a == 0)
        return 0;
    const int reciprocal = 255 * 256 / a;
    auto part = [reciprocal](int c) { return std::min(255, (c * reciprocal + 127) >> 8); };
    return qRgba(part(qRed(premultiplied)), part(qGreen(premultiplied)), part(qBlue(premultiplied)), a);
}

void BitmapSurface::dispose()
{
    m_image = QImage();
    touch();
}

quint32 BitmapSurface::pixel(int x, int y) const
{
    if (!m_image.rect().contains(x, y))
        return 0;
    // An opaque surface answers what it stores, whatever the alpha (threshold can store any).
    return m_transparent ? unpremultiply(stored(x, y)) : stored(x, y);
}

void BitmapSurface::setPixel(int x, int y, quint32 argb)
{
    if (!m_image.rect().contains(x, y))
        return;
    store(x, y, premultiply(fitted(argb)));
    touch();
}

QImage& BitmapSurface::editImage()
{
    touch();
    return m_image;
}

} // namespace swf
