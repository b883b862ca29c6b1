#include "FilterPixels.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// The rectangle of pixels that are not fully transparent.
QRect usedRect(const QImage& image)
{
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// One pass of a box blur along a row or a column of premultiplied pixels.
void blurLine(QRgb* pixels, int count, int stride, int width, std::vector<QRgb>& scratch)
{
    scratch.resize(std::size_t(count));
    const int half = width / 2;
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](int i, int sign) {
        if (i < 0 || i >= count)
            return;
        const QRgb p = pixels[i * stride];
        sum[0] += sign * qRed(p);
        sum[1] += sign * qGreen(p);
        sum[2] += sign * qBlue(p);
        sum[3] += sign * qAlpha(p);
    };
    for (int i = -half; i < width - half; ++i)
        add(i, 1);
    for (int i = 0; i < count; ++i) {
        scratch[std::size_t(i)] = qRgba(sum[0] / width, sum[1] / width, sum[2] / width, sum[3] / width);
        add(i - half, -1);
        add(i - half + width, 1);
    }
    for (int i = 0; i < count; ++i)
        pixels[i * stride] = scratch[std::size_t(i)];
}

void boxBlur(QImage& image, double blurX, double blurY, int passes)
{
    // A box wider than the image blurs no further, and would only cost time.
    const int wx = int(std::min<double>(std::lround(blurX), 2 * image.width() + 1));
    const int wy = int(std::min<double>(std::lround(blurY), 2 * image.height() + 1));
    std::vector<QRgb> scratch;
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    const int stride = int(image.bytesPerLine() / 4);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; wx > 1 && y < image.height(); ++y)
            blurLine(bits + y * stride, image.width(), 1, wx, scratch);
        for (int x = 0; wy > 1 && x < image.width(); ++x)
            blurLine(bits + x, image.height(), stride, wy, scratch);
    }
}

// The shadow of a layer's coverage (or, inside, of what it leaves uncovered) in one colour.
QImage shadowOf(const QImage& source, const QColor& color, double strength, bool inner)
{
    QImage shadow(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int coverage = inner ? 255 - qAlpha(in[x]) : qAlpha(in[x]);
            const int a = std::min(255, int(coverage * color.alphaF() * strength));
            out[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
        }
    }
    return shadow;
}

void shadowFilter(QImage& layer, const Filter& f, double scale)
{
    QImage blurred = shadowOf(layer, Qt::black, 1, f.inner);
    boxBlur(blurred, f.blurX * scale, f.blurY * scale, f.passes);
    QImage shadow = shadowOf(blurred, f.color, f.strength, false);
    QImage result(layer.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    const QPointF offset(std::cos(f.angle) * f.distance * scale, std::sin(f.angle) * f.distance * scale);
    if (f.inner) {
        if (!f.knockout)
            painter.drawImage(0, 0, layer);
        painter.setCompositionMode(f.knockout ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_SourceAtop);
        painter.drawImage(offset, shadow);
        if (f.knockout) {
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.drawImage(0, 0, layer);
        }
    } else {
        painter.drawImage(offset, shadow);
        painter.setCompositionMode(f.knockout ? QPainter::CompositionMode_DestinationOut : QPainter::CompositionMode_SourceOver);
        if (f.knockout || f.compositeSource)
            painter.drawImage(0, 0, layer);
    }
    painter.end();
    layer = result;
}

int channel(const std::array<float, 20>& m, int row, const int (&rgba)[4])
{
    const float* r = &m[std::size_t(row * 5)];
    return std::clamp(int(std::lround(r[0] * rgba[0] + r[1] * rgba[1] + r[2] * rgba[2] + r[3] * rgba[3] + r[4])), 0, 255);
}

void colorMatrix(QImage& layer, const std::array<float, 20>& m)
{
    for (int y = 0; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const QRgb p = qUnpremultiply(line[x]);
            const int rgba[4] = {qRed(p), qGreen(p), qBlue(p), qAlpha(p)};
            line[x] = qPremultiply(qRgba(channel(m, 0, rgba), channel(m, 1, rgba), channel(m, 2, rgba), channel(m, 3, rgba)));
        }
    }
}

// How far a filter spreads what it is given, in device pixels.
int reach(const Filter& f, double scale)
{
    return int(std::ceil((std::max(f.blurX, f.blurY) * f.passes + std::abs(f.distance)) * scale)) + 2;
}

void apply(QImage& part, const Filter& f, double scale)
{
    switch (f.kind) {
    case Filter::Kind::Blur: boxBlur(part, f.blurX * scale, f.blurY * scale, f.passes); return;
    case Filter::Kind::DropShadow: shadowFilter(part, f, scale); return;
    case Filter::Kind::Glow:
    case Filter::Kind::GradientGlow: {
        Filter glow = f;
        glow.distance = 0;
        shadowFilter(part, glow, scale);
        return;
    }
    case Filter::Kind::ColorMatrix: colorMatrix(part, f.matrix); return;
    case Filter::Kind::Bevel:
    case Filter::Kind::GradientBevel:
    case Filter::Kind::Convolution: return;
    }
}

} // namespace

void applyFilters(QImage& layer, const std::vector<Filter>& filters, double pixelScale)
{
    QRect area = usedRect(layer);
    if (area.isEmpty() || layer.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    for (const Filter& f : filters) {
        const int margin = reach(f, pixelScale);
        area = area.adjusted(-margin, -margin, margin, margin) & layer.rect();
    }
    QImage part = layer.copy(area);
    for (const Filter& f : filters)
        apply(part, f, pixelScale);
    QPainter painter(&layer);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), part);
}

} // namespace swf
