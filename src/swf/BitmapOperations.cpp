#include "BitmapOperations.h"

#include "BitmapSurface.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace swf {

namespace {

int channelOf(quint32 argb, int bit)
{
    switch (bit) {
    case 1: return qRed(argb);
    case 2: return qGreen(argb);
    case 4: return qBlue(argb);
    case 8: return qAlpha(argb);
    default: return -1;
    }
}

quint32 withChannel(quint32 argb, int bit, int value)
{
    const int shift = bit == 1 ? 16 : bit == 2 ? 8 : bit == 4 ? 0 : 24;
    return (argb & ~(0xffu << shift)) | (quint32(value) << shift);
}

// Source over destination, both premultiplied; the player drops the fractions.
QRgb over(QRgb source, QRgb target)
{
    const int inverse = 255 - qAlpha(source);
    auto part = [inverse](int s, int t) { return std::min(255, s + t * inverse / 255); };
    return qRgba(part(qRed(source), qRed(target)), part(qGreen(source), qGreen(target)),
                 part(qBlue(source), qBlue(target)), part(qAlpha(source), qAlpha(target)));
}

// A premultiplied pixel made as opaque as an alpha value says: its colour, read back with
// halves rounded up, is stored again at the lowered opacity.
QRgb faded(QRgb premultiplied, int alpha)
{
    const int a = qAlpha(premultiplied);
    if (a == 0)
        return 0;
    auto plain = [a](int c) { return std::min(255, (c * 255 + a / 2) / a); };
    return BitmapSurface::premultiply(qRgba(plain(qRed(premultiplied)), plain(qGreen(premultiplied)),
                                            plain(qBlue(premultiplied)), a * alpha / 255));
}

// Visits each pixel of a copy: the source's plain colour and the target's position.
template <class Visit> void eachCopied(const CopyArea& area, Visit visit)
{
    for (int y = 0; y < area.source.height(); ++y) {
        for (int x = 0; x < area.source.width(); ++x)
            visit(area.source.x() + x, area.source.y() + y, area.target.x() + x, area.target.y() + y);
    }
}

// Source pixels read before any is written, so that copying a surface onto itself works:
// as stored (premultiplied) or as plain colours.
std::vector<quint32> storedPixels(const BitmapSurface& source, const QRect& rect)
{
    std::vector<quint32> pixels;
    pixels.reserve(std::size_t(rect.width()) * std::size_t(rect.height()));
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            pixels.push_back(source.stored(x, y));
    }
    return pixels;
}

std::vector<quint32> plainPixels(const BitmapSurface& source, const QRect& rect)
{
    std::vector<quint32> pixels = storedPixels(source, rect);
    for (quint32& pixel : pixels)
        pixel = BitmapSurface::unpremultiply(pixel);
    return pixels;
}

// Visits the source pixels (plain colour) of a copy with the target place each lands on.
template <class Visit>
void eachSourcePixel(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
                     Visit visit)
{
    const CopyArea area = copyArea(source, sourceRect, target, targetPoint);
    if (area.isEmpty())
        return;
    const std::vector<quint32> pixels = plainPixels(source, area.source);
    std::size_t i = 0;
    eachCopied(area, [&](int, int, int tx, int ty) { visit(pixels[i++], tx, ty); });
}

const int kChannelBits[4] = {1, 2, 4, 8};   // red, green, blue, alpha

} // namespace

CopyArea copyArea(const BitmapSurface& source, QRect sourceRect, const BitmapSurface& target, QPoint targetPoint)
{
    if (sourceRect.width() <= 0 || sourceRect.height() <= 0)
        return {};
    // Cut to the source, moving the landing point with the cut.
    const QRect inSource = sourceRect & source.rect();
    targetPoint += inSource.topLeft() - sourceRect.topLeft();
    QRect landing(targetPoint, inSource.size());
    const QRect inTarget = landing & target.rect();
    if (inSource.isEmpty() || inTarget.isEmpty())
        return {};
    return {QRect(inSource.topLeft() + (inTarget.topLeft() - landing.topLeft()), inTarget.size()), inTarget.topLeft()};
}

