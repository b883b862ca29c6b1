#include "PainterCanvas.h"

#include "BlendPixels.h"

namespace swf {


PainterCanvas::PainterCanvas(QPaintDevice& device, bool antialiased)
    : m_painter(&device), m_deviceRect(0, 0, device.width(), device.height()), m_antialiased(antialiased)
{
    m_painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

PainterCanvas::~PainterCanvas() = default;

void PainterCanvas::setTransform(const QTransform& toDevice)
{
    m_transform = toDevice;
    painter().setTransform(toDevice);
}

void PainterCanvas::fillPath(const QPainterPath& path, const QBrush& brush)
{
    painter().fillPath(path, brush);
}

void PainterCanvas::strokePath(const QPainterPath& path, const QPen& pen)
{
    painter().strokePath(path, pen);
}

void PainterCanvas::fillWithImage(const QPainterPath& path, const QImage& image, const QTransform& imageToTwips,
                                  bool repeat, bool smooth)
{
    QPainter& p = painter();
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (repeat) {
        QBrush brush(image);
        brush.setTransform(imageToTwips);
        p.fillPath(path, brush);
        return;
    }
    // Qt has no clamped image brush: the image is drawn once inside the path. The area beyond
    // the image (rare in movies) stays empty.
    p.save();
    p.setClipPath(path, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setTransform(imageToTwips * m_transform);
    p.drawImage(0, 0, image);
    p.restore();
}

void PainterCanvas::drawPicture(const QImage& picture, QPoint topLeft)
{
    QPainter& p = painter();
    p.resetTransform();
    p.drawImage(topLeft, picture);
    p.setTransform(m_transform);
}

void PainterCanvas::pushClip(const QPainterPath& devicePath)
{
    QPainter& p = painter();
    p.save();
    p.resetTransform();
    p.setClipPath(devicePath, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setTransform(m_transform);
    m_masks.emplace_back();
}

// QPainter clips with hard edges: an anti-aliased mask draws what it masks into a layer, which
// keeps only what the mask's area covers, pixel by pixel, when it is put onto what lies below.
void PainterCanvas::pushMask(const QPainterPath& devicePath)
{
    if (!m_antialiased || devicePath.isEmpty()) {
        pushClip(devicePath);
        return;
    }
    pushLayer();
    m_masks.push_back(devicePath);
}

void PainterCanvas::popClip()
{
    if (m_masks.empty())
        return;
    const QPainterPath mask = std::move(m_masks.back());
    m_masks.pop_back();
    if (mask.isEmpty()) {
        painter().restore();
        painter().setTransform(m_transform);
        return;
    }
    std::unique_ptr<Layer> layer = std::move(m_layers.back());
    m_layers.pop_back();
    layer->painter.resetTransform();
    layer->painter.setClipping(false);
    layer->painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QImage coverage(layer->image.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    QPainter masker(&coverage);
    masker.setRenderHint(QPainter::Antialiasing);
    masker.fillPath(mask, Qt::black);
    masker.end();
    layer->painter.drawImage(0, 0, coverage);
    layer->painter.end();
    putOntoBelow(layer->image);
}

void PainterCanvas::putOntoBelow(const QImage& layer)
{
    QPainter& below = painter();
    below.resetTransform();
    below.drawImage(0, 0, layer);
    below.setTransform(m_transform);
}

// A layer starts clipped as its parent is, so that clips pushed before it still hold.
void PainterCanvas::pushLayer()
{
    QPainter& below = painter();
    below.resetTransform();
    const QPainterPath clip = below.hasClipping() ? below.clipPath() : QPainterPath();
    below.setTransform(m_transform);
    auto layer = std::make_unique<Layer>();
    layer->image = QImage(m_deviceRect.size(), QImage::Format_ARGB32_Premultiplied);
    layer->image.fill(Qt::transparent);
    layer->painter.begin(&layer->image);
    layer->painter.setRenderHint(QPainter::Antialiasing, m_antialiased);
    if (!clip.isEmpty())
        layer->painter.setClipPath(clip);
    layer->painter.setTransform(m_transform);
    m_layers.push_back(std::move(layer));
}

void PainterCanvas::popLayer(BlendMode mode, const LayerEffect& effect)
{
    if (m_layers.empty())
        return;
    std::unique_ptr<Layer> layer = std::move(m_layers.back());
    m_layers.pop_back();
    layer->painter.end();
    if (effect)
        effect(layer->image);
    QPainter& below = painter();
    below.resetTransform();
    if (const auto composition = compositionMode(mode)) {
        below.setCompositionMode(*composition);
        below.drawImage(0, 0, layer->image);
        below.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else if (below.device()->devType() == QInternal::Image) {
        blendPixels(*static_cast<QImage*>(below.device()), layer->image, mode);
    }
    below.setTransform(m_transform);
}

} // namespace swf
