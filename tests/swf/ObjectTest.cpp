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

// ASSetPropFlags bits: DontDelete refuses removal, ReadOnly keeps the value, DontEnum leaves
// for..in, and the version bits hide a property from movies of the versions they name.
TEST(Object, AttributeBitsGuardAndHideProperties)
{
    struct Case {
        quint16 flags;
        int version;
        bool visible;
    };
    const Case cases[] = {{0x80, 5, false},   {0x80, 6, true},    {0x100, 6, false}, {0x100, 7, true},
                          {0x400, 6, false},  {0x1000, 7, false}, {0x1000, 8, true}, {0x2000, 8, false},
                          {0x4000, 9, false}, {0x4000, 10, true}};
    for (const Case& c : cases) {
        swf::Object object;
        object.setOwn("p", swf::Value(1), true);
        object.changeFlags([](const QString&) { return true; }, c.flags, 0, c.version);
        EXPECT_EQ(object.getOwn("p", true).has_value(), c.visible) << c.flags << " in version " << c.version;
    }

    swf::Object object;
    object.setOwn("kept", swf::Value(1), true);
    object.setOwn("fixed", swf::Value(2), true);
    object.changeFlags([](const QString& name) { return name == "kept"; }, swf::Object::DontDelete | swf::Object::DontEnum, 0, 8);
    object.changeFlags([](const QString& name) { return name == "fixed"; }, swf::Object::ReadOnly, 0, 8);
    EXPECT_FALSE(object.removeOwn("kept", true));
    object.setOwn("fixed", swf::Value(3), true);
    EXPECT_EQ(object.getOwn("fixed", true)->number(), 2);
    EXPECT_EQ(object.enumerableNames(), std::vector<QString>{"fixed"});
    object.changeFlags([](const QString&) { return true; }, 0, swf::Object::DontDelete | swf::Object::ReadOnly, 8);
    EXPECT_TRUE(object.removeOwn("kept", true));
}
