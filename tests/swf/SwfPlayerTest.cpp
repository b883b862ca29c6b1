#include "Actions.h"
#include "MovieWriter.h"
#include "TagEncoding.h"
#include "swf/MovieClip.h"
#include "swf/SwfError.h"
#include "swf/SwfPlayer.h"

#include <QStringList>
#include <cstddef>
#include <gtest/gtest.h>

using swf::ActionCode;
using swfwriter::Actions;
using swfwriter::MovieWriter;
using swfwriter::Timeline;

namespace {

// A player that records trace lines, FSCommands and errors.
struct Harness {
    swf::SwfPlayer player;
    QStringList traces;
    QStringList commands;
    QStringList errors;

    explicit Harness(const QByteArray& movie)
    {
        player.setTraceHandler([this](const QString& line) { traces << line; });
        player.setFsCommandHandler([this](const QString& c, const QString& a) { commands << c + '|' + a; });
        player.setErrorHandler([this](const QString& e) { errors << e; });
        player.load(movie);
    }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            player.tick();
    }
};

QByteArray threeFrames(const Actions& frame2Extra = {})
{
    MovieWriter movie(550, 400, 12, 8);
    movie.frame().action(Actions().trace("f1"));
    movie.frame().action(Actions().trace("f2").raw(frame2Extra.bytes()));
    movie.frame().action(Actions().trace("f3"));
    return movie.bytes();
}

int defineEmptySprite(MovieWriter& movie)
{
    Timeline sprite;
    sprite.frame();
    return movie.define(sprite);
}

// function name(param) { body }, without a parameter when param is empty.
Actions function(const QString& name, const QString& param, const Actions& body)
{
    QByteArray payload = name.toUtf8() + '\0';
    payload += param.isEmpty() ? "\0\0"_qba : "\1\0"_qba + param.toUtf8() + '\0';
    payload += swfwriter::u16(int(body.bytes().size()));
    return Actions().record(ActionCode::DefineFunction, payload).raw(body.bytes());
}

Actions call(const QString& name, const QString& argument = {})
{
    Actions code = argument.isNull() ? Actions().pushNumber(0) : Actions().pushString(argument).pushNumber(1);
    return code.pushString(name).record(ActionCode::CallFunction);
}

} // namespace

TEST(SwfPlayer, TicksAdvanceLoopAndStop)
{
    Harness playing(threeFrames());
    playing.ticks(5);
    EXPECT_EQ(playing.traces, QStringList({"f1", "f2", "f3", "f1", "f2"}));
    EXPECT_EQ(playing.player.currentFrame(), 2);

    Harness stopping(threeFrames(Actions().stop()));
    stopping.ticks(5);
    EXPECT_EQ(stopping.traces, QStringList({"f1", "f2"}));
    EXPECT_FALSE(stopping.player.isPlaying());
}

TEST(SwfPlayer, GoingBackRebuildsTheDisplayListFromFrameOne)
{
    MovieWriter movie(550, 400, 12, 8);
    const int sprite = defineEmptySprite(movie);
    movie.frame();   // the sprite is only defined on frame 1
    movie.frame().place(sprite, 1, "a");
    movie.frame();
    Harness h(movie.bytes());
    h.ticks(3);
    ASSERT_EQ(h.player.root()->children().size(), 1u);
    EXPECT_EQ(h.player.root()->children().begin()->second->name(), "a");

    h.player.gotoFrame(1);
    EXPECT_TRUE(h.player.root()->children().empty());
    h.player.gotoFrame(3);
    EXPECT_EQ(h.player.root()->children().size(), 1u);
    EXPECT_EQ(h.player.currentFrame(), 3);
}

TEST(SwfPlayer, HostReadsAndWritesVariablesByPath)
{
    MovieWriter movie(550, 400, 12, 8);
    movie.frame().place(defineEmptySprite(movie), 1, "clip");
    Harness h(movie.bytes());
    h.ticks(1);
    const struct {
        const char* setPath;
        const char* getPath;
    } cases[] = {
        {"top", "/:top"},
        {"/:slash", "_root.slash"},
        {"_level0.dots", "dots"},
        {"/clip:inner", "_root.clip.inner"},
        {"clip.other", "/clip:other"},
    };
    for (const auto& c : cases) {
        h.player.setVariable(c.setPath, QStringLiteral("value of ") + c.setPath);
        EXPECT_EQ(h.player.getVariable(c.getPath), QStringLiteral("value of ") + c.setPath) << c.getPath;
    }
    EXPECT_EQ(h.player.getVariable("/missing:v"), QString());
}

