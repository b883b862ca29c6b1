#pragma once

#include "Canvas.h"

#include <QPainter>
#include <functional>
#include <memory>
#include <vector>

namespace swf {

// The canvas on QPainter, drawing into any paint device.
class PainterCanvas : public Canvas {
public:
    PainterCanvas(QPaintDevice& device, bool antialiased);
    ~PainterCanvas() override;

    QRect deviceRect() const override { return m_deviceRect; }
    void setTransform(const QTransform& toDevice) override;
    void fillPath(const QPainterPath& path, const QBrush& brush) override;
    void strokePath(const QPainterPath& path, const QPen& pen) override;
    void fillWithImage(const QPainterPath& path, const QImage& image, const QTransform& imageToTwips, bool repeat,
                       bool smooth) override;
    void drawPicture(const QImage& picture, QPoint topLeft, double opacity) override;
    void pushClip(const QPainterPath& devicePath) override;
    void pushClip(const QRegion& deviceArea) override;
    void pushMask(const QPainterPath& devicePath) override;
    void popClip() override;
    void pushLayer() override;
    void popLayer(BlendMode mode, const LayerEffect& effect) override;

private:
    // A picture of part of the device (from origin on) that is put onto what lies below it.
    struct Layer {
        QPoint origin;
        QImage image;
        QPainter painter;
    };

    QPainter& painter() { return m_layers.empty() ? m_painter : m_layers.back()->painter; }
    QPoint origin() const;
    QTransform deviceToLayer() const;
    QTransform toLayer() const;
    QRect clipBounds();
    // Saves the painter and clips it within the clip before, in device pixels.
    void clipWith(const std::function<void(QPainter&, Qt::ClipOperation)>& setClip);
    void pushLayer(const QRect& area, bool clipped);

    QPainter m_painter;
    std::vector<std::unique_ptr<Layer>> m_layers;   // innermost last
    // What each clip in force pushed: a soft mask's area (drawn with a layer of its own), or
    // nothing for a clip of the painter.
    std::vector<QPainterPath> m_masks;
    QRect m_deviceRect;
    QTransform m_transform;
    bool m_antialiased;
};

} // namespace swf
