// A page of the archive with 40 pictures (JPEG and PNG, about 30 KB each) and a table of 200
// rows: from loading to the first paint of an 800×600 view.
#include "ArchiveWriter.h"
#include "HtmlViewer.h"
#include "JpegCodec.h"
#include "PathUtils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace player;

namespace {

// Even-numbered pictures are JPEG and odd-numbered ones PNG: p0.jpg, p1.png, and so on.
constexpr int kPictures = 40;
constexpr int kRows = 200;

// Ignores a failed open or write, unlike the checker benchmark's copy.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Noise over a gradient compresses about as badly as a photograph.
QImage Photo(int width, int height, quint32 seed)
{
    // A fixed seed per picture gives the same bytes on every run.
    QRandomGenerator generator(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = int(generator.bounded(48));
            // Each channel is a gradient or a constant plus the same noise, wrapped into 0..255 by
            // the mask.
            line[x] = qRgb((x * 255 / width + noise) & 255, (y * 255 / height + noise) & 255, (128 + noise) & 255);
        }
    }
    return image;
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray Page()
{
    QByteArray page = "<html><head><title>Bench</title><link rel=\"stylesheet\" href=\"page.css\"></head><body>";
    for (int i = 0; i < kPictures; ++i)
        page += QStringLiteral("<p><img src=\"img\\p%1.%2\"></p>").arg(i).arg(i % 2 ? "png" : "jpg").toLatin1();
    page += "<table border=\"1\">";
    for (int row = 0; row < kRows; ++row)
        page += QStringLiteral("<tr><td>%1</td><td>строка таблицы</td><td class=\"n\">%2</td></tr>").arg(row).arg(row * 7).toUtf8();
    return page + "</table></body></html>";
}

struct Fixture {
    QTemporaryDir dir;
    qint64 pictureBytes = 0;

    Fixture()
    {
        const QString source = dir.path() + "/source/";
        for (int i = 0; i < kPictures; ++i) {
            // The PNGs are 112×112 and the JPEGs 300×225 at quality 85. pictureBytes keeps their
            // total for the counter below.
            const QByteArray bytes = i % 2 ? Png(Photo(112, 112, quint32(i))) : EncodeJpeg(Photo(300, 225, quint32(i)), 85);
            pictureBytes += bytes.size();
            WriteFile(source + QStringLiteral("html/img/p%1.%2").arg(i).arg(i % 2 ? "png" : "jpg"), bytes);
        }
        WriteFile(source + "html/page.htm", Page());
        WriteFile(source + "html/page.css", "td.n { text-align: right; } td { color: #333333; }");
        const QString course = dir.path() + "/course/";
        QDir().mkpath(course);
        ArchiveWriter::Pack(source, course + "interface.dat");
        SetProgramFolder(course);
        QThread::msleep(200);  // let the archive age past the window in which it is not trusted
    }
};

void BM_PageFromArchiveToFirstPaint(benchmark::State& state)
{
    // Built on the first call, before the viewer and the timed loop.
    static Fixture fixture;
    HtmlViewer viewer;
    viewer.resize(800, 600);
    viewer.show();
    for (auto _ : state) {
        viewer.LoadFile("html\\page.htm");
        // Grabbing the viewport forces a paint, so each iteration covers loading through the first
        // paint.
        benchmark::DoNotOptimize(viewer.viewport()->grab());
    }
    // The average stored size of one picture, in kilobytes.
    state.counters["picture_kb_each"] = double(fixture.pictureBytes) / kPictures / 1024;
}
BENCHMARK(BM_PageFromArchiveToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