TEST(SwfPlayer, StringObjectsKeepTheirText)
{
    // s = new String("ab"); trace(s); trace(s.length); trace(typeof s);
    MovieWriter movie(550, 400, 12, 8);
    movie.frame().action(Actions()
                             .pushString("ab").pushNumber(1).pushString("String").record(ActionCode::NewObject)
                             .record(ActionCode::PushDuplicate).record(ActionCode::Trace)
                             .record(ActionCode::PushDuplicate).pushString("length").record(ActionCode::GetMember).record(ActionCode::Trace)
                             .record(ActionCode::TypeOf).record(ActionCode::Trace));
    Harness h(movie.bytes());
    h.ticks(1);
    EXPECT_EQ(h.traces, QStringList({"ab", "2", "object"}));
    EXPECT_TRUE(h.errors.isEmpty());
}

TEST(SwfPlayer, NumbersAndBooleansHaveTheirOwnMethods)
{
    const Actions pushTrue = Actions().record(ActionCode::Push, QByteArray("\x05\x01", 2));
    const Actions noArgs = Actions().pushNumber(0);
    const struct {
        Actions args;
        Actions value;
        const char* method;
        const char* expected;
    } cases[] = {
        {Actions().pushNumber(16).pushNumber(1), Actions().pushNumber(255), "toString", "ff"},
        {Actions().pushNumber(2).pushNumber(1), Actions().pushNumber(-5), "toString", "-101"},
        {noArgs, Actions().pushNumber(1.5), "toString", "1.5"},
        {noArgs, Actions().pushNumber(7), "valueOf", "7"},
        {noArgs, pushTrue, "toString", "true"},
    };
    for (const auto& c : cases) {
        MovieWriter movie(550, 400, 12, 8);
        movie.frame().action(Actions(c.args).raw(c.value.bytes()).pushString(c.method).record(ActionCode::CallMethod).trace());
        Harness h(movie.bytes());
        h.ticks(1);
        EXPECT_EQ(h.traces, QStringList({c.expected})) << c.method << " " << c.expected;
    }
}

TEST(SwfPlayer, FsCommandUrlsBecomeHostEvents)
{
    const Actions getUrl2 = Actions().pushString("fscommand:quit").pushString("").record(ActionCode::GetUrl2, QByteArray(1, '\0'));
    MovieWriter movie(550, 400, 12, 8);
    movie.frame().action(Actions()
                             .fsCommand("next", "arg")
                             .raw(getUrl2.bytes())
                             .getUrl("http://example.com", "_blank"));
    Harness h(movie.bytes());
    h.ticks(1);
    EXPECT_EQ(h.commands, QStringList({"next|arg", "quit|"}));
}

TEST(SwfPlayer, RunawayScriptsAreStoppedAndTheMovieGoesOn)
{
    // s = "x"; while (true) s = s + s;
    const QByteArray doubling =
        Actions().pushString("s").getVariable("s").getVariable("s").record(ActionCode::Add2).record(ActionCode::SetVariable).bytes();
    // a = new Array(); a.length = 2^31 - 1; a.join();
    const Actions hugeJoin = Actions()
                                 .pushString("a").pushNumber(0).pushString("Array").record(ActionCode::NewObject).record(ActionCode::SetVariable)
                                 .getVariable("a").pushString("length").pushNumber(2147483647).record(ActionCode::SetMember)
                                 .pushNumber(0).getVariable("a").pushString("join").record(ActionCode::CallMethod);
    const struct {
        const char* name;
        Actions code;
        const char* error;
    } cases[] = {
        {"endless loop", Actions().jump(-5), "ran too long"},   // the jump lands on itself
        {"text doubling", Actions().setVariable("s", "x").raw(doubling).jump(-int(doubling.size()) - 5), "longer than"},
        {"joining a huge array", hugeJoin, "longer than"},   // the text limit comes before the action budget
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(threeFrames(c.code));
        h.ticks(3);
        EXPECT_EQ(h.traces, QStringList({"f1", "f2", "f3"}));
        ASSERT_EQ(h.errors.size(), 1);
        EXPECT_TRUE(h.errors[0].contains(c.error)) << h.errors[0].toStdString();
    }
}

