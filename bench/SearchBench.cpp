// The course search: indexing a course of 2,000 pages of 10 KB each in the archive (reading,
// decoding and indexing, on this one thread), writing and reading the index file, and queries.
// The index file's size is reported beside the size of the pages' text (in characters, which the
// pages store one byte each) and of their HTML.
#include "ArchiveWriter.h"
#include "BenchFiles.h"
#include "CodePage.h"
#include "PathUtils.h"
#include "SearchIndexCache.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace player;

namespace {

constexpr int kPages = 2000;
constexpr int kPageBytes = 10 << 10;
constexpr int kVocabulary = 20000;

// Russian-looking words of one to four syllables, drawn with the skew of natural text (the word
// of rank r about 1 / (r + 1) as often as the first).
class WordSource {
public:
    WordSource() : generator_(11)
    {
        static const char* const syllables[] = {"ка", "ро", "на", "те", "ли", "ст", "во", "пра", "ме", "ни", "за",
                                                "ко", "да", "ре", "ту", "ля", "бо", "ше", "ми", "ёж", "сы", "про"};
        double total = 0;
        for (int r = 0; r < kVocabulary; ++r) {
            QString word;
            for (int s = 0, n = 1 + generator_.bounded(4); s < n; ++s)
                word += QString::fromUtf8(syllables[generator_.bounded(int(std::size(syllables)))]);
            words_.append(word);
            total += 1.0 / (r + 1);
            cumulative_.push_back(total);
        }
    }
    const QString& Next()
    {
        const double at = generator_.generateDouble() * cumulative_.back();
        return words_[int(std::lower_bound(cumulative_.begin(), cumulative_.end(), at) - cumulative_.begin())];
    }

private:
    QRandomGenerator generator_;
    QStringList words_;
    std::vector<double> cumulative_;
};

QString Page(WordSource& words, int number)
{
    QString html = QStringLiteral("<html><head><title>Страница %1 %2 %3</title></head><body>\n")
                       .arg(number).arg(words.Next(), words.Next());
    while (html.size() < kPageBytes - 40) {
        html += QStringLiteral("<p>");
        for (int i = 0; i < 12; ++i)
            html += words.Next() + u' ';
        html += QStringLiteral("<b>") + words.Next() + QStringLiteral("</b>.</p>\n");
    }
    return html + QStringLiteral("</body></html>");
}

struct Fixture {
    QTemporaryDir dir;
    QString course;
    qint64 htmlBytes = 0;

    Fixture()
    {
        qputenv("XDG_CACHE_HOME", (dir.path() + "/cache").toUtf8());
        const QString source = dir.path() + "/source/";
        WordSource words;
        QByteArray topics;
        for (int i = 0; i < kPages; ++i) {
            const QByteArray page = CodePage::ToAnsi(Page(words, i));
            htmlBytes += page.size();
            WriteFile(source + QStringLiteral("pages/p%1.htm").arg(i), page);
            topics += QByteArrayLiteral("Page ") + QByteArray::number(i) + ";pages\\p" + QByteArray::number(i) + ".htm\r\n";
        }
        WriteFile(source + "topics.txt", topics);
        WriteFile(source + "struct_main.txt",
                  "[main]\r\ntype=form\r\n[tree]\r\ntype=tree\r\nload=topics.txt\r\naction=html_load*page*insert\r\n"
                  "[page]\r\ntype=html\r\n");
        course = dir.path() + "/course/";
        QDir().mkpath(course);
        ArchiveWriter::Pack(source, course + "interface.dat");
        SetProgramFolder(course);
    }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

const SearchIndex& TheIndex()
{
    static const SearchIndex index = SearchIndexCache(TheFixture().course).Build();
    return index;
}

void BM_IndexCourse(benchmark::State& state)
{
    const SearchIndexCache cache(TheFixture().course);
    qsizetype pages = 0;
    for (auto _ : state)
        pages = cache.Build().Pages().size();
    state.counters["pages"] = double(pages);
    state.counters["html_MB"] = double(TheFixture().htmlBytes) / 1e6;
}

void BM_WriteIndexFile(benchmark::State& state)
{
    const SearchIndex& index = TheIndex();
    qint64 text = 0;
    for (const SearchIndex::Page& page : index.Pages())
        text += page.title.size() + CoursePageBody(page.name).size();
    qsizetype size = 0;
    for (auto _ : state)
        size = SearchIndexCache::Encode(index).size();
    state.counters["file_MB"] = double(size) / 1e6;
    state.counters["text_Mchars"] = double(text) / 1e6;
    state.counters["file_per_text"] = double(size) / double(text);
    state.counters["file_per_html"] = double(size) / double(TheFixture().htmlBytes);
    state.counters["terms"] = double(index.TermCount());
}

void BM_ReadIndexFile(benchmark::State& state)
{
    const QByteArray bytes = SearchIndexCache::Encode(TheIndex());
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchIndexCache::Decode(bytes));
}

// A query: the ranked pages, and with `lines` the lines of the first 20 as the search window shows
// them, cut from the pages read again from the archive.
void BM_Query(benchmark::State& state, const char* query, bool lines)
{
    const SearchIndex& index = TheIndex();
    const QString text = QString::fromUtf8(query);
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<SearchHit> hits = index.Find(text);
        const QStringList words = QueryWords(text);
        for (qsizetype i = 0; lines && i < std::min<qsizetype>(hits.size(), 20); ++i)
            benchmark::DoNotOptimize(
                SearchIndex::Context(hits[i], words, CoursePageBody(index.Pages()[hits[i].page].name)));
        found = hits.size();
    }
    state.counters["pages_found"] = double(found);
}

BENCHMARK(BM_IndexCourse)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteIndexFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadIndexFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Query, common_word, "кака", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, common_word_with_lines, "кака", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, two_words, "прака ромени", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, two_words_with_lines, "прака ромени", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, short_prefix, "ка", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, rare_word, "проёжсыпро", false)->Unit(benchmark::kMillisecond);

}  // namespace
