#include "PainterCanvas.h"

#include "BlendPixels.h"

#include <cmath>

namespace swf {

PainterCanvas::PainterCanvas(QPaintDevice& device, bool antialiased)
    : m_painter(&device), m_deviceRect(0, 0, device.width(), device.height()), m_antialiased(antialiased)
{
    m_painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

PainterCanvas::~PainterCanvas() = default;

QPoint PainterCanvas::origin() const
{
    return m_layers.empty() ? QPoint() : m_layers.back()->origin;
}

// Device pixels to the pixels of the layer drawn into, which may cover only part of the device.
QTransform PainterCanvas::deviceToLayer() const
{
    return QTransform::fromTranslate(-origin().x(), -origin().y());
}

QTransform PainterCanvas::toLayer() const
{
    return m_transform * deviceToLayer();
}

void PainterCanvas::setTransform(const QTransform& toDevice)
{
    m_transform = toDevice;
    painter().setTransform(toLayer());
}

void PainterCanvas::fillPath(const QPainterPath& path, const QBrush& brush)
{
    painter().fillPath(path, brush);
}

namespace {

// Whether every segment of the path runs straight across or down.
bool isAxisAligned(const QPainterPath& path)
{
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isCurveTo())
            return false;
        const QPainterPath::Element before = path.elementAt(i - 1);
        if (e.isLineTo() && e.x != before.x && e.y != before.y)
            return false;
    }
    return true;
}

} // namespace

// Without anti-aliasing a pixel is filled when its centre lies inside a shape, a centre on an edge
// counting as inside to the right of and below it. Thin lines across or down take the pixels whose
// centres lie on their band's left or top edge instead: such lines are nudged by less than a twip.
void PainterCanvas::strokePath(const QPainterPath& path, const QPen& pen)
{
    constexpr double kNudge = 1.0 / 64;
    const double width = pen.isCosmetic() ? pen.widthF() : pen.widthF() * std::sqrt(std::abs(m_transform.determinant()));
    const bool nudged = !m_antialiased && width <= 1 + kNudge && isAxisAligned(path);
    if (nudged)
        painter().setTransform(m_transform * QTransform::fromTranslate(-kNudge, -kNudge) * deviceToLayer());
    painter().strokePath(path, pen);
    if (nudged)
        painter().setTransform(toLayer());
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
    p.setTransform(imageToTwips * toLayer());
    p.drawImage(0, 0, image);
    p.restore();
}

void PainterCanvas::drawPicture(const QImage& picture, QPoint topLeft, double opacity)
{
    QPainter& p = painter();
    p.setTransform(deviceToLayer());
    p.setOpacity(opacity);
    p.drawImage(topLeft, picture);
    p.setOpacity(1);
    p.setTransform(toLayer());
}

void PainterCanvas::pushClip(const QPainterPath& devicePath)
{
    clipWith([&](QPainter& p, Qt::ClipOperation operation) { p.setClipPath(devicePath, operation); });
}

// A clip of whole pixels: cheaper to clip to than a path.
void PainterCanvas::pushClip(const QRegion& deviceArea)
{
    clipWith([&](QPainter& p, Qt::ClipOperation operation) { p.setClipRegion(deviceArea, operation); });
}

void PainterCanvas::clipWith(const std::function<void(QPainter&, Qt::ClipOperation)>& setClip)
{
    QPainter& p = painter();
    p.save();
    p.setTransform(deviceToLayer());
    setClip(p, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setTransform(toLayer());
    m_masks.emplace_back();
}

// QPainter clips with hard edges: an anti-aliased mask draws what it masks into a layer over the
// mask's bounds, which keeps only what the mask's area covers, pixel by pixel, when it is put
// onto what lies below.
void PainterCanvas::pushMask(const QPainterPath& devicePath)
{
    const QRect bounds = devicePath.boundingRect().toAlignedRect() & clipBounds();
    if (!m_antialiased || bounds.isEmpty()) {
        pushClip(bounds.isEmpty() ? QPainterPath() : devicePath);
        return;
    }
    pushLayer(bounds, false);   // put onto what lies below through its clip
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
        painter().setTransform(toLayer());
        return;
    }
    std::unique_ptr<Layer> layer = std::move(m_layers.back());
    m_layers.pop_back();
    QImage coverage(layer->image.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    QPainter masker(&coverage);
    masker.setRenderHint(QPainter::Antialiasing);
    masker.translate(-layer->origin);
    masker.fillPath(mask, Qt::black);
    masker.end();
    layer->painter.resetTransform();
    layer->painter.setClipping(false);
    layer->painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    layer->painter.drawImage(0, 0, coverage);
    layer->painter.end();
    QPainter& below = painter();
    below.setTransform(deviceToLayer());
    below.drawImage(layer->origin, layer->image);
    below.setTransform(toLayer());
}

// Where drawing can still land, in device pixels.
QRect PainterCanvas::clipBounds()
{
    QPainter& p = painter();
    if (!p.hasClipping())
        return m_deviceRect;
    p.setTransform(deviceToLayer());
    const QRect bounds = p.clipBoundingRect().toAlignedRect() & m_deviceRect;
    p.setTransform(toLayer());
    return bounds;
}

void PainterCanvas::pushLayer()
{
    pushLayer(m_deviceRect, true);
}

// A layer whose pixels are blended into those below it directly starts clipped as its parent is,
// so that clips pushed before it still hold.
void PainterCanvas::pushLayer(const QRect& area, bool clipped)
{
    QPainter& below = painter();
    below.setTransform(deviceToLayer());
    const QPainterPath clip = clipped && below.hasClipping() ? below.clipPath() : QPainterPath();
    below.setTransform(toLayer());
    auto layer = std::make_unique<Layer>();
    layer->origin = area.topLeft();
    layer->image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer->image.fill(Qt::transparent);
    layer->painter.begin(&layer->image);
    layer->painter.setRenderHint(QPainter::Antialiasing, m_antialiased);
    layer->painter.translate(-area.topLeft());
    if (!clip.isEmpty())
        layer->painter.setClipPath(clip);
    m_layers.push_back(std::move(layer));
    painter().setTransform(toLayer());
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
    below.setTransform(deviceToLayer());
    if (const auto composition = compositionMode(mode)) {
        below.setCompositionMode(*composition);
        below.drawImage(layer->origin, layer->image);
        below.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else if (below.device()->devType() == QInternal::Image) {
        QImage& target = *static_cast<QImage*>(below.device());
        const QRect under(origin() - layer->origin, target.size());
        blendPixels(target, under == layer->image.rect() ? layer->image : layer->image.copy(under), mode);
    }
    below.setTransform(toLayer());
}

} // namespace swf
