#include "swf/Object.h"

#include <gtest/gtest.h>

namespace {

QString textOf(const swf::Object& object, const QString& name, bool caseSensitive)
{
    const auto value = object.getOwn(name, caseSensitive);
    return value && value->isString() ? value->string() : QStringLiteral("<none>");
}

} // namespace

// Large objects find properties through an index; lookups must match the plain scan of small
// ones: the first property in creation order wins, case folding included, after removals too.
TEST(Object, ManyPropertiesAreFoundAsInCreationOrder)
{
    swf::Object object;
    for (int i = 0; i < 40; ++i)
        object.setOwn(QStringLiteral("p%1").arg(i), swf::Value(QStringLiteral("v%1").arg(i)), true);
    object.setOwn("P5", swf::Value(QStringLiteral("upper")), true);

    EXPECT_EQ(textOf(object, "P5", true), "upper");
    EXPECT_EQ(textOf(object, "P5", false), "v5");
    object.setOwn("p39", swf::Value(QStringLiteral("changed")), false);
    EXPECT_EQ(textOf(object, "P39", false), "changed");
    EXPECT_EQ(object.propertyCount(), 41u);

    ASSERT_TRUE(object.removeOwn("p5", true));
    EXPECT_EQ(textOf(object, "p5", false), "upper");
    object.removeOwnIf([](const QString& name) { return name.endsWith('0'); });
    EXPECT_EQ(textOf(object, "p30", true), "<none>");
    EXPECT_EQ(textOf(object, "p31", true), "v31");
    object.setOwn("late", swf::Value(QStringLiteral("added")), true);
    EXPECT_EQ(textOf(object, "LATE", false), "added");
}