void fillRect(BitmapSurface& surface, const QRect& rect, quint32 argb)
{
    const QRect area = rect & surface.rect();
    if (area.isEmpty())
        return;
    const QRgb value = BitmapSurface::premultiply(surface.fitted(argb));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            surface.store(x, y, value);
    }
    surface.touch();
}

bool floodFill(BitmapSurface& surface, QPoint start, quint32 argb)
{
    if (!surface.rect().contains(start))
        return false;
    const QRgb from = surface.stored(start.x(), start.y());
    const QRgb to = BitmapSurface::premultiply(surface.fitted(argb));
    if (from == to)
        return false;
    // Each pixel is filled when it is queued, so the queue never holds more than the bitmap.
    std::vector<QPoint> pending{start};
    surface.store(start.x(), start.y(), to);
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = p + step;
            if (surface.rect().contains(next) && surface.stored(next.x(), next.y()) == from) {
                surface.store(next.x(), next.y(), to);
                pending.push_back(next);
            }
        }
    }
    surface.touch();
    return true;
}

QRect colorBoundsRect(const BitmapSurface& surface, quint32 mask, quint32 color, bool findColor)
{
    // A transparent surface compares its stored pixels with the colour stored the same way; an
    // opaque one compares colours without alpha.
    const quint32 wanted = surface.transparent() ? BitmapSurface::premultiply(color) : color & 0xffffff;
    if (!surface.transparent())
        mask &= 0xffffff;
    int left = surface.width(), top = surface.height(), right = -1, bottom = -1;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            if (((surface.stored(x, y) & mask) == wanted) != findColor)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect(0, 0, 0, 0) : QRect(QPoint(left, top), QPoint(right, bottom));
}

void scroll(BitmapSurface& surface, int dx, int dy)
{
    dx = std::clamp(dx, -surface.width(), surface.width());
    dy = std::clamp(dy, -surface.height(), surface.height());
    const QRect moved = surface.rect().translated(dx, dy) & surface.rect();
    if (moved.isEmpty())
        return;
    const QImage before = surface.image().copy();
    for (int y = moved.top(); y <= moved.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(before.constScanLine(y - dy));
        for (int x = moved.left(); x <= moved.right(); ++x)
            surface.store(x, y, from[x - dx]);
    }
    surface.touch();
}

void copyPixels(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
                const AlphaSource& alpha, bool mergeAlpha)
{
    // An opaque alpha bitmap changes nothing; a transparent one also limits the copy to the
    // pixels it covers.
    const BitmapSurface* mask = alpha.surface && alpha.surface->transparent() ? alpha.surface : nullptr;
    const QPoint maskOffset = alpha.point - sourceRect.topLeft();
    QRect rect = sourceRect;
    if (mask && !sourceRect.isEmpty()) {
        rect &= mask->rect().translated(-maskOffset);
        targetPoint += rect.topLeft() - sourceRect.topLeft();
    }
    const CopyArea area = copyArea(source, rect, target, targetPoint);
    if (area.isEmpty())
        return;
    const std::vector<quint32> pixels = storedPixels(source, area.source);
    // An opaque target shows what lay below through a translucent source.
    const bool blend = mergeAlpha || !target.transparent();
    std::size_t i = 0;
    eachCopied(area, [&](int sx, int sy, int tx, int ty) {
        QRgb value = pixels[i++];
        if (mask)
            value = faded(value, qAlpha(mask->stored(sx + maskOffset.x(), sy + maskOffset.y())));
        target.store(tx, ty, blend ? over(value, target.stored(tx, ty)) : value);
    });
    target.touch();
}

void copyChannel(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
                 int sourceChannel, int targetChannel)
{
    if (channelOf(0, targetChannel) < 0 || (targetChannel == 8 && !target.transparent()))
        return;
    // A source channel that is none of the four reads as 0, clearing the target's channel.
    eachSourcePixel(target, source, sourceRect, targetPoint, [&](quint32 s, int tx, int ty) {
        target.setPixel(tx, ty, withChannel(target.pixel(tx, ty), targetChannel, std::max(0, channelOf(s, sourceChannel))));
    });
}

