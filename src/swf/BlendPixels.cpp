/*
 * Blends premultiplied ARGB pixels for the blend modes QPainter has no composition for, and maps
 * the other modes onto QPainter compositions. compositionMode answers which modes QPainter can
 * draw. blendPixels walks two images of equal size pixel by pixel and replaces each pixel below
 * with subtract, keepAlpha or invert of it and the layer's pixel at the same place; invert goes
 * through the shared blend template.
 */
#include "BlendPixels.h"

#include <algorithm>

namespace swf {

namespace {

// The layer over what lies below, with the colour a channel gets where both are there.
template <typename Mix>
QRgb blend(QRgb below, QRgb layer, Mix mix)
{
    const int a = qAlpha(layer);
    if (a == 0)
        return below;
    const int keep = 255 - a;
    // keep is how much the layer lets through, so a fully opaque layer gives the mix alone and a
    // faint one mostly what lies below.
    auto channel = [&](int b, int l) { return std::clamp((mix(b, l, qAlpha(below)) * a + b * keep) / 255, 0, 255); };
    const int alpha = std::min(255, a + qAlpha(below) * keep / 255);
    // Capping each channel at the alpha keeps the premultiplied rule that no colour exceeds its
    // alpha.
    return qRgba(std::min(alpha, channel(qRed(below), qRed(layer))), std::min(alpha, channel(qGreen(below), qGreen(layer))),
                 std::min(alpha, channel(qBlue(below), qBlue(layer))), alpha);
}

// The layer's premultiplied colours taken from those below.
QRgb subtract(QRgb below, QRgb layer)
{
    if (qAlpha(layer) == 0)
        return below;
    const int alpha = std::min(255, qAlpha(layer) + qAlpha(below) * (255 - qAlpha(layer)) / 255);
    // Negative differences stop at 0: below (200,100,50,255) minus layer (50,150,0,255) gives
    // (150,0,50,255).
    auto channel = [alpha](int b, int l) { return std::min(alpha, std::max(0, b - l)); };
    return qRgba(channel(qRed(below), qRed(layer)), channel(qGreen(below), qGreen(layer)),
                 channel(qBlue(below), qBlue(layer)), alpha);
}

// What lies below keeps the layer's opacity where the layer covers it.
QRgb keepAlpha(QRgb below, QRgb layer)
{
    const int a = qAlpha(layer);
    if (a == 0)
        return below;
    // All four channels are scaled so the result stays premultiplied: layer alpha 128 over
    // (200,100,50,255) gives (100,50,25,128).
    return qRgba(qRed(below) * a / 255, qGreen(below) * a / 255, qBlue(below) * a / 255, qAlpha(below) * a / 255);
}

QRgb invert(QRgb below, QRgb layer)
{
    // belowAlpha - b is the premultiplied inverse of the colour below: opaque red (255,0,0,255)
    // under an opaque layer becomes (0,255,255,255).
    return blend(below, layer, [](int b, int, int belowAlpha) { return belowAlpha - b; });
}

} // namespace

std::optional<QPainter::CompositionMode> compositionMode(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Multiply: return QPainter::CompositionMode_Multiply;
    case BlendMode::Screen: return QPainter::CompositionMode_Screen;
    case BlendMode::Lighten: return QPainter::CompositionMode_Lighten;
    case BlendMode::Darken: return QPainter::CompositionMode_Darken;
    case BlendMode::Difference: return QPainter::CompositionMode_Difference;
    case BlendMode::Add: return QPainter::CompositionMode_Plus;
    case BlendMode::Overlay: return QPainter::CompositionMode_Overlay;
    case BlendMode::HardLight: return QPainter::CompositionMode_HardLight;
    case BlendMode::Erase: return QPainter::CompositionMode_DestinationOut;
    case BlendMode::Subtract:
    case BlendMode::Invert:
    // These three have no QPainter composition; blendPixels covers them.
    case BlendMode::Alpha: return std::nullopt;
    case BlendMode::Normal:
    case BlendMode::Layer: break;
    }
    // Normal, Layer and any value the switch does not list draw as plain source-over.
    return QPainter::CompositionMode_SourceOver;
}

void blendPixels(QImage& below, const QImage& layer, BlendMode mode)
{
    // A size mismatch or a below image not in premultiplied ARGB leaves it unchanged, since the
    // loop reads both as QRgb rows of the same width.
    if (below.size() != layer.size() || below.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    // Any mode other than Subtract and Alpha is treated as invert here.
    const auto pixel = mode == BlendMode::Subtract ? subtract : mode == BlendMode::Alpha ? keepAlpha : invert;
    for (int y = 0; y < below.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(below.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < below.width(); ++x)
            out[x] = pixel(out[x], in[x]);
    }
}

} // namespace swf
