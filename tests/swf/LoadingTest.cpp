/*
 * Tests for how the player reaches outside the script runtime: which request names the sandbox
 * lets through to the host, LoadVars data fetched through a host loader, SharedObject data kept in
 * a folder between two player runs, the SOL file format, and the XML parser. The scripts are built
 * as bytecode with Actions, and each LoadingRun wires its player's trace and loader callbacks
 * before loading, so every trace line and every host request lands in its lists in order.
 */
#include "Actions.h"
#include "MovieWriter.h"
#include "swf/ArrayObject.h"
#include "swf/Avm.h"
#include "swf/MovieDefinition.h"
#include "swf/ResourceRequests.h"
#include "swf/SolFile.h"
#include "swf/SwfPlayer.h"
#include "swf/XmlNode.h"
#include "swf/XmlParser.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using swf::ActionCode;
using swfwriter::Actions;
using swfwriter::MovieWriter;

namespace {

std::shared_ptr<const swf::MovieDefinition> emptyMovie()
{
    MovieWriter movie(100, 100, 12, 8);
    movie.frame();
    return swf::MovieDefinition::fromBytes(movie.bytes());
}

// name = new <className>(argument)
Actions& construct(Actions& script, const QString& name, const QString& className, const QString& argument = {})
{
    // The target name goes down first so that SetVariable finds it under the new object; the
    // argument count sits between the arguments and the class name. A null QString means no
    // argument, while an empty but non-null string still counts as one.
    script.pushString(name);
    if (!argument.isNull())
        script.pushString(argument);
    return script.pushNumber(argument.isNull() ? 0 : 1).pushString(className).record(ActionCode::NewObject).record(ActionCode::SetVariable);
}

// object.method(argument), the result dropped
Actions& callMethod(Actions& script, const QString& object, const QString& method, const QString& argument)
{
    // Pushed in reverse of how CallMethod takes them: argument, count 1, object, method name; Pop
    // drops the result so the stack stays balanced.
    return script.pushString(argument).pushNumber(1).getVariable(object).pushString(method).record(ActionCode::CallMethod).record(ActionCode::Pop);
}

struct LoadingRun {
    swf::SwfPlayer player;
    QStringList traces;
    QStringList requested;

    LoadingRun(const QByteArray& movie, const QString& sharedObjects = {})
    {
        player.setTraceHandler([this](const QString& line) { traces << line; });
        player.setResourceLoader([this](const QString& name) -> std::optional<QByteArray> {
            requested << name;
            // Only "data/vars.txt" has a body, and its %20 decodes to the space in the traced "x
            // y"; every other name answers nullopt, but each name asked for is still recorded in
            // requested.
            return name == QLatin1String("data/vars.txt") ? std::optional<QByteArray>("a=x%20y&b=2") : std::nullopt;
        });
        player.setSharedObjectFolder(sharedObjects);
        // The movie sits in /course, so "data/vars.txt" resolves inside its folder.
        player.load(movie, QUrl(QStringLiteral("file:///course/lesson.swf")));
    }
};

} // namespace