void applyColorTransform(BitmapSurface& surface, const QRect& rect, const ColorTransform& cx)
{
    const QRect area = rect & surface.rect();
    auto part = [](int c, double mul, int add) { return std::clamp(int(c * mul + add), 0, 255); };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const quint32 p = surface.pixel(x, y);
            surface.setPixel(x, y, qRgba(part(qRed(p), cx.rMul, cx.rAdd), part(qGreen(p), cx.gMul, cx.gAdd),
                                         part(qBlue(p), cx.bMul, cx.bAdd), part(qAlpha(p), cx.aMul, cx.aAdd)));
        }
    }
}

void merge(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
           const std::array<int, 4>& multipliers)
{
    eachSourcePixel(target, source, sourceRect, targetPoint, [&](quint32 s, int tx, int ty) {
        quint32 t = target.pixel(tx, ty);
        for (std::size_t c = 0; c < 4; ++c) {
            const int bit = kChannelBits[c];
            t = withChannel(t, bit, (channelOf(s, bit) * multipliers[c] + channelOf(t, bit) * (256 - multipliers[c])) / 256);
        }
        target.setPixel(tx, ty, t);
    });
}

void paletteMap(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
                const ChannelTables& tables)
{
    eachSourcePixel(target, source, sourceRect, targetPoint, [&](quint32 s, int tx, int ty) {
        quint32 mapped = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            const int value = channelOf(s, kChannelBits[c]);
            mapped += tables[c].empty() ? withChannel(0, kChannelBits[c], value) : tables[c][std::size_t(value)];
        }
        target.setPixel(tx, ty, mapped);
    });
}

int threshold(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
              ThresholdTest test, quint32 thresholdValue, quint32 color, quint32 mask, bool copySource)
{
    const CopyArea area = copyArea(source, sourceRect, target, targetPoint);
    if (area.isEmpty())
        return 0;
    // The test looks at the pixels as they are stored, premultiplied.
    const std::vector<quint32> pixels = storedPixels(source, area.source);
    const quint32 limit = thresholdValue & mask;
    auto passes = [&](quint32 value) {
        switch (test) {
        case ThresholdTest::Less: return value < limit;
        case ThresholdTest::LessOrEqual: return value <= limit;
        case ThresholdTest::Greater: return value > limit;
        case ThresholdTest::GreaterOrEqual: return value >= limit;
        case ThresholdTest::Equal: return value == limit;
        case ThresholdTest::NotEqual: return value != limit;
        }
        return false;
    };
    int count = 0;
    std::size_t i = 0;
    // The pixels are stored as they are, translucent ones even in an opaque target.
    const QRgb stored = BitmapSurface::premultiply(color);
    target.touch();
    eachCopied(area, [&](int, int, int tx, int ty) {
        const quint32 s = pixels[i++];
        if (passes(s & mask)) {
            target.store(tx, ty, stored);
            ++count;
        } else if (copySource) {
            target.store(tx, ty, s);
        }
    });
    return count;
}

// A seed of 0 or less starts where 1 minus the seed would, so 0 behaves as 1 and no seed
// leaves the generator stuck at 0.
NoiseRandom::NoiseRandom(qint64 seed)
{
    const qint64 modulus = 2147483647;
    m_state = (seed > 0 ? seed : 1 - seed) % modulus;
    if (m_state == 0)
        m_state = 1;
}

int NoiseRandom::next()
{
    m_state = m_state * 16807 % 2147483647;
    return int(m_state);
}

void noise(BitmapSurface& surface, qint64 seed, int low, int high, int channels, bool grayScale)
{
    NoiseRandom random(seed);
    const int span = std::max(1, high - low + 1);
    auto value = [&] { return low + random.next() % span; };
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            quint32 argb = 0xff000000u;
            if (grayScale) {
                const int v = value();
                argb = qRgba(v, v, v, 255);
            } else {
                for (int bit : {1, 2, 4})
                    argb = withChannel(argb, bit, (channels & bit) ? value() : 0);
            }
            if ((channels & 8) && surface.transparent())   // an opaque surface draws no alpha
                argb = withChannel(argb, 8, value());
            surface.setPixel(x, y, argb);
        }
    }
}

} // namespace swf

