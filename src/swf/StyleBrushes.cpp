#include "StyleBrushes.h"

#include "ColorTransforms.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <memory>

namespace swf {

namespace {

constexpr double kGradientHalfSize = 16384;   // twips from the centre of the gradient square

QGradient::Spread spreadOf(Gradient::Spread spread)
{
    switch (spread) {
    case Gradient::Spread::Reflect: return QGradient::ReflectSpread;
    case Gradient::Spread::Repeat: return QGradient::RepeatSpread;
    case Gradient::Spread::Pad: break;
    }
    return QGradient::PadSpread;
}

QBrush gradientBrush(const FillStyle& fill, const ColorTransform& cx)
{
    std::unique_ptr<QGradient> gradient;
    if (fill.kind == FillStyle::Kind::Linear) {
        gradient = std::make_unique<QLinearGradient>(-kGradientHalfSize, 0, kGradientHalfSize, 0);
    } else {
        const double focal = std::clamp(fill.gradient.focalPoint, -0.998, 0.998) * kGradientHalfSize;
        gradient = std::make_unique<QRadialGradient>(QPointF(0, 0), kGradientHalfSize, QPointF(focal, 0));
    }
    QGradientStops stops;
    double last = -1;
    for (const GradientStop& stop : fill.gradient.stops) {
        // Ratios that do not grow keep the colour of the stop before them from then on.
        const double at = std::clamp(std::max(stop.ratio, last), 0.0, 1.0);
        stops.append({at, apply(cx, stop.color)});
        last = at;
    }
    if (stops.isEmpty())
        return QBrush(Qt::NoBrush);
    gradient->setStops(stops);
    gradient->setSpread(spreadOf(fill.gradient.spread));
    gradient->setInterpolationMode(QGradient::ColorInterpolation);
    QBrush brush(*gradient);
    brush.setTransform(toTransform(fill.matrix));
    return brush;
}

} // namespace

QBrush makeBrush(const FillStyle& fill, const ColorTransform& cx)
{
    switch (fill.kind) {
    case FillStyle::Kind::Solid:
        return QBrush(apply(cx, fill.color));
    case FillStyle::Kind::Bitmap:
        return QBrush(Qt::NoBrush);
    default:
        return gradientBrush(fill, cx);
    }
}

QPen makePen(const LineStyle& line, const ColorTransform& cx, double deviceScale)
{
    QPen pen(line.hasFill && line.fill.kind != FillStyle::Kind::Solid ? makeBrush(line.fill, cx)
                                                                      : QBrush(apply(cx, line.color)),
             line.width);
    pen.setCapStyle(line.cap);
    pen.setJoinStyle(line.join);
    pen.setMiterLimit(line.miterLimit);
    const bool scaled = line.scaleX || line.scaleY;
    const double deviceWidth = scaled ? line.width * deviceScale : line.width / 20;
    if (deviceWidth < 1 || !scaled) {
        pen.setCosmetic(true);
        pen.setWidthF(std::max(1.0, deviceWidth));
    }
    return pen;
}

} // namespace swf
