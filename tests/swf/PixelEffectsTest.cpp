#include "swf/BlendPixels.h"
#include "swf/FilterPixels.h"
#include "swf/GradientPixels.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

using swf::BlendMode;
using swf::FillStyle;
using swf::Gradient;

// A red to blue gradient whose square spans x = 0..100 device pixels.
FillStyle redToBlue(FillStyle::Kind kind, Gradient::Spread spread, bool linearRgb)
{
    FillStyle fill;
    fill.kind = kind;
    fill.gradient.spread = spread;
    fill.gradient.linearRgb = linearRgb;
    fill.gradient.stops = {{0, Qt::red}, {1, Qt::blue}};
    return fill;
}

int redAt(const FillStyle& fill, int x)
{
    const QTransform squareToDevice = QTransform::fromScale(100.0 / 32768, 100.0 / 32768) * QTransform::fromTranslate(50, 50);
    const QImage pixel = swf::gradientPixels(fill, swf::ColorTransform{}, squareToDevice, QRect(x, 50, 1, 1));
    return qRed(pixel.pixel(0, 0));
}

// Where along the gradient a pixel falls, and how its colour is mixed.
TEST(GradientPixels, SpreadsAndMixesAlongTheGradient)
{
    using Kind = FillStyle::Kind;
    using Spread = Gradient::Spread;
    struct Case {
        Kind kind;
        Spread spread;
        bool linearRgb;
        int x;
        int red;
    };
    const Case cases[] = {
        {Kind::Linear, Spread::Pad, false, 0, 255},
        {Kind::Linear, Spread::Pad, false, 50, 126},
        {Kind::Linear, Spread::Pad, true, 50, 187},     // mixed in linear RGB: brighter halfway
        {Kind::Linear, Spread::Pad, false, 125, 0},      // past the end: the last colour
        {Kind::Linear, Spread::Reflect, false, 125, 64}, // comes back from the end
        {Kind::Linear, Spread::Repeat, false, 125, 190}, // starts again
        {Kind::Radial, Spread::Pad, false, 50, 254},     // the centre
        {Kind::Radial, Spread::Pad, false, 75, 126},     // halfway out
    };
    for (const Case& c : cases)
        EXPECT_NEAR(redAt(redToBlue(c.kind, c.spread, c.linearRgb), c.x), c.red, 3) << "x " << c.x;
}

// The blends QPainter lacks, on premultiplied pixels.
TEST(BlendPixels, SubtractInvertAndAlpha)
{
    struct Case {
        BlendMode mode;
        QRgb below, layer, expected;
    };
    const Case cases[] = {
        {BlendMode::Subtract, qRgb(200, 100, 50), qRgb(50, 150, 25), qRgb(150, 0, 25)},
        {BlendMode::Invert, qRgb(200, 100, 50), qRgb(1, 2, 3), qRgb(55, 155, 205)},
        {BlendMode::Alpha, qRgb(200, 100, 50), qRgba(0, 0, 0, 128), qRgba(100, 50, 25, 128)},
        {BlendMode::Alpha, qRgb(200, 100, 50), qRgba(0, 0, 0, 0), qRgb(200, 100, 50)},   // uncovered: kept
    };
    for (const Case& c : cases) {
        QImage below(1, 1, QImage::Format_ARGB32_Premultiplied);
        below.setPixel(0, 0, c.below);
        QImage layer(1, 1, QImage::Format_ARGB32_Premultiplied);
        layer.setPixel(0, 0, c.layer);
        swf::blendPixels(below, layer, c.mode);
        EXPECT_EQ(below.pixel(0, 0), c.expected) << int(c.mode);
    }
}

// A red square of 10 pixels in the middle of a 40 pixel layer, filtered at twice the stage size.
QImage filtered(const swf::Filter& filter)
{
    QImage layer(40, 40, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    for (int y = 15; y < 25; ++y)
        for (int x = 15; x < 25; ++x)
            layer.setPixel(x, y, qRgb(255, 0, 0));
    swf::applyFilters(layer, {filter}, 2);
    return layer;
}

// Blurs spread the layer, shadows fall beside it in their colour, colour matrices mix channels.
TEST(FilterPixels, BlurShadowAndColourMatrix)
{
    swf::Filter blur;
    blur.blurX = blur.blurY = 4;
    QImage image = filtered(blur);
    EXPECT_GT(qAlpha(image.pixel(13, 20)), 0);     // spread out by the blur, scaled to 8 pixels
    EXPECT_LT(qAlpha(image.pixel(15, 20)), 255);
    EXPECT_EQ(qAlpha(image.pixel(20, 20)), 255);

    swf::Filter shadow;
    shadow.kind = swf::Filter::Kind::DropShadow;
    shadow.color = Qt::blue;
    shadow.distance = 4;   // along the x axis: 8 device pixels
    image = filtered(shadow);
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));   // the square stays on top
    EXPECT_EQ(image.pixel(30, 20), qRgb(0, 0, 255));   // its shadow beside it
    EXPECT_EQ(qAlpha(image.pixel(10, 20)), 0);

    swf::Filter swap;
    swap.kind = swf::Filter::Kind::ColorMatrix;
    swap.matrix = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};   // red to green
    image = filtered(swap);
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 255, 0));
}

// A bevel lights the edge facing the light and shades the other, inside the shape or, on top,
// on both sides of the edge; a gradient glow takes its colour from the ramp; a convolution
// takes each pixel from its neighbours.
TEST(FilterPixels, BevelGradientGlowAndConvolution)
{
    swf::Filter bevel;
    bevel.kind = swf::Filter::Kind::Bevel;
    bevel.highlight = Qt::white;
    bevel.color = Qt::black;
    bevel.angle = M_PI / 4;   // light from the top left
    bevel.distance = 1;
    bevel.blurX = bevel.blurY = 2;
    bevel.inner = true;
    QImage image = filtered(bevel);
    EXPECT_GT(qGreen(image.pixel(16, 16)), 0);      // lit: towards white
    EXPECT_LT(qRed(image.pixel(23, 23)), 255);      // shaded: towards black
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(13, 13)), 0);      // inside only
    bevel.inner = false;
    bevel.onTop = true;
    image = filtered(bevel);
    EXPECT_GT(qAlpha(image.pixel(13, 13)), 0);

    swf::Filter glow;
    glow.kind = swf::Filter::Kind::GradientGlow;
    glow.gradient.stops = {{0, QColor(0, 0, 255, 0)}, {1, QColor(0, 0, 255)}};
    glow.blurX = glow.blurY = 4;
    image = filtered(glow);
    EXPECT_GT(qAlpha(image.pixel(13, 20)), 0);
    EXPECT_EQ(qRed(image.pixel(13, 20)), 0);
    EXPECT_GT(qBlue(image.pixel(13, 20)), 0);
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));

    swf::Filter shift;
    shift.kind = swf::Filter::Kind::Convolution;
    shift.convolution = {3, 1, {0, 0, 1}, 1, 0, Qt::transparent, true, false};   // each pixel from its right
    image = filtered(shift);
    EXPECT_EQ(image.pixel(14, 20), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(24, 20)), 0);
}

} // namespace
