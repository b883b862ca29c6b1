#include "Bitmap.h"
#include "EditText.h"
#include "EmbeddedFont.h"
#include "MovieWriter.h"
#include "StaticText.h"
#include "Timeline.h"
#include "VectorShape.h"
#include "swf/DisplayListPainter.h"
#include "swf/MovieRenderer.h"
#include "swf/ShapeCache.h"
#include "swf/SwfPlayer.h"

#include <gtest/gtest.h>
#include <array>
#include <cstdlib>

namespace {

using namespace swfwriter;

VectorShape square(const QRect& area, const QColor& color)
{
    VectorShape shape;
    shape.outline.addRect(area);
    shape.color = color;
    return shape;
}

QImage drawn(const QByteArray& movie, int frames = 1)
{
    swf::SwfPlayer player;
    player.load(movie);
    for (int i = 0; i < frames; ++i)
        player.tick();
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    swf::MovieRenderer renderer;
    renderer.render(player, image);
    return image;
}

// Shapes in depth order over the background; a mask keeps what it covers of the depths it clips.
TEST(Renderer, DrawsShapesInDepthOrderWithMasks)
{
    MovieWriter movie(100, 100, 12);
    movie.setBackground(Qt::white);
    const int red = movie.define(square(QRect(0, 0, 60, 60), Qt::red));
    const int blue = movie.define(square(QRect(40, 40, 60, 60), Qt::blue));
    const int mask = movie.define(square(QRect(0, 0, 50, 100), Qt::black));
    movie.frame().place(Placement{1, red}).place(Placement{2, mask, QTransform(), 1, -1, 3}).place(Placement{3, blue});
    const QImage image = drawn(movie.bytes());
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(45, 45), QColor(Qt::blue));   // above red, inside the mask
    EXPECT_EQ(image.pixelColor(55, 55), QColor(Qt::red));    // blue is masked out here
    EXPECT_EQ(image.pixelColor(90, 90), QColor(Qt::white));
}

// A mask's edge halfway across a pixel covers half of it, as a shape's edge would.
TEST(Renderer, MaskEdgesAreAntiAliased)
{
    MovieWriter movie(100, 100, 12);
    movie.setBackground(Qt::white);
    const int red = movie.define(square(QRect(0, 0, 100, 100), Qt::red));
    const int mask = movie.define(square(QRect(0, 0, 20, 20), Qt::black));
    movie.frame().place(Placement{1, mask, QTransform::fromTranslate(10.5, 10), 1, -1, 2}).place(Placement{2, red});
    const QImage image = drawn(movie.bytes());
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));
    const QColor edge = image.pixelColor(10, 20);
    EXPECT_EQ(edge.red(), 255);
    EXPECT_GT(edge.green(), 60);
    EXPECT_LT(edge.green(), 200);
    EXPECT_EQ(image.pixelColor(40, 20), QColor(Qt::white));
}

// Bitmaps of both encodings fill their shapes; alpha from a placement fades them.
TEST(Renderer, DrawsBitmapsAndAlpha)
{
    for (const Bitmap::Encoding encoding : {Bitmap::Encoding::Lossless, Bitmap::Encoding::Jpeg}) {
        MovieWriter movie(100, 100, 12);
        movie.setBackground(Qt::white);
        QImage green(20, 20, QImage::Format_ARGB32);
        green.fill(Qt::green);
        VectorShape picture = square(QRect(0, 0, 50, 50), Qt::black);
        picture.fill = VectorShape::Fill::Bitmap;
        picture.bitmap = movie.define(Bitmap{green, encoding});
        picture.bitmapSize = green.size();
        const int shape = movie.define(picture);
        movie.frame().place(Placement{1, shape}).place(Placement{2, shape, QTransform::fromTranslate(50, 50), 0.5});
        const QImage image = drawn(movie.bytes());
        const QColor full = image.pixelColor(25, 25);
        const QColor faded = image.pixelColor(75, 75);
        EXPECT_LT(full.red(), 10);
        EXPECT_GT(full.green(), 240);
        EXPECT_NEAR(faded.red(), 128, 6);
        EXPECT_GT(faded.green(), 240);
    }
}

