#include "FilterPixels.h"

#include "BitmapSurface.h"
#include "GradientPixels.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace swf {

namespace {

constexpr int kMaxConvolutionSide = 15;   // larger matrices are left undrawn: they would cost minutes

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

// A box of a width in pixels centred on each pixel: whole pixels within it, and what is left of
// the width split between the two pixels at its ends. Weights are in 256ths of a pixel.
struct Box {
    int radius = 0;
    int edgeWeight = 0;
    int total = 256;
};

Box boxOf(double width)
{
    const double half = (width - 1) / 2;
    Box box;
    box.radius = int(std::floor(half));
    box.edgeWeight = int(std::lround((half - box.radius) * 256));
    box.total = (2 * box.radius + 1) * 256 + 2 * box.edgeWeight;
    return box;
}

// One pass of a box blur along a row or a column, every channel of the pixels alike.
void blurLine(uchar* data, int count, int step, int channels, const Box& box, std::vector<int>& scratch)
{
    scratch.resize(std::size_t(count));
    const int r = box.radius;
    for (int c = 0; c < channels; ++c) {
        auto at = [&](int i) { return i < 0 || i >= count ? 0 : int(data[i * step + c]); };
        int sum = 0;
        for (int k = -r; k <= r; ++k)
            sum += at(k);
        for (int i = 0; i < count; ++i) {
            scratch[std::size_t(i)] = (sum * 256 + box.edgeWeight * (at(i - r - 1) + at(i + r + 1)) + box.total / 2) / box.total;
            sum += at(i + r + 1) - at(i - r);
        }
        for (int i = 0; i < count; ++i)
            data[i * step + c] = uchar(std::min(255, scratch[std::size_t(i)]));
    }
}

// Box blurs of the given widths in device pixels, repeated for the passes; for premultiplied
// colour or for coverage alone.
void boxBlur(QImage& image, double blurX, double blurY, int passes)
{
    // A box wider than the image blurs no further, and would only cost time.
    const double wx = std::min(blurX, 2.0 * image.width() + 1);
    const double wy = std::min(blurY, 2.0 * image.height() + 1);
    const int channels = image.depth() / 8;
    const int stride = int(image.bytesPerLine());
    uchar* bits = image.bits();
    std::vector<int> scratch;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; wx > 1 && y < image.height(); ++y)
            blurLine(bits + y * stride, image.width(), channels, channels, boxOf(wx), scratch);
        for (int x = 0; wy > 1 && x < image.width(); ++x)
            blurLine(bits + x * channels, image.height(), stride, channels, boxOf(wy), scratch);
    }
}

// How much of each pixel the layer covers (or, inverted, leaves uncovered), blurred.
QImage blurredCoverage(const QImage& layer, const Filter& f, double scale, bool inverted)
{
    QImage coverage(layer.size(), QImage::Format_Alpha8);
    for (int y = 0; y < layer.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        uchar* out = coverage.scanLine(y);
        for (int x = 0; x < layer.width(); ++x)
            out[x] = uchar(inverted ? 255 - qAlpha(in[x]) : qAlpha(in[x]));
    }
    boxBlur(coverage, f.blurX * scale, f.blurY * scale, f.passes);
    return coverage;
}

// Coverage shifted: the value at (x, y) - shift, and beyond the edge what lies there.
int shifted(const QImage& coverage, int x, int y, QPoint shift, int beyond)
{
    x -= shift.x();
    y -= shift.y();
    if (x < 0 || y < 0 || x >= coverage.width() || y >= coverage.height())
        return beyond;
    return coverage.constScanLine(y)[x];
}

int strengthened(int value, double strength)
{
    return std::clamp(int(std::lround(value * strength)), 0, 255);
}

QRgb scaled(QRgb premultiplied, int amount)
{
    auto part = [amount](int c) { return (c * amount + 127) / 255; };
    return qRgba(part(qRed(premultiplied)), part(qGreen(premultiplied)), part(qBlue(premultiplied)),
                 part(qAlpha(premultiplied)));
}

QRgb sum(QRgb a, QRgb b)
{
    return qRgba(std::min(255, qRed(a) + qRed(b)), std::min(255, qGreen(a) + qGreen(b)),
                 std::min(255, qBlue(a) + qBlue(b)), std::min(255, qAlpha(a) + qAlpha(b)));
}