namespace swf {

namespace {

// The pixel after `index` in pixelDissolve's order, which visits every index below `count`
// once before coming back: a full-period congruential step over the next power of two (mask),
// passing over the indices past the end.
qint64 nextDissolveIndex(qint64 index, qint64 count, quint64 mask)
{
    do
        index = qint64((quint64(index) * 1664525u + 1013904223u) & mask);
    while (index >= count);
    return index;
}

} // namespace

int pixelDissolve(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
                  int seed, int numPixels, quint32 fillColor)
{
    const CopyArea area = copyArea(source, sourceRect, target, targetPoint);
    if (area.isEmpty())
        return seed;
    const int width = area.source.width();
    const qint64 count = qint64(width) * area.source.height();
    quint64 mask = 1;
    while (mask < quint64(count))
        mask = mask * 2 + 1;
    // With the target as source the pixels are filled with the colour, stored as it is.
    const bool fill = &target == &source;
    const QRgb fillStored = BitmapSurface::premultiply(fillColor);
    auto dissolve = [&](qint64 index) {
        const int dx = int(index % width), dy = int(index / width);
        target.store(area.target.x() + dx, area.target.y() + dy,
                     fill ? fillStored : source.stored(area.source.x() + dx, area.source.y() + dy));
    };
    // The seed's pixel and numPixels more; the last is the seed to go on from, and is done again.
    qint64 index = qint64(quint64(quint32(seed)) & mask);
    if (index >= count)
        index = nextDissolveIndex(index, count, mask);
    dissolve(index);
    for (qint64 i = std::min<qint64>(std::max(0, numPixels), count - 1); i > 0; --i) {
        index = nextDissolveIndex(index, count, mask);
        dissolve(index);
    }
    target.touch();
    return int(index);
}

namespace {

// A random value 0..1 for a grid point of an octave.
double latticeValue(qint64 seed, int octave, int channel, int x, int y)
{
    quint32 h = quint32(seed) * 374761393u + quint32(octave) * 668265263u + quint32(channel) * 2246822519u
                + quint32(x) * 3266489917u + quint32(y) * 2654435761u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h = (h ^ (h >> 13)) * 3266489917u;
    return double(h ^ (h >> 16)) / 4294967295.0;
}

double smoothValue(const PerlinSettings& p, int octave, int channel, double x, double y, int periodX, int periodY)
{
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto at = [&](int gx, int gy) {
        if (p.stitch) {
            gx = ((gx % periodX) + periodX) % periodX;
            gy = ((gy % periodY) + periodY) % periodY;
        }
        return latticeValue(p.seed, octave, channel, gx, gy);
    };
    auto ease = [](double t) { return t * t * (3 - 2 * t); };
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * ease(fx);
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * ease(fx);
    return top + (bottom - top) * ease(fy);
}

} // namespace

void perlinNoise(BitmapSurface& surface, const PerlinSettings& p)
{
    const int octaves = std::clamp(p.octaves, 1, 8);
    const double baseX = std::max(1.0, std::abs(p.baseX)), baseY = std::max(1.0, std::abs(p.baseY));
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            quint32 argb = 0xff000000u;
            for (int c = 0; c < 4; ++c) {
                const bool wanted = c == 3 ? (p.channels & 8) : p.grayScale ? c == 0 : (p.channels & kChannelBits[c]);
                if (!wanted)
                    continue;
                double sum = 0, weight = 1, total = 0, scale = 1;
                for (int o = 0; o < octaves; ++o, weight /= 2, scale *= 2) {
                    const int periodX = std::max(1, int(surface.width() * scale / baseX));
                    const int periodY = std::max(1, int(surface.height() * scale / baseY));
                    const double v = smoothValue(p, o, c, x * scale / baseX, y * scale / baseY, periodX, periodY);
                    sum += (p.fractal ? v : std::abs(v * 2 - 1)) * weight;
                    total += weight;
                }
                argb = withChannel(argb, kChannelBits[c], std::clamp(int(sum / total * 255), 0, 255));
            }
            if (p.grayScale)
                argb = withChannel(withChannel(argb, 2, qRed(argb)), 4, qRed(argb));
            surface.setPixel(x, y, argb);
        }
    }
}

} // namespace swf