// Static text in an embedded font draws its glyphs in the text's colour.
TEST(Renderer, DrawsStaticTextWithAnEmbeddedFont)
{
    MovieWriter movie(100, 100, 12);
    movie.setBackground(Qt::white);
    EmbeddedFont font;
    font.characters = QStringLiteral("I");
    const int fontId = movie.define(font);
    const int text = movie.define(StaticText{fontId, QStringLiteral("IIII"), QPoint(10, 60), 40, Qt::blue}, font);
    movie.frame().place(Placement{1, text});
    const QImage image = drawn(movie.bytes());
    int blue = 0;
    for (int x = 10; x < 60; ++x)
        blue += image.pixelColor(x, 45).blue() > 200 && image.pixelColor(x, 45).red() < 60;
    EXPECT_GT(blue, 4);
    EXPECT_EQ(image.pixelColor(90, 10), QColor(Qt::white));
}

// A text field's border stays one pixel wide when the field is scaled: the lines where its box
// begins and one pixel beyond where it ends, the far corner left empty; white within.
TEST(Renderer, TextFieldBorderIsOnePixelWide)
{
    MovieWriter movie(100, 100, 12);
    movie.setBackground(Qt::gray);
    EditText field;
    field.bounds = QRect(5, 5, 20, 10);
    field.border = true;
    movie.frame().place(Placement{1, movie.define(field), QTransform::fromScale(2, 2)});
    const QImage image = drawn(movie.bytes());
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::black));   // left and top lines
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(11, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 11), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::black));   // right and bottom lines
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(51, 20), QColor(Qt::gray));
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::gray));    // the far corner
}

// A sprite with a nine-slice grid, scaled up, keeps its corners' size and stretches its middle.
TEST(Renderer, NineSliceScalingKeepsTheCorners)
{
    MovieWriter movie(100, 100, 12);
    movie.setBackground(Qt::white);
    const int frame = movie.define(square(QRect(0, 0, 20, 20), Qt::blue));
    const int inside = movie.define(square(QRect(5, 5, 10, 10), Qt::red));
    Timeline panel;
    panel.frame().place(Placement{1, frame}).place(Placement{2, inside});
    const int sprite = movie.define(panel);
    movie.setScalingGrid(sprite, QRect(5, 5, 10, 10));
    movie.frame().place(Placement{1, sprite, QTransform::fromScale(4, 4)});
    const QImage image = drawn(movie.bytes());
    // Scaled as a whole the border would be 20 pixels wide; sliced it stays 5 pixels wide.
    for (const QPoint border : {QPoint(2, 2), QPoint(77, 40), QPoint(40, 77)})
        EXPECT_EQ(image.pixelColor(border), QColor(Qt::blue)) << border.x() << ',' << border.y();
    for (const QPoint middle : {QPoint(7, 40), QPoint(70, 40), QPoint(40, 70)})
        EXPECT_EQ(image.pixelColor(middle), QColor(Qt::red)) << middle.x() << ',' << middle.y();
}

// Clips nested deeper than the limit are left out with one message for the movie; the rest is drawn.
TEST(Renderer, ReportsClipsNestedTooDeepOnce)
{
    MovieWriter movie(100, 100, 12);
    movie.setBackground(Qt::white);
    int inner = movie.define(square(QRect(0, 0, 10, 10), Qt::red));
    for (int level = 0; level < swf::DisplayListPainter::kMaxNesting + 2; ++level) {
        Timeline wrapper;
        wrapper.frame().place(Placement{1, inner});
        inner = movie.define(wrapper);
    }
    movie.frame().place(Placement{1, inner}).place(Placement{2, movie.define(square(QRect(50, 50, 10, 10), Qt::blue))});
    swf::SwfPlayer player;
    player.load(movie.bytes());
    player.tick();
    QStringList messages;
    swf::MovieRenderer renderer;
    renderer.setMessageHandler([&messages](const QString& message) { messages << message; });
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    renderer.render(player, image);
    QImage again(100, 100, QImage::Format_ARGB32_Premultiplied);
    renderer.render(player, again);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QLatin1String("nested")));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(55, 55), QColor(Qt::blue));
}

