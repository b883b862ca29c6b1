/*
 * Tests LocalConnection delivery through the runtime's deferred event queue. Connections builds
 * LocalConnection objects and uses listen to install native handlers that log the handler's owner
 * plus the level member of their first argument. Sends are queued and only run when runQueued is
 * called, so the log shows the order of deferred status and call events.
 */
#include "EmptyMovie.h"
#include "swf/Avm.h"

#include <gtest/gtest.h>

namespace {

using swf::Value;
using Args = std::vector<Value>;

struct Connections {
    swf::Avm avm{emptyMovie()};
    swf::Avm::HostCall call{avm};
    QStringList heard;

    Value make()
    {
        return avm.construct(avm.getMember(Value(avm.global()), QStringLiteral("LocalConnection")), {});
    }
    Value invoke(const Value& self, const char* name, const Args& args)
    {
        return avm.call(avm.getMember(self, QLatin1String(name)), self, args);
    }
    void listen(const Value& object, const char* method, const QString& who)
    {
        object.object()->setOwn(QLatin1String(method), Value(avm.newFunction([this, who](swf::Avm& a, const Value&, const Args& args) {
            // For onStatus, args[0] is the info object, so a status notice logs as "sender status"
            // or "sender error".
            heard << who + (args.empty() ? QString() : QLatin1Char(' ') + a.toString(a.getMember(args[0], QStringLiteral("level"))));
            return Value();
        })), true);
    }
};

} // namespace

// A connected receiver is kept while only the channel knows it, and gets the message after the
// sender hears "status"; a script that sends without end queues a bounded number of messages.
TEST(SwfLocalConnection, ConnectedReceiverSurvivesAndSendingIsBounded)
{
    Connections c;
    {
        const Value receiver = c.make();
        c.listen(receiver, "hit", QStringLiteral("receiver"));
        EXPECT_TRUE(c.invoke(receiver, "connect", {Value(QStringLiteral("Chan"))}).boolean());
    }
    c.avm.collectGarbage();
    const Value sender = c.make();
    c.listen(sender, "onStatus", QStringLiteral("sender"));
    // "localhost:chan" reaches the receiver that connected as "Chan".
    EXPECT_TRUE(c.invoke(sender, "send", {Value(QStringLiteral("localhost:chan")), Value(QStringLiteral("hit"))}).boolean());
    // Sending to an unknown name is still accepted here; its failure comes later, as the "sender
    // error" entry.
    EXPECT_TRUE(c.invoke(sender, "send", {Value(QStringLiteral("nobody")), Value(QStringLiteral("hit"))}).boolean());
    EXPECT_FALSE(c.invoke(sender, "send", {Value(QStringLiteral("chan")), Value(QStringLiteral("close"))}).boolean());
    c.avm.collectGarbage();
    c.avm.deferredEvents().runQueued(c.avm);
    EXPECT_EQ(c.heard, QStringList({"sender status", "receiver", "sender error"}));

    c.heard.clear();
    for (std::size_t i = 0; i < 2 * swf::DeferredEvents::kMaxQueued; ++i)
        c.invoke(sender, "send", {Value(QStringLiteral("chan")), Value(QStringLiteral("hit"))});
    c.avm.deferredEvents().runQueued(c.avm);
    EXPECT_EQ(c.heard.size(), qsizetype(2 * swf::DeferredEvents::kMaxQueued));   // each message: status, then the call
}
