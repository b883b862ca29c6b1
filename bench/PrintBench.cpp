// A reference page of about 20 A4 pages (headings, paragraphs and a table): laid out into page
// pictures for a 300 dpi PDF printer, against QTextDocument::print of the same document into a
// PDF; and one page of those pictures painted at 100 % zoom (96 dpi) into a screen-sized image.
#include "HtmlViewer.h"
#include "PagePictures.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace player;

namespace {

// 38 sections, each with a heading, eight paragraphs and an eight-row table, about 20 A4 pages.
QString ReferencePage()
{
    QString html = "<html><body>";
    for (int section = 1; section <= 38; ++section) {
        html += QString("<h2>Раздел %1</h2>").arg(section);
        for (int i = 0; i < 8; ++i)
            html += "<p>Справочный текст курса: описание команды, её параметров и примеров применения "
                    "в реальной работе, с пояснениями для начинающих и ссылками на соседние разделы.</p>";
        html += "<table border='1' width='100%'>";
        for (int row = 0; row < 8; ++row)
            html += QString("<tr><td>%1</td><td>строка таблицы</td><td>%2</td></tr>").arg(row).arg(row * 7);
        html += "</table>";
    }
    return html + "</body></html>";
}

std::unique_ptr<QPrinter> PdfPrinter(const QString& file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(300);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(file);
    return printer;
}

struct Fixture {
    HtmlViewer viewer;
    QTemporaryDir dir;
    // Members initialise in declaration order, so dir exists before its path names the PDF file.
    std::unique_ptr<QPrinter> printer = PdfPrinter(dir.filePath("out.pdf"));
    Fixture() { viewer.LoadText(ReferencePage()); }
};

// One shared viewer and printer for all three benchmarks, so the page is laid out once per
// process.
Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_FormatIntoPagePictures(benchmark::State& state)
{
    Fixture& f = Shared();
    PagePictures pages;
    for (auto _ : state)
        pages.Format(f.viewer, *f.printer, [](int, bool&) {});
    state.counters["pages"] = pages.PageCount();
}
BENCHMARK(BM_FormatIntoPagePictures)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentPrintIntoPdf(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        f.viewer.document()->print(f.printer.get());
}
BENCHMARK(BM_QTextDocumentPrintIntoPdf)->Unit(benchmark::kMillisecond);

void BM_PaintOnePageAt100Percent(benchmark::State& state)
{
    Fixture& f = Shared();
    PagePictures pages;
    // Formats once, outside the timed loop, so only painting is measured.
    pages.Format(f.viewer, *f.printer, [](int, bool&) {});
    const PrinterMetrics& m = pages.Metrics();
    // Paper size in printer dots scaled to 96 dpi with integer division: for a paper 2480 dots
    // wide at 300 dpi, 96 × 2480 / 300 gives 793 pixels.
    const QSize box(96 * m.paper.width() / m.dpi.width(), 96 * m.paper.height() / m.dpi.height());
    QImage image(box, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        pages.DrawSheet(painter, 1, image.rect());
    }
}
BENCHMARK(BM_PaintOnePageAt100Percent)->Unit(benchmark::kMillisecond);

}  // namespace
