#include "PainterCanvas.h"

namespace swf {

PainterCanvas::PainterCanvas(QPaintDevice& device, bool antialiased)
    : m_painter(&device), m_deviceRect(0, 0, device.width(), device.height())
{
    m_painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

void PainterCanvas::setTransform(const QTransform& toDevice)
{
    m_transform = toDevice;
    m_painter.setTransform(toDevice);
}

void PainterCanvas::fillPath(const QPainterPath& path, const QBrush& brush)
{
    m_painter.fillPath(path, brush);
}

void PainterCanvas::strokePath(const QPainterPath& path, const QPen& pen)
{
    m_painter.strokePath(path, pen);
}

void PainterCanvas::fillWithImage(const QPainterPath& path, const QImage& image, const QTransform& imageToTwips,
                                  bool repeat, bool smooth)
{
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (repeat) {
        QBrush brush(image);
        brush.setTransform(imageToTwips);
        m_painter.fillPath(path, brush);
        return;
    }
    // Qt has no clamped image brush: the image is drawn once inside the path. The area beyond
    // the image (rare in movies) stays empty.
    m_painter.save();
    m_painter.setClipPath(path, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter.setTransform(imageToTwips * m_transform);
    m_painter.drawImage(0, 0, image);
    m_painter.restore();
}

void PainterCanvas::drawPicture(const QImage& picture, QPoint topLeft)
{
    m_painter.resetTransform();
    m_painter.drawImage(topLeft, picture);
    m_painter.setTransform(m_transform);
}

void PainterCanvas::pushClip(const QPainterPath& devicePath)
{
    m_painter.save();
    m_painter.resetTransform();
    m_painter.setClipPath(devicePath, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter.setTransform(m_transform);
}

void PainterCanvas::popClip()
{
    m_painter.restore();
    m_painter.setTransform(m_transform);
}

} // namespace swf