TEST(SwfPlayer, ScriptGoingBackAndForthOnALongTimelineIsStopped)
{
    constexpr int kFrames = 3000;
    const QByteArray gotoEnds = Actions().gotoFrame(kFrames).gotoFrame(1).bytes();
    MovieWriter movie(550, 400, 12, 8);
    movie.frame().action(Actions().raw(gotoEnds).jump(-int(gotoEnds.size()) - 5));
    for (int frame = 2; frame <= kFrames; ++frame)
        movie.frame();
    Harness h(movie.bytes());
    h.ticks(1);
    ASSERT_FALSE(h.errors.isEmpty());
    EXPECT_TRUE(h.errors[0].contains("ran too long")) << h.errors[0].toStdString();
}

TEST(SwfPlayer, EndlessRecursionIsStopped)
{
    // function f() { f(); } f();
    const QByteArray call = Actions().pushNumber(0).pushString("f").record(ActionCode::CallFunction).bytes();
    const Actions define = Actions().record(ActionCode::DefineFunction, "f\0\0\0"_qba + char(call.size()) + '\0').raw(call);
    Harness h(threeFrames(Actions(define).raw(call)));
    h.ticks(3);
    EXPECT_EQ(h.traces, QStringList({"f1", "f2", "f3"}));
    ASSERT_EQ(h.errors.size(), 1);
    EXPECT_TRUE(h.errors[0].contains("nested")) << h.errors[0].toStdString();
}

