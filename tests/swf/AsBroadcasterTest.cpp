#include "EmptyMovie.h"
#include "swf/ArrayObject.h"
#include "swf/Avm.h"

#include <gtest/gtest.h>

namespace {

using swf::Value;
using Args = std::vector<Value>;

} // namespace

// A listener added twice hears a message once, in the order listeners were added; a removed one
// hears nothing; a list whose length a script made huge stops the script instead of the player.
TEST(SwfAsBroadcaster, ListenersHearMessagesOnceEach)
{
    swf::Avm avm(emptyMovie());
    const swf::Avm::HostCall call(avm);
    QStringList heard;
    QStringList errors;
    avm.onError = [&](const QString& message) { errors << message; };
    const Value key = avm.getMember(Value(avm.global()), QStringLiteral("Key"));
    auto listener = [&](const QString& name) {
        swf::Object* object = avm.newObject();
        object->setOwn(QStringLiteral("onKeyDown"), Value(avm.newFunction([&heard, name](swf::Avm&, const Value&, const Args&) {
            heard << name;
            return Value();
        })), true);
        return Value(object);
    };
    auto invoke = [&](const char* name, const Args& args) {
        avm.reportingErrors([&] { avm.call(avm.getMember(key, QLatin1String(name)), key, args); });
    };
    const Value a = listener(QStringLiteral("a"));
    const Value b = listener(QStringLiteral("b"));
    const Value c = listener(QStringLiteral("c"));
    for (const Value& added : {a, b, a, c})
        invoke("addListener", {added});
    invoke("removeListener", {c});
    invoke("broadcastMessage", {Value(QStringLiteral("onKeyDown"))});
    EXPECT_EQ(heard, QStringList({"b", "a"}));

    auto* list = dynamic_cast<swf::ArrayObject*>(avm.getMember(key, QStringLiteral("_listeners")).object());
    ASSERT_NE(list, nullptr);
    list->setLength(2147483647);
    invoke("broadcastMessage", {Value(QStringLiteral("onKeyDown"))});
    invoke("addListener", {a});
    EXPECT_EQ(errors.size(), 2);
}
