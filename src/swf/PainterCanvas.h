#pragma once

#include "Canvas.h"

#include <QPainter>

namespace swf {

// The canvas on QPainter, drawing into any paint device.
class PainterCanvas : public Canvas {
public:
    PainterCanvas(QPaintDevice& device, bool antialiased);

    QRect deviceRect() const override { return m_deviceRect; }
    void setTransform(const QTransform& toDevice) override;
    void fillPath(const QPainterPath& path, const QBrush& brush) override;
    void strokePath(const QPainterPath& path, const QPen& pen) override;
    void fillWithImage(const QPainterPath& path, const QImage& image, const QTransform& imageToTwips, bool repeat,
                       bool smooth) override;
    void drawPicture(const QImage& picture, QPoint topLeft) override;
    void pushClip(const QPainterPath& devicePath) override;
    void popClip() override;

    QPainter& painter() { return m_painter; }

private:
    QPainter m_painter;
    QRect m_deviceRect;
    QTransform m_transform;
};

} // namespace swf
