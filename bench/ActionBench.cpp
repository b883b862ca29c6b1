// Parsing action strings: time per command for growing command counts (reported with its
// complexity), and a 10 MB action string written as one command and as many short ones.
// Run a single benchmark under /usr/bin/time -v to see its peak memory.
#include "AppError.h"
#include "SkCommand.h"

#include <benchmark/benchmark.h>

using namespace player;

namespace {

constexpr int kTenMegabytes = 10 << 20;

void BM_ParseCommands(benchmark::State& state)
{
    const QString text = QStringLiteral("click_but*button1*arg//").repeated(state.range(0));
    for (auto _ : state) {
        const TSkCommand parsed(text);
        benchmark::DoNotOptimize(parsed.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseCommands)->RangeMultiplier(2)->Range(1 << 6, TSkCommand::kMaxCommands)->Complexity();

void BM_ParseOneTenMegabyteCommand(benchmark::State& state)
{
    const QString text = "html_load*html1*" + QString(kTenMegabytes, u'x');
    for (auto _ : state) {
        const TSkCommand parsed(text);
        benchmark::DoNotOptimize(parsed.Commands().front().Args.size());
    }
}
BENCHMARK(BM_ParseOneTenMegabyteCommand)->Unit(benchmark::kMillisecond);

void BM_RefuseTenMegabytesOfCommands(benchmark::State& state)
{
    const QString text = QStringLiteral("nil*a//").repeated(kTenMegabytes / 7);
    for (auto _ : state) {
        try {
            const TSkCommand parsed(text);
            state.SkipWithError("not refused");
        } catch (const AppError& error) {
            benchmark::DoNotOptimize(error.text().size());
        }
    }
}
BENCHMARK(BM_RefuseTenMegabytesOfCommands)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