// The effect's own pixels, premultiplied, from the blurred coverage: a shadow or glow is the
// coverage moved by the distance, in one colour or through the gradient; a bevel is the
// difference between the coverage moved towards the light and away from it, lit on one side
// and shaded on the other.
QImage effectPixels(const QImage& coverage, const Filter& f, double scale, bool inverted)
{
    const QPoint shift(int(std::lround(std::cos(f.angle) * f.distance * scale)),
                       int(std::lround(std::sin(f.angle) * f.distance * scale)));
    const bool gradient = f.kind == Filter::Kind::GradientGlow || f.kind == Filter::Kind::GradientBevel;
    const GradientTable table = gradient ? gradientTable(f.gradient, ColorTransform()) : GradientTable{};
    const QRgb color = qPremultiply(f.color.rgba());
    const QRgb highlight = qPremultiply(f.highlight.rgba());
    const bool bevel = f.kind == Filter::Kind::Bevel || f.kind == Filter::Kind::GradientBevel;
    const int beyond = inverted ? 255 : 0;
    QImage effect(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < effect.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(effect.scanLine(y));
        for (int x = 0; x < effect.width(); ++x) {
            const int shade = shifted(coverage, x, y, shift, beyond);
            if (!bevel) {
                const int amount = strengthened(shade, f.strength);
                out[x] = gradient ? table[std::size_t(amount)] : scaled(color, amount);
                continue;
            }
            const int difference = shade - shifted(coverage, x, y, -shift, beyond);
            if (gradient) {
                const int side = std::clamp(int(std::lround(difference * f.strength)), -255, 255);
                out[x] = table[std::size_t((side + 256) / 2)];
            } else {
                out[x] = sum(scaled(color, strengthened(difference, f.strength)),
                             scaled(highlight, strengthened(-difference, f.strength)));
            }
        }
    }
    return effect;
}

// Puts an effect together with the object: inside it (over the object, within its shape),
// outside it (under the object) or on top over both sides; a knockout keeps only the effect
// where it shows.
QImage composed(const QImage& object, const QImage& effect, const Filter& f)
{
    QImage result(object.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    auto draw = [&](QPainter::CompositionMode mode, const QImage& image) {
        painter.setCompositionMode(mode);
        painter.drawImage(0, 0, image);
    };
    if (f.inner && f.knockout) {
        draw(QPainter::CompositionMode_SourceOver, effect);
        draw(QPainter::CompositionMode_DestinationIn, object);
    } else if (f.inner) {
        draw(QPainter::CompositionMode_SourceOver, object);
        draw(QPainter::CompositionMode_SourceAtop, effect);
    } else if (f.onTop) {
        if (!f.knockout)
            draw(QPainter::CompositionMode_SourceOver, object);
        draw(QPainter::CompositionMode_SourceOver, effect);
    } else {
        draw(QPainter::CompositionMode_SourceOver, effect);
        if (f.knockout)
            draw(QPainter::CompositionMode_DestinationOut, object);
        else if (f.compositeSource)
            draw(QPainter::CompositionMode_SourceOver, object);
    }
    return result;
}

void shadowOrBevel(QImage& layer, const Filter& f, double scale)
{
    // Inner shadows and glows fall from the edge into the shape: they grow from what it leaves
    // uncovered. Bevels light and shade the edge itself.
    const bool bevel = f.kind == Filter::Kind::Bevel || f.kind == Filter::Kind::GradientBevel;
    const bool inverted = f.inner && !bevel;
    const QImage coverage = blurredCoverage(layer, f, scale, inverted);
    layer = composed(layer, effectPixels(coverage, f, scale, inverted), f);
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

// The unpremultiplied pixel at (x, y), or beyond the edge the edge's pixel or the edge colour.
QRgb pixelOrEdge(const QImage& image, int x, int y, const Convolution& c)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
        if (!c.clamp)
            return c.edgeColor.rgba();
        x = std::clamp(x, 0, image.width() - 1);
        y = std::clamp(y, 0, image.height() - 1);
    }
    return qUnpremultiply(image.pixel(x, y));
}

