// Start-up of the player on the demo course (both scenes of its main window built, shown, drawn
// and saved as an uncompressed BMP picture, so that compressing the picture does not weigh)
// against a bare Qt program that builds the same widgets in code, with the same parents, geometry
// and captions, and does the same. Both run as processes of their own on the offscreen platform.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <limits>
#include <sys/resource.h>

namespace {

QProcessEnvironment Offscreen()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

QByteArray Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(Offscreen());
    process.start(program, arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

// The player's --dump of the demo's main window, saved where the yardstick reads it.
QString SaveDemoDump(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("demo.dump"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(Run(COURSE_PLAYER_EXE, {COURSE_DEMO_DIR, QStringLiteral("--dump")}));
    return path;
}

// Processor time (user and system) of the finished child processes so far, in milliseconds.
double ChildrenProcessorMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto milliseconds = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

// Wall time per run, and the processor time per run as counters: on a busy machine these still
// compare the two programs fairly, the least of them best, as other work only adds to a run.
void TimeRuns(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    double total = 0;
    double least = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const double before = ChildrenProcessorMilliseconds();
        Run(program, arguments);
        const double used = ChildrenProcessorMilliseconds() - before;
        total += used;
        least = std::min(least, used);
    }
    state.counters["cpu_ms"] = benchmark::Counter(total / double(state.iterations()));
    state.counters["least_cpu_ms"] = benchmark::Counter(least);
}

void BM_PlayerOnDemoCourse(benchmark::State& state)
{
    QTemporaryDir folder;
    TimeRuns(state, COURSE_PLAYER_EXE, {COURSE_DEMO_DIR, QStringLiteral("--screenshot"), folder.filePath("player.bmp")});
}
BENCHMARK(BM_PlayerOnDemoCourse)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_BareQtWindowOfTheSameWidgets(benchmark::State& state)
{
    QTemporaryDir folder;
    TimeRuns(state, BARE_WINDOW_EXE, {folder.filePath(QStringLiteral("bare.bmp")), SaveDemoDump(folder)});
}
BENCHMARK(BM_BareQtWindowOfTheSameWidgets)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
