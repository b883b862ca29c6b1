// Trees filled from a 5,000-entry item file six levels deep: loading it into the topic tree and
// into the extended tree (with check boxes) up to the first paint, and looking up the link of the
// last entry.
#include "PathUtils.h"
#include "SkTree.h"
#include "SkTreeEx.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace player;

namespace {

constexpr int kEntries = 5000;
constexpr int kLevels = 6;
const QString kItemFile = QStringLiteral("items.txt");
const QString kLastLink = QStringLiteral("HTML\\PAGE%1.HTM").arg(kEntries - 1);

// Every entry one level below the one before, back to the top after the sixth level.
QByteArray ItemFile()
{
    QByteArray text;
    for (int i = 0; i < kEntries; ++i)
        text += QByteArray(i % kLevels, '\t') + "Topic " + QByteArray::number(i) + ";html\\page" + QByteArray::number(i)
                + ".htm\r\n";
    return text;
}

template <typename Tree>
void LoadAndPaint(benchmark::State& state, Tree& tree)
{
    tree.resize(300, 600);
    tree.show();
    for (auto _ : state) {
        tree.LoadItems(kItemFile);
        tree.repaint();
    }
}

void BM_LoadTree(benchmark::State& state)
{
    TSkTree tree;
    LoadAndPaint(state, tree);
}
BENCHMARK(BM_LoadTree)->Unit(benchmark::kMillisecond);

void BM_LoadTreeExWithCheckBoxes(benchmark::State& state)
{
    TSkTreeEx tree;
    tree.SetShowCheckboxes(true);
    LoadAndPaint(state, tree);
}
BENCHMARK(BM_LoadTreeExWithCheckBoxes)->Unit(benchmark::kMillisecond);

void BM_FindNodeByLastLink(benchmark::State& state)
{
    TSkTree tree;
    tree.LoadItems(kItemFile);
    if (tree.FindNodeByLink(kLastLink) != tree.Linked().back().item)
        state.SkipWithError("the last entry is not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.FindNodeByLink(kLastLink));
}
BENCHMARK(BM_FindNodeByLastLink)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir course;
    QFile file(course.filePath(kItemFile));
    if (!course.isValid() || !file.open(QIODevice::WriteOnly) || file.write(ItemFile()) < 0)
        return 1;
    file.close();
    SetProgramFolder(course.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
