#include "EmptyMovie.h"
#include "swf/ArrayObject.h"
#include "swf/Avm.h"

#include <gtest/gtest.h>

namespace {

using swf::Value;
using Args = std::vector<Value>;

Value callString(swf::Avm& avm, const QString& text, const char* name, const Args& args)
{
    return avm.call(avm.getMember(Value(text), QLatin1String(name)), Value(text), args);
}

} // namespace

// The index rules of the extracting methods: negative positions count from the end for slice
// and substr (a negative length too), are 0 for substring, and positions wrap at 32 bits.
TEST(SwfString, ExtractingMethodsFollowThePlayersIndexRules)
{
    swf::Avm avm(emptyMovie());
    const swf::Avm::HostCall call(avm);
    struct Case {
        const char* method;
        Args args;
        const char* expected;
    } const cases[] = {
        {"substr", {Value(1), Value(-1)}, "ello"},
        {"substr", {Value(-3)}, "llo"},
        {"substr", {Value(4294967296.0), Value(2)}, "he"},
        {"slice", {Value(-3), Value(-1)}, "ll"},
        {"slice", {Value(3), Value(1)}, ""},
        {"substring", {Value(3), Value(1)}, "el"},
        {"substring", {Value(-5), Value(2)}, "he"},
        {"charAt", {Value(-1)}, ""},
    };
    for (const Case& c : cases) {
        const Value result = callString(avm, QStringLiteral("hello"), c.method, c.args);
        EXPECT_EQ(result.string(), QString::fromLatin1(c.expected)) << c.method;
    }
    EXPECT_TRUE(callString(avm, QStringLiteral("hello"), "substr", {}).isUndefined());
}

// Splitting a text into more pieces than a script may make stops the script instead of filling
// the memory.
TEST(SwfString, SplittingAHugeTextStopsTheScript)
{
    swf::Avm avm(emptyMovie());
    const swf::Avm::HostCall call(avm);
    QStringList errors;
    avm.onError = [&](const QString& message) { errors << message; };
    const QString text(4 * int(swf::Avm::kInstructionBudget), QLatin1Char(','));
    avm.reportingErrors([&] { callString(avm, text, "split", {Value(QStringLiteral(","))}); });
    avm.reportingErrors([&] { callString(avm, text, "split", {Value(QString())}); });
    EXPECT_EQ(errors.size(), 2);
}
