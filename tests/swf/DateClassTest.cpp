#include "EmptyMovie.h"
#include "swf/Avm.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using swf::Value;
using Args = std::vector<Value>;

struct Runtime {
    Runtime() : avm(emptyMovie()), call(avm) {}

    Value date() { return avm.getMember(Value(avm.global()), QStringLiteral("Date")); }
    Value make(const Args& args) { return avm.construct(date(), args); }
    Value invoke(const Value& object, const char* name, const Args& args = {})
    {
        return avm.call(avm.getMember(object, QLatin1String(name)), object, args);
    }

    swf::Avm avm;
    swf::Avm::HostCall call;
};

} // namespace

// The calendar: Date.UTC and the UTC getters agree with known instants, months and days that
// overflow carry into the next unit, and out-of-range times are invalid.
TEST(SwfDate, UtcCalendarArithmetic)
{
    Runtime r;
    const Value utc = r.avm.getMember(r.date(), QStringLiteral("UTC"));
    EXPECT_EQ(r.avm.call(utc, Value(), {Value(1970), Value(0), Value(1)}).number(), 0);
    EXPECT_EQ(r.avm.call(utc, Value(), {Value(2000), Value(1), Value(29), Value(12)}).number(), 951825600000.0);
    EXPECT_EQ(r.avm.call(utc, Value(), {Value(99), Value(11), Value(31)}).number(), 946598400000.0);   // 1999

    const Value leapDay = r.make({Value(951825600000.0)});
    EXPECT_EQ(r.invoke(leapDay, "getUTCFullYear").number(), 2000);
    EXPECT_EQ(r.invoke(leapDay, "getUTCMonth").number(), 1);
    EXPECT_EQ(r.invoke(leapDay, "getUTCDate").number(), 29);
    EXPECT_EQ(r.invoke(leapDay, "getUTCDay").number(), 2);   // a Tuesday
    EXPECT_EQ(r.invoke(leapDay, "getUTCHours").number(), 12);

    r.invoke(leapDay, "setUTCMonth", {Value(13)});   // February of the next year has no 29th
    EXPECT_EQ(r.invoke(leapDay, "getUTCFullYear").number(), 2001);
    EXPECT_EQ(r.invoke(leapDay, "getUTCMonth").number(), 2);
    EXPECT_EQ(r.invoke(leapDay, "getUTCDate").number(), 1);

    const Value before1970 = r.make({Value(-1.0)});
    EXPECT_EQ(r.invoke(before1970, "getUTCFullYear").number(), 1969);
    EXPECT_EQ(r.invoke(before1970, "getUTCMilliseconds").number(), 999);

    const Value invalid = r.make({Value(9e15)});
    EXPECT_TRUE(std::isnan(r.invoke(invalid, "getTime").number()));
    EXPECT_EQ(r.invoke(invalid, "toString").string(), QStringLiteral("Invalid Date"));
}

// toString prints the local time as the player does, and local fields round-trip through it.
TEST(SwfDate, LocalTimeAndItsText)
{
    Runtime r;
    const Value date = r.make({Value(2005), Value(0), Value(1), Value(9), Value(5), Value(7)});
    EXPECT_EQ(r.invoke(date, "getFullYear").number(), 2005);
    EXPECT_EQ(r.invoke(date, "getHours").number(), 9);
    const QString text = r.invoke(date, "toString").string();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Sat Jan 1 09:05:07 GMT[+-]\\d{4} 2005$")).match(text).hasMatch())
        << text.toStdString();
    EXPECT_TRUE(r.avm.call(r.date(), Value(), {}).isString());   // called as a function
}
