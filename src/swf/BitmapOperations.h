#pragma once

#include "Geometry.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <optional>
#include <vector>

namespace swf {

class BitmapSurface;

// The pixel work of BitmapData's methods, on surfaces. Every rectangle and point is clipped
// to the surfaces involved, so no argument reaches outside them.

// A copy of part of a source to a point of a destination: the source rectangle and where it
// lands, both cut to what lies inside both surfaces.
struct CopyArea {
    QRect source;
    QPoint target;
    bool isEmpty() const { return source.isEmpty(); }
};
CopyArea copyArea(const BitmapSurface& source, QRect sourceRect, const BitmapSurface& target, QPoint targetPoint);

void fillRect(BitmapSurface& surface, const QRect& rect, quint32 argb);
// Fills the pixels of the start's colour joined to it; false when the start lies outside or
// already has the colour.
bool floodFill(BitmapSurface& surface, QPoint start, quint32 argb);
QRect colorBoundsRect(const BitmapSurface& surface, quint32 mask, quint32 color, bool findColor);
void scroll(BitmapSurface& surface, int dx, int dy);

// copyPixels: with an alpha surface, the source's alpha is multiplied by the alpha one's
// (read from alphaPoint on); mergeAlpha blends over the destination instead of replacing it.
struct AlphaSource {
    const BitmapSurface* surface = nullptr;
    QPoint point;
};
void copyPixels(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
                const AlphaSource& alpha, bool mergeAlpha);
// Channels are the bits 1 red, 2 green, 4 blue, 8 alpha.
void copyChannel(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
                 int sourceChannel, int targetChannel);
void applyColorTransform(BitmapSurface& surface, const QRect& rect, const ColorTransform& cx);
// Per-channel weights of merge, 0..256.
void merge(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
           const std::array<int, 4>& multipliers);
// The channel values each pixel's channels are mapped through; an empty table keeps the channel.
using ChannelTables = std::array<std::vector<quint32>, 4>;   // red, green, blue, alpha
void paletteMap(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
                const ChannelTables& tables);
// Pixels of the source whose masked value passes the test against the threshold are set to
// the colour; the others are copied from the source when copySource is set. Returns how many passed.
enum class ThresholdTest { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };
int threshold(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
              ThresholdTest test, quint32 thresholdValue, quint32 color, quint32 mask, bool copySource);

// The pseudo-random numbers of noise (the Park-Miller generator).
class NoiseRandom {
public:
    explicit NoiseRandom(qint64 seed);
    int next();   // 1 .. 2^31 - 2

private:
    qint64 m_state;
};
void noise(BitmapSurface& surface, qint64 seed, int low, int high, int channels, bool grayScale);
// Copies (or, with the target as source, fills with the colour) the seed's pixel of the area
// and numPixels more, in an order that reaches every pixel once before any again; returns the
// seed to continue with.
int pixelDissolve(BitmapSurface& target, const BitmapSurface& source, const QRect& sourceRect, QPoint targetPoint,
                  int seed, int numPixels, quint32 fillColor);
// Fractal noise: octaves of smooth random values on a grid of the base size, each half the size
// and half the weight of the one before, in the channels asked for.
struct PerlinSettings {
    double baseX = 1, baseY = 1;
    int octaves = 1;
    qint64 seed = 0;
    bool stitch = false, fractal = false;
    int channels = 7;
    bool grayScale = false;
};
void perlinNoise(BitmapSurface& surface, const PerlinSettings& settings);

} // namespace swf
