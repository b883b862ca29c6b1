#pragma once

#include <QImage>
#include <QRect>

namespace swf {

// The pixels of a BitmapData as the Flash Player keeps them: premultiplied ARGB, so a pixel
// of low alpha loses colour precision when it is stored. An opaque surface keeps every alpha
// at 255. Once disposed it has no pixels and no size.
class BitmapSurface {
public:
    // Surfaces larger than this are refused whatever the movie asks for.
    static constexpr int kMaxSide = 8192;
    static constexpr qint64 kMaxPixels = 64ll * 1024 * 1024;

    BitmapSurface(int width, int height, bool transparent, quint32 fillArgb);
    // Takes pixels made elsewhere (a library bitmap, a copy), converted to premultiplied ARGB.
    BitmapSurface(const QImage& pixels, bool transparent);

    static bool allowedSize(qint64 width, qint64 height);
    // The rounding of the Flash Player between plain and premultiplied colour.
    static QRgb premultiply(quint32 argb);
    static quint32 unpremultiply(QRgb premultiplied);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    QRect rect() const { return m_image.rect(); }
    bool transparent() const { return m_transparent; }
    bool disposed() const { return m_image.isNull(); }
    void dispose();

    // Plain ARGB of a pixel (an opaque surface's as stored); 0 outside the surface.
    quint32 pixel(int x, int y) const;
    // Stores a plain ARGB colour (its alpha ignored on an opaque surface); outside, nothing.
    void setPixel(int x, int y, quint32 argb);
    // The stored (premultiplied) pixel; the caller keeps x and y inside.
    QRgb stored(int x, int y) const { return reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[x]; }
    void store(int x, int y, QRgb premultiplied) { reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = premultiplied; }
    // A plain colour fitted to the surface: opaque ones drop the alpha.
    quint32 fitted(quint32 argb) const { return m_transparent ? argb : argb | 0xff000000u; }

    const QImage& image() const { return m_image; }
    // For drawing into with QPainter; marks the surface changed.
    QImage& editImage();
    // Changes with every edit, so that drawings of the surface know when to draw again.
    quint64 version() const { return m_version; }
    void touch() { ++m_version; }

private:
    QImage m_image;
    bool m_transparent;
    quint64 m_version = 0;
};

} // namespace swf