// Relative names and file: URLs inside the movie's folder reach the host; other schemes and
// names that climb out of the folder never do.
TEST(ResourceRequests, LocalNames)
{
    swf::ResourceRequests requests;
    requests.setMovieUrl(QUrl(QStringLiteral("file:///course/lessons/intro.swf")));
    // Query, fragment and dot segments are dropped and backslashes become slashes; absolute paths,
    // drive letters, foreign schemes, the empty name and anything climbing above the folder all
    // give nullopt.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"vars.txt", QStringLiteral("vars.txt")},
        {"./sub/../vars.txt?x=1#top", QStringLiteral("vars.txt")},
        {"sub\\movie.swf", QStringLiteral("sub/movie.swf")},
        {"file:///course/lessons/a.xml", QStringLiteral("a.xml")},
        {"../secret.txt", std::nullopt},
        {"sub/../../secret.txt", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"http://example.com/vars.txt", std::nullopt},
        {"C:\\course\\vars.txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, name] : cases)
        EXPECT_EQ(requests.localName(QString::fromLatin1(url)), name) << url;
}

// LoadVars asks the host during the frame's scripts and decodes the variables after them; a URL
// the sandbox refuses fails without the host hearing of it.
TEST(SwfLoading, LoadVarsReadsThroughTheHostAfterTheFrame)
{
    MovieWriter movie(100, 100, 12, 8);
    Actions first;
    construct(first, "v", "LoadVars");
    construct(first, "w", "LoadVars");
    // w's http URL is refused before the loader is asked, which is why requested holds a single
    // name.
    callMethod(first, "v", "load", "data/vars.txt");
    callMethod(first, "w", "load", "http://example.com/vars.txt");
    // Traced in the same frame as load, so this prints "undefined": the variables arrive only
    // after the frame's scripts.
    first.getVariable("v.a").trace();
    movie.frame().action(first);
    movie.frame().action(Actions().getVariable("v.a").trace().getVariable("v.loaded").trace().getVariable("w.loaded").trace());
    LoadingRun run(movie.bytes());
    run.player.tick();
    // The first tick runs frame one and then decodes the data; the second runs frame two, which
    // sees v.a and both loaded flags.
    run.player.tick();
    EXPECT_EQ(run.traces, QStringList({"undefined", "x y", "true", "false"}));
    EXPECT_EQ(run.requested, QStringList({"data/vars.txt"}));
}

TEST(SwfLoading, SharedObjectDataOutlivesTheRun)
{
    const QTemporaryDir folder;
    MovieWriter writer(100, 100, 12, 8);
    Actions store;
    store.pushString("so").pushString("progress").pushNumber(1).pushString("SharedObject").record(ActionCode::GetVariable);
    // Together these lines make so = SharedObject.getLocal("progress"); the target name "so" stays
    // at the bottom until SetVariable.
    store.pushString("getLocal").record(ActionCode::CallMethod).record(ActionCode::SetVariable);
    store.setVariable("so.data.lesson", "4");
    writer.frame().action(store);
    // The run is a temporary, so it ends at this statement, before the second run reads the same
    // folder.
    LoadingRun(writer.bytes(), folder.path()).player.tick();   // written when the movie closes

    MovieWriter reader(100, 100, 12, 8);
    Actions read;
    read.pushString("progress").pushNumber(1).pushString("SharedObject").record(ActionCode::GetVariable);
    // This reads getLocal("progress").data.lesson directly, with no variable, and traces "4" as it
    // was stored.
    read.pushString("getLocal").record(ActionCode::CallMethod).pushString("data").record(ActionCode::GetMember);
    read.pushString("lesson").record(ActionCode::GetMember).trace();
    reader.frame().action(read);
    LoadingRun again(reader.bytes(), folder.path());
    again.player.tick();
    EXPECT_EQ(again.traces, QStringList({"4"}));
}

// Objects, arrays, shared references and cycles come back as they were written; a file cut
// anywhere is refused without harm.
TEST(SolFile, RoundTripAndDamage)
{
    swf::Avm avm(emptyMovie());
    swf::Object* data = avm.newObject();
    swf::Object* inner = avm.newObject();
    inner->setOwn(QStringLiteral("self"), swf::Value(inner), true);
    data->setOwn(QStringLiteral("name"), swf::Value(QStringLiteral("Иван")), true);
    data->setOwn(QStringLiteral("list"), swf::Value(avm.newArray({swf::Value(1), swf::Value(true)})), true);
    data->setOwn(QStringLiteral("inner"), swf::Value(inner), true);
    // inner is reachable twice and through its own self member, so the reader must rebuild one
    // shared object rather than copies.
    data->setOwn(QStringLiteral("again"), swf::Value(inner), true);
    const QByteArray bytes = swf::SolFile::write(avm, QStringLiteral("test"), data);

    swf::Object* back = avm.newObject();
    ASSERT_TRUE(swf::SolFile::read(avm, bytes, back));
    EXPECT_EQ(back->getOwn(QStringLiteral("name"), true)->string(), QStringLiteral("Иван"));
    auto* list = dynamic_cast<swf::ArrayObject*>(back->getOwn(QStringLiteral("list"), true)->object());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->length(), 2);
    swf::Object* innerBack = back->getOwn(QStringLiteral("inner"), true)->object();
    ASSERT_NE(innerBack, nullptr);
    EXPECT_EQ(innerBack->getOwn(QStringLiteral("self"), true)->object(), innerBack);
    EXPECT_EQ(back->getOwn(QStringLiteral("again"), true)->object(), innerBack);
    // Every prefix, including the empty one, is read into a fresh object; the results are ignored,
    // and the loop passes as long as reading does not crash.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut)
        swf::SolFile::read(avm, bytes.left(cut), avm.newObject());
}

// The parser keeps what it read before an error and reports it by the Flash Player's codes.
TEST(XmlParser, StatusCodes)
{
    swf::Avm avm(emptyMovie());
    const std::pair<const char*, int> cases[] = {
        {"<a b='1'>t &amp; <![CDATA[<x>]]></a>", 0}, {"<a><b></a>", -9}, {"<a>", -9}, {"</a>", -10},
        {"<!-- open", -5}, {"<![CDATA[open", -2}, {"<?xml open", -3}, {"<!DOCTYPE open", -4},
        {"<a b='1>", -8}, {"<a b>", -6}};
    for (const auto& [text, status] : cases) {
        // A new document for each case, so a partial tree left by an earlier error cannot affect
        // the next.
        auto* document = avm.make<swf::XmlNode>(avm, avm.objectPrototype(), swf::XmlNode::Element);
        swf::XmlParser parser(avm, *document, avm.objectPrototype(), false);
        EXPECT_EQ(parser.parse(QString::fromLatin1(text)).status, status) << text;
    }
}

// Deep nesting is read and written without recursion, and a node never becomes its own descendant.
TEST(XmlParser, DeepTreesAndCycles)
{
    swf::Avm avm(emptyMovie());
    const swf::Avm::HostCall call(avm);
    constexpr int kDepth = 50'000;
    const QString text = QStringLiteral("<a>").repeated(kDepth) + QStringLiteral("</a>").repeated(kDepth);
    auto* document = avm.make<swf::XmlNode>(avm, avm.objectPrototype(), swf::XmlNode::Element);
    EXPECT_EQ(swf::XmlParser(avm, *document, avm.objectPrototype(), false).parse(text).status, 0);
    // The innermost element is empty and is written as "<a />", so only kDepth - 1 open and close
    // pairs surround it.
    EXPECT_EQ(document->toMarkup(), QStringLiteral("<a>").repeated(kDepth - 1) + QStringLiteral("<a />")
                                        + QStringLiteral("</a>").repeated(kDepth - 1));
    swf::XmlNode* top = document->children().front();
    swf::XmlNode* child = top->children().front();
    EXPECT_FALSE(child->insert(top, nullptr));
    EXPECT_FALSE(top->insert(top, nullptr));
    // Both refused inserts leave the tree untouched.
    EXPECT_EQ(top->parent(), document);
}
