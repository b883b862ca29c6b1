#pragma once

#include "Geometry.h"

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QTransform>
#include <functional>

namespace swf {

// What the renderer draws with: filled and stroked paths, images and clips, each under a
// transform from the character's twips to device pixels. A rasterizer implements it.
class Canvas {
public:
    virtual ~Canvas() = default;

    // The device's pixels.
    virtual QRect deviceRect() const = 0;
    virtual void setTransform(const QTransform& toDevice) = 0;
    virtual void fillPath(const QPainterPath& path, const QBrush& brush) = 0;
    virtual void strokePath(const QPainterPath& path, const QPen& pen) = 0;
    // Fills the path with the image, its pixels placed by imageToTwips: tiled when repeating,
    // else once with its edge pixels spread beyond it.
    virtual void fillWithImage(const QPainterPath& path, const QImage& image, const QTransform& imageToTwips,
                               bool repeat, bool smooth) = 0;
    // Composites a picture made earlier (premultiplied ARGB) at a place in device pixels, its
    // alpha scaled by the opacity.
    virtual void drawPicture(const QImage& picture, QPoint topLeft, double opacity) = 0;
    // Clips what follows to a path in device pixels (within the clip before) until popClip.
    virtual void pushClip(const QPainterPath& devicePath) = 0;
    virtual void pushClip(const QRegion& deviceArea) = 0;
    // The same for a mask, whose edges are anti-aliased as shapes are.
    virtual void pushMask(const QPainterPath& devicePath) = 0;
    virtual void popClip() = 0;
    // Draws what follows into a transparent layer of the device's size until popLayer, which
    // changes the layer's pixels with the effect, if any, and puts it onto what lies below it
    // with a blend mode.
    using LayerEffect = std::function<void(QImage& layer)>;
    virtual void pushLayer() = 0;
    virtual void popLayer(BlendMode mode, const LayerEffect& effect) = 0;
};

} // namespace swf
