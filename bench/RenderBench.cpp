// Drawing speed of the SWF engine at 800 x 600 on one core, each with the figure of plain
// QPainter drawing the same paths in the same run:
// - a lesson-like frame (200 gradient shapes, 2 bitmaps, 300 glyphs, one mask) drawn in full;
// - an animation frame of the same movie (a tween moves 10 shapes and fades one bitmap);
// - the memory a movie with 20 MB of bitmaps and the shape pictures takes;
// - the same gradient paths filled by Cairo drawing into the QImage's memory, beside QPainter.
// CPU times count every thread of the process (Qt converts large images on threads of its own), so
// that they tell what one core spends.
#include "Bitmap.h"
#include "EmbeddedFont.h"
#include "MovieWriter.h"
#include "StaticText.h"
#include "VectorShape.h"
#include "swf/MovieRenderer.h"
#include "swf/SwfPlayer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cairo.h>

namespace {

using namespace swfwriter;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kShapes = 200;
constexpr int kTweenFrames = 12;

// A closed outline of 6 curves, up to 80 pixels across, around the origin.
QPainterPath blob(QRandomGenerator& random)
{
    const double radius = 15 + random.bounded(25);
    QPainterPath path;
    path.moveTo(radius, 0);
    for (int i = 1; i <= 6; ++i) {
        const double angle = i * M_PI / 3;
        const double mid = angle - M_PI / 6;
        path.cubicTo(QPointF(std::cos(mid) * radius * 1.3, std::sin(mid) * radius * 1.3),
                     QPointF(std::cos(mid) * radius * 1.3, std::sin(mid) * radius * 1.3),
                     QPointF(std::cos(angle) * radius, std::sin(angle) * radius));
    }
    return path;
}

QImage noise(QSize size, QRandomGenerator& random)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, int(random.bounded(256))));
    return image;
}

VectorShape shapeOf(const QPainterPath& outline, VectorShape::Fill fill)
{
    VectorShape shape;
    shape.outline = outline;
    shape.fill = fill;
    return shape;
}

struct Lesson {
    QByteArray movie;
    std::vector<QPainterPath> paths;   // the shapes where the first frame shows them
    std::vector<QColor> colors;
};

// The lesson movie: frame 1 shows everything; the frames after it move 10 shapes and fade a bitmap.
Lesson lessonMovie(int bitmapSide = 200)
{
    QRandomGenerator random(42);
    Lesson lesson;
    MovieWriter movie(kWidth, kHeight, 24, 8);
    std::vector<Placement> placements;
    int depth = 1;
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(0, 0, 700, 500));
    const int maskShape = movie.define(shapeOf(ellipse, VectorShape::Fill::Solid));
    placements.push_back(Placement{depth++, maskShape, QTransform::fromTranslate(50, 50), 1, -1, 1 + kShapes});
    for (int i = 0; i < kShapes; ++i) {
        VectorShape shape = shapeOf(blob(random), i % 2 ? VectorShape::Fill::Linear : VectorShape::Fill::Radial);
        const QColor color = QColor::fromHsv(int(random.bounded(360)), 200, 230);
        shape.stops = {{0, color}, {1, color.darker(200)}};
        const QPointF at(random.bounded(kWidth), random.bounded(kHeight));
        placements.push_back(Placement{depth++, movie.define(shape), QTransform::fromTranslate(at.x(), at.y())});
        lesson.paths.push_back(shape.outline.translated(at));
        lesson.colors.push_back(color);
    }
    for (int i = 0; i < 2; ++i) {
        const int bitmap = movie.define(Bitmap{noise(QSize(bitmapSide, bitmapSide * 3 / 4), random),
                                               i ? Bitmap::Encoding::Jpeg : Bitmap::Encoding::Lossless});
        VectorShape picture = shapeOf(QPainterPath(), VectorShape::Fill::Bitmap);
        picture.outline.addRect(QRectF(0, 0, 200, 150));
        picture.bitmap = bitmap;
        picture.bitmapSize = QSize(bitmapSide, bitmapSide * 3 / 4);
        placements.push_back(Placement{depth++, movie.define(picture), QTransform::fromTranslate(100 + 350 * i, 400)});
    }
    EmbeddedFont font;
    font.characters = QStringLiteral("abcdefghijklmnopqrstuvwxyz ");
    const int fontId = movie.define(font);
    for (int line = 0; line < 10; ++line) {
        const StaticText text{fontId, QStringLiteral("the quick brown fox jumps over"), QPoint(20, 30 + 20 * line), 14};
        placements.push_back(Placement{depth++, movie.define(text, font), QTransform()});
    }
    Frame& first = movie.frame();
    for (const Placement& p : placements)
        first.place(p);
    for (int frame = 1; frame < kTweenFrames; ++frame) {
        Frame& next = movie.frame();
        for (int i = 0; i < 10; ++i) {
            Placement moved = placements[std::size_t(2 + i)];
            moved.character = 0;
            moved.transform.translate(frame * 3, frame * 2);
            next.place(moved);
        }
        Placement faded = placements[std::size_t(1 + kShapes)];
        faded.character = 0;
        faded.alpha = 1.0 - frame / double(kTweenFrames);
        next.place(faded);
    }
    lesson.movie = movie.bytes();
    return lesson;
}

