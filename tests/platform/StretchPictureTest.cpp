/*
 * Measures StretchPicture with the Linear filter against two resamplers written here: an exact
 * area average for reductions and a centre-aligned bilinear interpolation for enlargements. A
 * seeded photo-like image is resized to several sizes. Each result must reach a peak
 * signal-to-noise ratio of at least 40 dB against the matching reference, and the value is also
 * recorded as a test property. A second test checks that the destination keeps its own format and
 * size, and that a same-size stretch copies the source exactly.
 */
#include "StretchPicture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QRandomGenerator>
#include <QtMath>
#include <cmath>
#include <vector>

using namespace player;

namespace {

// A photo-like picture: soft shading, fine texture with noise, and a few hard edges.
QImage PhotoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed makes the noise, and so the picture, the same on every run.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const double shade = 120 + 80 * std::sin(u * 5 + v * 3) + 30 * std::sin(x * 0.21) * std::cos(y * 0.17);
            const double edge = (x > width / 3 && y < height / 2) ? 60 : 0;
            // bounded(21) yields 0 to 20, so the noise ranges from -10 to 10.
            const int noise = int(random.bounded(21)) - 10;
            // Each channel is clamped to 0 to 255 after the shade, edge, offset and noise are
            // added.
            auto channel = [&](double offset) { return qBound(0, int(shade + edge + offset + noise), 255); };
            image.setPixel(x, y, qRgb(channel(0), channel(-30 * v), channel(40 * u)));
        }
    }
    return image;
}

// The exact average of the source area each destination pixel covers, per channel.
QImage AreaAverage(const QImage& source, QSize size)
{
    const double sx = double(source.width()) / size.width(), sy = double(source.height()) / size.height();
    // Destination index i covers source span [i*step, (i+1)*step), and each touched source pixel
    // is weighted by its overlap. With step 800/300 ≈ 2.667, index 1 spans 2.667 to 5.333. Pixel 2
    // gets 0.333, pixels 3 and 4 get 1, and pixel 5 gets 0.333.
    auto weights = [](int index, double step, int limit) {
        std::vector<std::pair<int, double>> covered;
        const double from = index * step, to = (index + 1) * step;
        // The limit keeps ceil from reaching a pixel past the source edge when the span ends
        // exactly on it or rounding pushes it over.
        for (int s = int(std::floor(from)); s < std::min(limit, int(std::ceil(to))); ++s)
            covered.emplace_back(s, std::min(to, s + 1.0) - std::max(from, double(s)));
        return covered;
    };
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const auto rows = weights(y, sy, source.height());
        for (int x = 0; x < size.width(); ++x) {
            const auto columns = weights(x, sx, source.width());
            double r = 0, g = 0, b = 0, total = 0;
            for (auto [sy0, wy] : rows)
                for (auto [sx0, wx] : columns) {
                    const QRgb p = source.pixel(sx0, sy0);
                    r += qRed(p) * wx * wy, g += qGreen(p) * wx * wy, b += qBlue(p) * wx * wy, total += wx * wy;
                }
            // Dividing by the summed weights normalizes the average, and adding 0.5 before
            // truncation rounds to the nearest value.
            out.setPixel(x, y, qRgb(int(r / total + 0.5), int(g / total + 0.5), int(b / total + 0.5)));
        }
    }
    return out;
}

// Bilinear interpolation with pixel centres aligned.
QImage Bilinear(const QImage& source, QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Maps the destination pixel centre back into source coordinates and clamps it to the
        // image, so the border pixels are repeated. For 600 to 750 rows, y = 0 gives 0.5 * 0.8 -
        // 0.5 = -0.1, which is clamped to 0.
        const double v = qBound(0.0, (y + 0.5) * source.height() / size.height() - 0.5, source.height() - 1.0);
        // At the last row, y1 equals y0, so no pixel below the image is read.
        const int y0 = int(v), y1 = std::min(y0 + 1, source.height() - 1);
        for (int x = 0; x < size.width(); ++x) {
            const double u = qBound(0.0, (x + 0.5) * source.width() / size.width() - 0.5, source.width() - 1.0);
            const int x0 = int(u), x1 = std::min(x0 + 1, source.width() - 1);
            const double fx = u - x0, fy = v - y0;
            auto mix = [&](int (*part)(QRgb)) {
                const double top = part(source.pixel(x0, y0)) * (1 - fx) + part(source.pixel(x1, y0)) * fx;
                const double bottom = part(source.pixel(x0, y1)) * (1 - fx) + part(source.pixel(x1, y1)) * fx;
                return int(top * (1 - fy) + bottom * fy + 0.5);
            };
            out.setPixel(x, y, qRgb(mix(qRed), mix(qGreen), mix(qBlue)));
        }
    }
    return out;
}

double Psnr(const QImage& a, const QImage& b)
{
    double squares = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                squares += d * d;
        }
    // The mean square error runs over every channel of every pixel of a, so b must be at least as
    // large as a.
    const double mse = squares / (3.0 * a.width() * a.height());
    // Identical images return 99 instead of dividing by zero, which clears the 40 dB threshold
    // used here.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

QImage Stretched(const QImage& source, QSize size)
{
    QImage destination(size, QImage::Format_RGB32);
    StretchPicture(source, destination, StretchFilter::Linear);
    return destination;
}

}  // namespace

TEST(StretchPicture, LinearMatchesTheExactResamplingWithinFortyDecibels)
{
    const QImage photo = PhotoLike(800, 600);
    struct Case {
        QSize size;
        bool reduces;
    };
    // Three reductions and two enlargements. The 533x400 size gives a non-integer ratio, so spans
    // split source pixels.
    for (const Case& c : {Case{{200, 150}, true}, Case{{300, 225}, true}, Case{{533, 400}, true},
                          Case{{1920, 1440}, false}, Case{{1000, 750}, false}}) {
        const QImage reference = c.reduces ? AreaAverage(photo, c.size) : Bilinear(photo, c.size);
        const double psnr = Psnr(Stretched(photo, c.size), reference);
        const QString size = QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height());
        RecordProperty(("psnr_" + size).toStdString(), QString::number(psnr, 'f', 1).toStdString());
        EXPECT_GE(psnr, 40.0) << size.toStdString();
    }
}

TEST(StretchPicture, KeepsTheDestinationFormatAndSize)
{
    QImage destination(30, 20, QImage::Format_RGB888);
    StretchPicture(PhotoLike(90, 60), destination, StretchFilter::Linear);
    EXPECT_EQ(destination.format(), QImage::Format_RGB888);
    EXPECT_EQ(destination.size(), QSize(30, 20));
    // At the same size, the stretch must reproduce the source pixel for pixel.
    QImage same(90, 60, QImage::Format_RGB32);
    const QImage source = PhotoLike(90, 60);
    StretchPicture(source, same, StretchFilter::Linear);
    EXPECT_EQ(same, source);
}
