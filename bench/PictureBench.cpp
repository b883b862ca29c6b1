// Stretching pictures as the image control does, beside QImage's own smooth scaling of the same
// sizes, and opening the enlarged picture window for a 3000×2000 JPEG from the archive.
#include "ArchiveWriter.h"
#include "JpegCodec.h"
#include "PathUtils.h"
#include "PictureWindow.h"
#include "StretchPicture.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace player;

namespace {

// Soft shapes over a gradient: a picture with both smooth areas and edges.
QImage Illustration(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(120, 180, 230));
    sky.setColorAt(1, QColor(250, 240, 210));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 120, 200));
        painter.drawEllipse(QPointF(width * ((i * 13) % 40) / 40.0, height * ((i * 7) % 40) / 40.0), width / 12.0, height / 15.0);
    }
    return image;
}

void Stretch(benchmark::State& state, QSize from, QSize to, bool ours)
{
    // As a JPEG decodes: three bytes a pixel.
    const QImage source = DecodeJpeg(EncodeJpeg(Illustration(from.width(), from.height()), 90));
    QImage destination(to, source.format());  // as the image control asks for
    for (auto _ : state) {
        if (ours) {
            StretchPicture(source, destination, StretchFilter::Linear);
            benchmark::DoNotOptimize(destination.constBits());
        } else {
            const QImage scaled = source.scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            benchmark::DoNotOptimize(scaled.constBits());
        }
    }
}

BENCHMARK_CAPTURE(Stretch, reduce_4000x3000_to_1000x750, QSize(4000, 3000), QSize(1000, 750), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stretch, reduce_qt_scaled, QSize(4000, 3000), QSize(1000, 750), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stretch, enlarge_1000x750_to_2400x1800, QSize(1000, 750), QSize(2400, 1800), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Stretch, enlarge_qt_scaled, QSize(1000, 750), QSize(2400, 1800), false)->Unit(benchmark::kMillisecond);

struct ArchiveCourse {
    QTemporaryDir dir;

    ArchiveCourse()
    {
        const QString source = dir.path() + "/source/pictures/";
        QDir().mkpath(source);
        QFile picture(source + "large.jpg");
        picture.open(QIODevice::WriteOnly);
        picture.write(EncodeJpeg(Illustration(3000, 2000), 88));
        picture.close();
        const QString course = dir.path() + "/course/";
        QDir().mkpath(course);
        ArchiveWriter::Pack(dir.path() + "/source/", course + "interface.dat");
        SetProgramFolder(course);
        QThread::msleep(200);  // let the archive age past the window in which it is not trusted
    }
};

// From the click's call to the window painted on screen (a full-screen window here, as the
// picture is larger than the offscreen screen).
void BM_OpenPictureWindowFromArchive(benchmark::State& state)
{
    static ArchiveCourse course;
    for (auto _ : state) {
        PictureWindow window;
        window.OpenPicture(QString(), "pictures\\large.jpg");
        window.show();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_OpenPictureWindowFromArchive)->Unit(benchmark::kMillisecond);

}  // namespace
