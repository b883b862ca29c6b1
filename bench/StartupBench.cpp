// Start-up of the player on the demo course (both scenes of its main window built, shown and
// saved as PNG) against a bare Qt program that builds the same number and kinds of widgets in
// code and does the same. Both run as processes of their own on the offscreen platform.
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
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

// The family of every object the demo's main window builds, from the player's --dump (the
// second column of each line).
QStringList DemoFamilies()
{
    QStringList families;
    for (const QByteArray& line : Run(COURSE_PLAYER_EXE, {COURSE_DEMO_DIR, QStringLiteral("--dump")}).split('\n')) {
        const QList<QByteArray> columns = line.split('\t');
        if (columns.size() > 1)
            families << QString::fromUtf8(columns[1]);
    }
    return families;
}

// Processor time (user and system) of the finished child processes so far, in milliseconds.
double ChildrenProcessorMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto milliseconds = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

// Wall time per run, and the processor time per run as a counter: on a busy machine the second
// still compares the two programs fairly.
void TimeRuns(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    const double before = ChildrenProcessorMilliseconds();
    for (auto _ : state)
        Run(program, arguments);
    state.counters["cpu_ms"] = benchmark::Counter((ChildrenProcessorMilliseconds() - before) / double(state.iterations()));
}

void BM_PlayerOnDemoCourse(benchmark::State& state)
{
    QTemporaryDir folder;
    TimeRuns(state, COURSE_PLAYER_EXE, {COURSE_DEMO_DIR, QStringLiteral("--screenshot"), folder.filePath("player.png")});
}
BENCHMARK(BM_PlayerOnDemoCourse)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_BareQtWindowOfTheSameWidgets(benchmark::State& state)
{
    QTemporaryDir folder;
    const QStringList families = DemoFamilies();
    state.counters["widgets"] = double(families.size());
    TimeRuns(state, BARE_WINDOW_EXE, QStringList{folder.filePath("bare.png")} + families);
}
BENCHMARK(BM_BareQtWindowOfTheSameWidgets)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
