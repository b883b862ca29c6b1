// Script speed of the SWF engine: one frame script that calls a small function many times, run
// again and again. Every call makes an activation and an arguments object, so the figure
// includes the collector's share of freeing them.
#include "Actions.h"
#include "MovieWriter.h"
#include "TagEncoding.h"
#include "swf/SwfPlayer.h"

#include <benchmark/benchmark.h>

namespace {

using swfwriter::Actions;
using swfwriter::MovieWriter;

using swf::ActionCode;

// function f(x) { return x; } for (i = 0; i < calls; i++) f(i);
QByteArray callingMovie(int calls)
{
    const QByteArray body = Actions().pushString("x").getVariable("x").record(ActionCode::Return).bytes();
    const QByteArray define = Actions()
                                  .record(ActionCode::DefineFunction, QByteArray("f\0\1\0x\0", 6) + swfwriter::u16(int(body.size())))
                                  .raw(body)
                                  .bytes();
    const QByteArray step = Actions()
                                .getVariable("i").pushNumber(1).pushString("f").record(ActionCode::CallFunction).record(ActionCode::Pop)
                                .pushString("i").getVariable("i").record(ActionCode::Increment).record(ActionCode::SetVariable)
                                .bytes();
    const QByteArray test = Actions().getVariable("i").pushNumber(calls).record(ActionCode::Less2).record(ActionCode::Not).bytes();
    constexpr int kIfSize = 5;
    constexpr int kJumpSize = 5;
    const QByteArray loop = Actions()
                                .raw(test)
                                .record(ActionCode::If, swfwriter::u16(int(step.size()) + kJumpSize))
                                .raw(step)
                                .jump(-int(test.size() + kIfSize + step.size() + kJumpSize))
                                .bytes();
    MovieWriter movie(550, 400, 12, 8);
    movie.frame().action(Actions().raw(define).pushString("i").pushNumber(0).record(ActionCode::SetVariable).raw(loop).stop());
    movie.frame();
    return movie.bytes();
}

void BM_FunctionCalls(benchmark::State& state)
{
    const int calls = static_cast<int>(state.range(0));
    swf::SwfPlayer player;
    QString error;
    player.setErrorHandler([&error](const QString& text) { error = text; });
    player.load(callingMovie(calls));
    player.tick();
    if (player.getVariable("i") != QString::number(calls))
        state.SkipWithError("the script did not run to the end");
    for (auto _ : state) {
        player.gotoFrame(2);
        player.gotoFrame(1);   // runs frame 1's script again
    }
    if (!error.isEmpty())
        state.SkipWithError(error.toUtf8().constData());
    state.SetItemsProcessed(state.iterations() * calls);
    state.counters["live objects"] = static_cast<double>(player.objectCount());
}
BENCHMARK(BM_FunctionCalls)->Arg(1000)->Arg(20000);

} // namespace

BENCHMARK_MAIN();