TEST(SwfPlayer, DamagedScriptsEndWithAMessageAndTheMovieGoesOn)
{
    const struct {
        const char* name;
        Actions code;
    } cases[] = {
        {"unknown push type", Actions().record(ActionCode::Push, QByteArray(1, '\x0f'))},
        {"action longer than the script", Actions().raw(QByteArray::fromHex("96ff00"))},
        {"function body past the end", Actions().record(ActionCode::DefineFunction, "g\0\0\0\xff\x7f"_qba)},
        {"push string without end", Actions().record(ActionCode::Push, "\0abc"_qba)},
        {"jump far outside", Actions().jump(30000)},
        {"argument count out of range", Actions().pushNumber(-3e284).pushString("f").record(ActionCode::CallFunction)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(threeFrames(c.code));
        h.ticks(3);
        EXPECT_EQ(h.traces, QStringList({"f1", "f2", "f3"}));
    }
}

// A jump over a record's header lands in its payload, whose bytes then run as actions, on every
// visit; read from its start, the same record is a damaged Push.
TEST(SwfPlayer, AJumpIntoAPayloadRunsItsBytesAsActions)
{
    const QByteArray inner = Actions().pushString("inside").trace().bytes();
    constexpr int kHeaderSize = 3;
    Harness jumping(threeFrames(Actions().jump(kHeaderSize).record(ActionCode::Push, inner).trace("after")));
    jumping.ticks(5);
    EXPECT_EQ(jumping.traces, QStringList({"f1", "f2", "inside", "after", "f3", "f1", "f2", "inside", "after"}));
    EXPECT_TRUE(jumping.errors.isEmpty()) << jumping.errors.join('\n').toStdString();

    Harness reading(threeFrames(Actions().record(ActionCode::Push, inner).trace("after")));
    reading.ticks(3);
    EXPECT_EQ(reading.traces, QStringList({"f1", "f2", "f3"}));
    ASSERT_EQ(reading.errors.size(), 1);
}

// Locals of calls that have returned stay with what still reaches them: a closure defined in the
// call, or the call's activation that a function found among its locals got as "this". Calls in
// between must not disturb them.
TEST(SwfPlayer, LocalsOfReturnedCallsStayWithWhatReachesThem)
{
    // function keep(v) { var local = v; saved = function () { return local; }; }
    const Actions keep = function("keep", "v", Actions().pushString("local").getVariable("v").record(ActionCode::DefineLocal)
                                                   .pushString("saved").raw(function("", "", Actions().getVariable("local").record(ActionCode::Return)).bytes())
                                                   .record(ActionCode::SetVariable));
    // function plain(x) { var local = x; }
    const Actions plain = function("plain", "x", Actions().pushString("local").getVariable("x").record(ActionCode::DefineLocal));
    // function returnThis() { return this; }
    const Actions returnThis = function("returnThis", "", Actions().getVariable("this").record(ActionCode::Return));
    // function self() { var inner = returnThis; var me = inner(); me.mark = "own"; return me; }
    const Actions self = function("self", "", Actions().pushString("inner").getVariable("returnThis").record(ActionCode::DefineLocal)
                                                  .pushString("me").raw(call("inner").bytes()).record(ActionCode::DefineLocal)
                                                  .getVariable("me").pushString("mark").pushString("own").record(ActionCode::SetMember)
                                                  .getVariable("me").record(ActionCode::Return));
    Actions script = Actions(keep).raw(plain.bytes()).raw(returnThis.bytes()).raw(self.bytes());
    script.raw(call("keep", "kept").bytes()).record(ActionCode::Pop);
    script.pushString("kept").raw(call("self").bytes()).record(ActionCode::SetVariable);
    for (const char* argument : {"a", "b", "c"})
        script.raw(call("plain", argument).bytes()).record(ActionCode::Pop);
    script.raw(call("saved").bytes()).trace();
    script.getVariable("kept").pushString("mark").record(ActionCode::GetMember).trace();
    MovieWriter movie(550, 400, 12, 8);
    movie.frame().action(script.stop());
    Harness h(movie.bytes());
    h.ticks(1);
    EXPECT_EQ(h.traces, QStringList({"kept", "own"}));
    EXPECT_TRUE(h.errors.isEmpty()) << h.errors.join('\n').toStdString();
}

TEST(SwfPlayer, TruncatedMovieStillPlaysWhatItHas)
{
    const QByteArray whole = threeFrames();
    QByteArray cut = whole.left(whole.size() - 12);   // loses the last frame's tags
    Harness h(cut);
    h.ticks(3);
    EXPECT_EQ(h.traces.mid(0, 2), QStringList({"f1", "f2"}));
    EXPECT_THROW(Harness(QByteArray("FWS")), swf::SwfError);
}

// Every frame defines and calls a function (four objects that become garbage) and frame 1 hands
// a fresh object to frame 2 through _global: the heap stays bounded and what scripts can still
// reach survives every collection.
TEST(SwfPlayer, UnreachableObjectsAreFreedAsTheMoviePlays)
{
    const QByteArray makeGarbage =
        Actions().record(ActionCode::DefineFunction, "f\0\0\0\0\0"_qba).pushNumber(0).pushString("f").record(ActionCode::CallFunction).record(ActionCode::Pop).bytes();
    const auto pushKept = [] { return Actions().getVariable("_global").pushString("keep"); };
    const QByteArray keepNewObject = pushKept()
                                         .pushNumber(0).pushString("Object").record(ActionCode::NewObject).record(ActionCode::SetMember)
                                         .raw(pushKept().bytes()).record(ActionCode::GetMember).pushString("v").pushString("alive")
                                         .record(ActionCode::SetMember).bytes();
    const QByteArray traceKept = pushKept().record(ActionCode::GetMember).pushString("v").record(ActionCode::GetMember).trace().bytes();
    MovieWriter movie(550, 400, 12, 8);
    movie.frame().action(Actions().raw(makeGarbage).raw(keepNewObject));
    movie.frame().action(Actions().raw(makeGarbage).raw(traceKept));
    Harness h(movie.bytes());

    constexpr int kTicks = 20000;
    h.ticks(kTicks);
    EXPECT_TRUE(h.errors.isEmpty()) << h.errors.join('\n').toStdString();
    EXPECT_EQ(h.traces.count("alive"), kTicks / 2);
    EXPECT_LT(h.player.objectCount(), std::size_t(50000));
}

// A sprite whose first frame places the sprite itself nests only so deep; the movie plays on.
TEST(SwfPlayer, SpritePlacingItselfNestsOnlySoDeep)
{
    MovieWriter movie(100, 100, 12, 8);
    Timeline sprite;
    sprite.frame().place(1, 1);   // the sprite is the movie's first character
    ASSERT_EQ(movie.define(sprite), 1);
    movie.frame().place(1, 1).action(Actions().trace("placed"));
    swf::SwfPlayer player;
    QStringList traces;
    player.setTraceHandler([&traces](const QString& line) { traces << line; });
    player.load(movie.bytes());
    player.tick();
    EXPECT_EQ(traces, QStringList{QStringLiteral("placed")});
}
