#include "EmptyMovie.h"
#include "swf/ArrayObject.h"
#include "swf/Avm.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using swf::Value;
using Args = std::vector<Value>;

struct Runtime {
    Runtime() : avm(emptyMovie()), call(avm)
    {
        avm.onError = [this](const QString& message) { errors << message; };
    }

    // Calls a method of the array, reporting a stopped script as the player does.
    Value invoke(swf::ArrayObject* array, const char* name, const Args& args = {})
    {
        Value result;
        avm.reportingErrors([&] { result = avm.call(avm.getMember(Value(array), QLatin1String(name)), Value(array), args); });
        return result;
    }

    swf::Avm avm;
    swf::Avm::HostCall call;
    QStringList errors;
};

std::vector<double> numbersOf(const swf::ArrayObject& array)
{
    std::vector<double> numbers;
    for (const Value& item : array.items())
        numbers.push_back(item.number());
    return numbers;
}

} // namespace

// A script's comparison may answer anything; sorting still keeps every item exactly once.
TEST(SwfArray, SortWithAnInconsistentComparisonKeepsEveryItem)
{
    Runtime r;
    swf::ArrayObject* array = r.avm.newArray();
    for (int i = 0; i < 2000; ++i)
        array->push(Value(double(i % 97)));
    const std::vector<double> before = numbersOf(*array);
    QRandomGenerator random(7);
    const Value coinFlip(r.avm.newFunction([&random](swf::Avm&, const Value&, const Args&) {
        return Value(double(int(random.bounded(3)) - 1));
    }));

    r.invoke(array, "sort", {coinFlip});
    std::vector<double> after = numbersOf(*array);
    ASSERT_EQ(after.size(), before.size());
    std::vector<double> expected = before;
    std::sort(after.begin(), after.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected);

    const Value indices = r.invoke(array, "sort", {coinFlip, Value(8)});   // RETURNINDEXEDARRAY
    auto* indexArray = dynamic_cast<swf::ArrayObject*>(indices.object());
    ASSERT_NE(indexArray, nullptr);
    std::vector<double> order = numbersOf(*indexArray);
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(order[i], double(i));
    EXPECT_TRUE(r.errors.isEmpty());
}

// An array whose length a script set to 2^31 - 1 holds no elements; every method that would
// visit them all runs out of budget before building anything.
TEST(SwfArray, MethodsOnAHugeLengthStopTheScript)
{
    for (const char* name : {"sort", "sortOn", "reverse", "join", "toString", "splice", "concat", "slice", "shift", "unshift"}) {
        SCOPED_TRACE(name);
        Runtime r;
        swf::ArrayObject* array = r.avm.newArray();
        array->setLength(2147483647);
        r.invoke(array, name, {Value(0)});
        EXPECT_EQ(r.errors.size(), 1);
        EXPECT_LT(r.avm.objectCount(), 5000u);
    }
}

// Only canonical decimal names are elements: they move the length, setting the length cuts them,
// and for..in lists elements and named properties together, newest first.
TEST(SwfArray, ElementsLengthAndNamedProperties)
{
    Runtime r;
    swf::ArrayObject* array = r.avm.newArray();
    array->setOwn("1", Value(1), true);
    for (const char* named : {"foo", "01", "-1", "2147483647"})
        array->setOwn(named, Value(2), true);
    array->setOwn("0", Value(3), true);
    EXPECT_EQ(array->length(), 2);
    EXPECT_EQ(array->enumerableNames(), std::vector<QString>({"0", "2147483647", "-1", "01", "foo", "1"}));

    array->setOwn("5", Value(4), true);
    EXPECT_EQ(array->length(), 6);
    EXPECT_FALSE(array->has(3));
    array->setOwn("length", Value(1), true);
    EXPECT_EQ(array->length(), 1);
    EXPECT_FALSE(array->getOwn("5", true).has_value());
    EXPECT_TRUE(array->getOwn("foo", true).has_value());
}
