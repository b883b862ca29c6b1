#include "GradientPixels.h"

#include "ColorTransforms.h"

#include <array>
#include <cmath>

namespace swf {

namespace {

constexpr double kHalfSquare = 16384;   // twips from the centre of the gradient square to its edge
constexpr int kTableSize = 256;

double toLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double toSrgb(double c)
{
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

QRgb mix(const QColor& a, const QColor& b, double t, bool linear)
{
    auto channel = [&](double x, double y) {
        if (!linear)
            return int(std::lround(x + (y - x) * t));
        const double mixed = toLinear(x / 255) + (toLinear(y / 255) - toLinear(x / 255)) * t;
        return int(std::lround(toSrgb(mixed) * 255));
    };
    const int alpha = int(std::lround(a.alpha() + (b.alpha() - a.alpha()) * t));
    return qPremultiply(qRgba(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()), alpha));
}

} // namespace

GradientTable gradientTable(const Gradient& gradient, const ColorTransform& cx)
{
    GradientTable table{};   // without stops, clear throughout
    const auto& stops = gradient.stops;
    if (stops.empty())
        return table;
    std::size_t next = 0;
    for (int i = 0; i < kTableSize; ++i) {
        const double at = i / double(kTableSize - 1);
        while (next < stops.size() && stops[next].ratio <= at)
            ++next;
        if (next == 0 || next == stops.size()) {   // before the first stop or after the last
            table[std::size_t(i)] = qPremultiply(apply(cx, stops[next == 0 ? 0 : stops.size() - 1].color).rgba());
            continue;
        }
        const GradientStop& a = stops[next - 1];
        const GradientStop& b = stops[next];
        const double t = b.ratio > a.ratio ? (at - a.ratio) / (b.ratio - a.ratio) : 1;
        table[std::size_t(i)] = mix(apply(cx, a.color), apply(cx, b.color), t, gradient.linearRgb);
    }
    return table;
}

namespace {

double spread(double t, Gradient::Spread mode)
{
    if (!std::isfinite(t))
        return 0;
    switch (mode) {
    case Gradient::Spread::Repeat:
        return t - std::floor(t);
    case Gradient::Spread::Reflect: {
        const double m = t - 2 * std::floor(t / 2);
        return m > 1 ? 2 - m : m;
    }
    case Gradient::Spread::Pad:
        break;
    }
    return std::clamp(t, 0.0, 1.0);
}

// Position along a focal gradient: how far the point lies from the focal point towards the
// circle, along the ray through it.
double focalPosition(double x, double y, double focal)
{
    const double dx = x - focal, dy = y;
    const double dd = dx * dx + dy * dy;
    if (dd == 0)
        return 0;
    const double fd = focal * dx;
    const double c = focal * focal - kHalfSquare * kHalfSquare;
    const double s = (-fd + std::sqrt(std::max(0.0, fd * fd - dd * c))) / dd;
    return s > 0 ? 1 / s : 1;
}

double position(FillStyle::Kind kind, double x, double y, double focal)
{
    switch (kind) {
    case FillStyle::Kind::Linear:
        return (x + kHalfSquare) / (2 * kHalfSquare);
    case FillStyle::Kind::Focal:
        return focalPosition(x, y, focal);
    default:
        return std::hypot(x, y) / kHalfSquare;
    }
}

} // namespace

QImage gradientPixels(const FillStyle& fill, const ColorTransform& cx, const QTransform& squareToDevice,
                      const QRect& rect)
{
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || fill.gradient.stops.empty() || !squareToDevice.isInvertible()) {
        image.fill(Qt::transparent);
        return image;
    }
    const GradientTable table = gradientTable(fill.gradient, cx);
    const QTransform toSquare = squareToDevice.inverted();
    const double focal = std::clamp(fill.gradient.focalPoint, -0.998, 0.998) * kHalfSquare;
    for (int y = 0; y < rect.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double py = rect.y() + y + 0.5;
        for (int x = 0; x < rect.width(); ++x) {
            const double px = rect.x() + x + 0.5;
            const double gx = toSquare.m11() * px + toSquare.m21() * py + toSquare.dx();
            const double gy = toSquare.m12() * px + toSquare.m22() * py + toSquare.dy();
            const double t = spread(position(fill.kind, gx, gy, focal), fill.gradient.spread);
            line[x] = table[std::size_t(std::min(kTableSize - 1, int(t * kTableSize)))];
        }
    }
    return image;
}

} // namespace swf