void loaded(swf::SwfPlayer& player, const QByteArray& movie)
{
    player.setTraceHandler([](const QString&) {});
    player.load(movie);
    player.tick();
}

// The engine draws the first frame into a fresh image each time (nothing left from before).
void BM_LessonFrameFull(benchmark::State& state)
{
    swf::SwfPlayer player;
    loaded(player, lessonMovie().movie);
    swf::MovieRenderer renderer;
    for (auto _ : state) {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        renderer.render(player, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["shape_cache_MB"] = double(renderer.shapeCacheBytes()) / (1 << 20);
}
BENCHMARK(BM_LessonFrameFull)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same 200 gradient paths filled with plain QPainter, anti-aliased.
void BM_PlainQPainterPaths(benchmark::State& state)
{
    const Lesson lesson = lessonMovie();
    for (auto _ : state) {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (std::size_t i = 0; i < lesson.paths.size(); ++i) {
            const QRectF box = lesson.paths[i].boundingRect();
            QLinearGradient gradient(box.topLeft(), box.bottomRight());
            gradient.setColorAt(0, lesson.colors[i]);
            gradient.setColorAt(1, lesson.colors[i].darker(200));
            painter.fillPath(lesson.paths[i], gradient);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PlainQPainterPaths)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void addToCairo(cairo_t* cr, const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            cairo_move_to(cr, e.x, e.y);
        } else if (e.isLineTo()) {
            cairo_line_to(cr, e.x, e.y);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            cairo_curve_to(cr, e.x, e.y, c2.x, c2.y, end.x, end.y);
            i += 2;
        }
    }
    cairo_close_path(cr);
}

void addStop(cairo_pattern_t* gradient, double at, const QColor& color)
{
    cairo_pattern_add_color_stop_rgba(gradient, at, color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

// The same 200 gradient paths filled by Cairo, anti-aliased, straight into the QImage's memory
// (Cairo's ARGB32 is QImage's premultiplied ARGB32).
void BM_PlainCairoPaths(benchmark::State& state)
{
    const Lesson lesson = lessonMovie();
    for (auto _ : state) {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, kWidth, kHeight,
                                                                       int(image.bytesPerLine()));
        cairo_t* cr = cairo_create(surface);
        for (std::size_t i = 0; i < lesson.paths.size(); ++i) {
            const QRectF box = lesson.paths[i].boundingRect();
            cairo_pattern_t* gradient = cairo_pattern_create_linear(box.left(), box.top(), box.right(), box.bottom());
            addStop(gradient, 0, lesson.colors[i]);
            addStop(gradient, 1, lesson.colors[i].darker(200));
            cairo_new_path(cr);
            addToCairo(cr, lesson.paths[i]);
            cairo_set_source(cr, gradient);
            cairo_fill(cr);
            cairo_pattern_destroy(gradient);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PlainCairoPaths)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Frame after frame of the tween, drawn into the image of the frame before.
void BM_AnimationFrame(benchmark::State& state)
{
    swf::SwfPlayer player;
    loaded(player, lessonMovie().movie);
    swf::MovieRenderer renderer;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    renderer.render(player, image);
    for (auto _ : state) {
        state.PauseTiming();
        if (player.currentFrame() >= kTweenFrames) {
            player.gotoFrame(1);   // goes there and stops
            player.play();
        }
        player.tick();
        state.ResumeTiming();
        renderer.render(player, image);
    }
}
BENCHMARK(BM_AnimationFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A frame where nothing changed.
void BM_UnchangedFrame(benchmark::State& state)
{
    swf::SwfPlayer player;
    loaded(player, lessonMovie().movie);
    player.stop();
    swf::MovieRenderer renderer;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    renderer.render(player, image);
    for (auto _ : state)
        renderer.render(player, image);
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The lesson with two 1600 x 1200 bitmaps (about 15 MB decoded) plus its shape pictures.
void BM_MemoryWithLargeBitmaps(benchmark::State& state)
{
    swf::SwfPlayer player;
    loaded(player, lessonMovie(1600).movie);
    swf::MovieRenderer renderer;
    for (auto _ : state) {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        renderer.render(player, image);
    }
    state.counters["bitmaps_MB"] = double(renderer.bitmapBytes()) / (1 << 20);
    state.counters["shape_cache_MB"] = double(renderer.shapeCacheBytes()) / (1 << 20);
}
BENCHMARK(BM_MemoryWithLargeBitmaps)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);   // fonts for the embedded font
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
