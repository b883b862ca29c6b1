#include "MovieWriter.h"
#include "swf/Avm.h"
#include "swf/MovieDefinition.h"

#include <gtest/gtest.h>

namespace {

using swf::Value;

swf::Object* memberAt(swf::Avm& avm, const QString& path)
{
    Value current(avm.global());
    for (const QString& part : path.split('.'))
        current = current.object() ? current.object()->getOwn(part, true).value_or(Value()) : Value();
    return current.object();
}

} // namespace

// The table hands out the very functions the classes installed, methods and accessor halves
// alike, and nothing for indices no function has.
TEST(SwfNativeFunctions, TableHoldsTheInstalledFunctions)
{
    swfwriter::MovieWriter writer(100, 100, 12, 8);
    writer.frame();
    swf::Avm avm(swf::MovieDefinition::fromBytes(writer.bytes()));
    const swf::Avm::HostCall call(avm);

    struct Case {
        int category;
        qint32 index;
        const char* path;
    };
    const Case methods[] = {{100, 0, "escape"},          {100, 3, "parseFloat"},          {101, 0, "Object.prototype.watch"},
                            {103, 16, "Date.prototype.getTime"}, {103, 257, "Date.UTC"},   {200, 0, "Math.abs"},
                            {200, 17, "Math.pow"},        {251, 11, "String.prototype.split"}, {252, 12, "Array.prototype.sortOn"}};
    for (const Case& c : methods) {
        SCOPED_TRACE(c.path);
        swf::Object* expected = memberAt(avm, c.path);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(avm.natives().find(c.category, c.index), expected);
    }

    const auto* alpha = memberAt(avm, "flash.filters.ConvolutionFilter.prototype")->accessor("alpha", true);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(avm.natives().find(1109, 17), alpha->getter);
    EXPECT_EQ(avm.natives().find(1109, 18), alpha->setter);

    EXPECT_EQ(avm.natives().find(100, 0x10004), nullptr);
    EXPECT_EQ(avm.natives().find(7, 0), nullptr);
    EXPECT_NE(avm.natives().find(200, 50), nullptr);   // an unused Math slot still answers
    EXPECT_EQ(avm.natives().find(200, -1), nullptr);
}

// ASSetNative numbers the names from the index given, wrapping at 32 bits: the name past the
// largest index gets the most negative one, which no function has.
TEST(SwfNativeFunctions, AttachedNamesWrapAtTheLargestIndex)
{
    swfwriter::MovieWriter writer(100, 100, 12, 8);
    writer.frame();
    swf::Avm avm(swf::MovieDefinition::fromBytes(writer.bytes()));
    const swf::Avm::HostCall call(avm);

    for (const char* attach : {"ASSetNative", "ASSetNativeAccessor"}) {
        SCOPED_TRACE(attach);
        swf::Object* object = avm.newObject();
        avm.call(Value(memberAt(avm, attach)), Value(),
                 {Value(object), Value(200), Value(QStringLiteral("a,b,,7c")), Value(2147483647.0)});
        EXPECT_FALSE(avm.getMember(Value(object), "a").isUndefined());   // Math's unused slot
        EXPECT_TRUE(avm.getMember(Value(object), "b").isUndefined());
        EXPECT_EQ(object->enumerableNames(), (std::vector<QString>{"c", "b", "a"}));
    }
}