// Each channel becomes the weighted sum of the pixels around it, divided, plus the bias.
void convolve(QImage& layer, const Convolution& c)
{
    if (c.columns == 0 || c.rows == 0 || c.columns > kMaxConvolutionSide || c.rows > kMaxConvolutionSide)
        return;
    const QImage source = layer;
    const float divisor = c.divisor == 0 ? 1 : c.divisor;
    for (int y = 0; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            float sums[4] = {0, 0, 0, 0};
            for (int row = 0; row < c.rows; ++row) {
                for (int column = 0; column < c.columns; ++column) {
                    const float w = c.weights[std::size_t(row * c.columns + column)];
                    const QRgb p = pixelOrEdge(source, x + column - c.columns / 2, y + row - c.rows / 2, c);
                    sums[0] += w * qRed(p);
                    sums[1] += w * qGreen(p);
                    sums[2] += w * qBlue(p);
                    sums[3] += w * qAlpha(p);
                }
            }
            int out[4];
            for (int i = 0; i < 4; ++i)
                out[i] = std::clamp(int(std::lround(sums[i] / divisor + c.bias)), 0, 255);
            if (c.preserveAlpha)
                out[3] = qAlpha(line[x]);
            line[x] = qPremultiply(qRgba(out[0], out[1], out[2], out[3]));
        }
    }
}

int mapChannel(quint32 argb, int bit)
{
    switch (bit) {
    case 1: return qRed(argb);
    case 2: return qGreen(argb);
    case 4: return qBlue(argb);
    case 8: return qAlpha(argb);
    default: return 128;
    }
}

// Each pixel comes from where the map's channels move it: (value - 128) * scale / 256 stage
// pixels; places beyond the layer wrap, clamp, keep the pixel or take the colour by the mode.
void displace(QImage& layer, const Displacement& d, const QColor& color, double scale)
{
    if (!d.map || d.map->disposed() || scale <= 0)
        return;
    const QImage source = layer;
    const QRgb substitute = qPremultiply(color.rgba());
    const int w = layer.width(), h = layer.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const quint32 m = d.map->pixel(int(x / scale) - d.mapPoint.x(), int(y / scale) - d.mapPoint.y());
            const bool inMap = d.map->rect().contains(int(x / scale) - d.mapPoint.x(), int(y / scale) - d.mapPoint.y());
            const double dx = inMap ? (mapChannel(m, d.componentX) - 128) * d.scaleX / 256 * scale : 0;
            const double dy = inMap ? (mapChannel(m, d.componentY) - 128) * d.scaleY / 256 * scale : 0;
            int sx = x + int(std::floor(dx)), sy = y + int(std::floor(dy));
            if (sx >= 0 && sy >= 0 && sx < w && sy < h) {
                line[x] = source.pixel(sx, sy);
                continue;
            }
            switch (d.mode) {
            case Displacement::Mode::Wrap: sx = ((sx % w) + w) % w; sy = ((sy % h) + h) % h; line[x] = source.pixel(sx, sy); break;
            case Displacement::Mode::Clamp: line[x] = source.pixel(std::clamp(sx, 0, w - 1), std::clamp(sy, 0, h - 1)); break;
            case Displacement::Mode::Ignore: break;
            case Displacement::Mode::Color: line[x] = substitute; break;
            }
        }
    }
}

// How far a filter spreads what it is given, in device pixels.
int reach(const Filter& f, double scale)
{
    if (f.kind == Filter::Kind::Convolution)
        return std::max(f.convolution.columns, f.convolution.rows) / 2 + 1;
    if (f.kind == Filter::Kind::DisplacementMap)
        return int(std::ceil(std::max(std::abs(f.displacement.scaleX), std::abs(f.displacement.scaleY)) / 2 * scale)) + 2;
    return int(std::ceil((std::max(f.blurX, f.blurY) * f.passes + std::abs(f.distance)) * scale)) + 2;
}

void apply(QImage& part, const Filter& f, double scale)
{
    switch (f.kind) {
    case Filter::Kind::Blur: boxBlur(part, f.blurX * scale, f.blurY * scale, f.passes); return;
    case Filter::Kind::Glow: {
        Filter glow = f;
        glow.distance = 0;
        shadowOrBevel(part, glow, scale);
        return;
    }
    case Filter::Kind::DropShadow:
    case Filter::Kind::GradientGlow:
    case Filter::Kind::Bevel:
    case Filter::Kind::GradientBevel: shadowOrBevel(part, f, scale); return;
    case Filter::Kind::ColorMatrix: colorMatrix(part, f.matrix); return;
    case Filter::Kind::Convolution: convolve(part, f.convolution); return;
    case Filter::Kind::DisplacementMap: displace(part, f.displacement, f.color, scale); return;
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