// Drawing into the image of the last frame repaints only what moved, and nothing when nothing did.
TEST(Renderer, RepaintsOnlyWhatChanged)
{
    MovieWriter movie(100, 100, 12);
    const int box = movie.define(square(QRect(0, 0, 10, 10), Qt::red));
    movie.frame().place(Placement{1, box}).place(Placement{2, box, QTransform::fromTranslate(50, 50)});
    movie.frame().place(Placement{2, 0, QTransform::fromTranslate(60, 50)});
    swf::SwfPlayer player;
    player.load(movie.bytes());
    player.tick();
    swf::MovieRenderer renderer;
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(renderer.render(player, image).boundingRect(), image.rect());
    EXPECT_TRUE(renderer.render(player, image).isEmpty());
    player.tick();
    const QRect repainted = renderer.render(player, image).boundingRect();
    EXPECT_TRUE(repainted.contains(QRect(50, 50, 20, 10)));
    EXPECT_FALSE(repainted.intersects(QRect(0, 0, 10, 10)));
    EXPECT_EQ(image.pixelColor(65, 55), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(55, 55), QColor(Qt::white));
}

// A shape that moved by whole pixels and fades is composited from its anti-aliased picture, with
// the same pixels as when it is filled anew.
TEST(Renderer, CachedPicturesLookAsFilledShapes)
{
    MovieWriter movie(100, 100, 12);
    movie.setBackground(Qt::white);
    VectorShape disc;
    disc.outline.addEllipse(QRectF(0.3, 0.6, 30.5, 20.25));
    disc.color = QColor(20, 120, 200);
    const int id = movie.define(disc);
    movie.frame().place(Placement{1, id, QTransform::fromTranslate(10.25, 10.5)});
    movie.frame().place(Placement{1, 0, QTransform::fromTranslate(20.25, 30.5)});
    movie.frame().place(Placement{1, 0, QTransform::fromTranslate(40.25, 50.5), 0.5});
    swf::SwfPlayer player;
    player.load(movie.bytes());
    swf::MovieRenderer renderer;
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    for (int frame = 0; frame < 3; ++frame) {
        player.tick();
        renderer.render(player, image);
    }
    EXPECT_GT(renderer.shapeCacheBytes(), 0);
    const QImage filled = drawn(movie.bytes(), 3);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QRgb a = image.pixel(x, y), b = filled.pixel(x, y);
            ASSERT_LE(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)), 3)
                << x << "," << y;
        }
    }
}

// The pictures used least recently go first when the cache passes its size.
TEST(ShapeCache, KeepsWithinItsSize)
{
    swf::ShapeCache cache(64 * 1024);
    const auto fill = [](QImage& picture, const QTransform&, const swf::ColorTransform&) { picture.fill(Qt::red); };
    const QRectF bounds(0, 0, 60, 60);   // about 16 KB a picture
    std::array<int, 12> shapes{};
    const auto drawTwice = [&](const int& shape) {
        cache.picture(&shape, bounds, QTransform(), {}, fill);
        return cache.picture(&shape, bounds, QTransform(), {}, fill).image != nullptr;
    };
    for (const int& shape : shapes) {
        EXPECT_TRUE(drawTwice(shape));
        drawTwice(shapes[0]);   // kept in use
        EXPECT_LE(cache.bytes(), 64 * 1024);
    }
    EXPECT_NE(cache.picture(&shapes[0], bounds, QTransform(), {}, fill).image, nullptr);
    EXPECT_EQ(cache.picture(&shapes[1], bounds, QTransform(), {}, fill).image, nullptr);
}

} // namespace
