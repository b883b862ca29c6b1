#include "swf/PlaceObject.h"

#include <gtest/gtest.h>

namespace {

using swf::BlendMode;
using swf::PlaceObject;

// PlaceObject3 with a character at depth 1 and the fields its second flags byte announces.
QByteArray placeObject3(quint8 flags3, const QByteArray& fields)
{
    return QByteArray("\x02", 1) + char(flags3) + QByteArray("\x01\x00\x05\x00", 4) + fields;
}

// The fields after the clip depth come in their order, each only when its flag is set.
TEST(PlaceObject, ThirdVersionReadsFiltersBlendVisibilityAndBackground)
{
    const QByteArray blur = QByteArray("\x01\x01", 2) + QByteArray(8, '\0') + char(1 << 3);   // one blur, one pass
    const PlaceObject filtered = PlaceObject::parse(swf::TagCode::PlaceObject3, placeObject3(0x03, blur + char(3)), 8);
    ASSERT_TRUE(filtered.filters && filtered.blendMode);
    EXPECT_EQ(filtered.filters->size(), 1u);
    EXPECT_EQ(*filtered.blendMode, BlendMode::Multiply);

    const PlaceObject hidden = PlaceObject::parse(swf::TagCode::PlaceObject3, placeObject3(0x20, QByteArray(1, '\0')), 8);
    EXPECT_EQ(hidden.visible, false);
    EXPECT_FALSE(hidden.background);   // no colour follows a visibility alone

    const QByteArray green("\x00\xff\x00\xff", 4);
    const PlaceObject opaque = PlaceObject::parse(swf::TagCode::PlaceObject3, placeObject3(0x60, QByteArray(1, '\1') + green), 8);
    EXPECT_EQ(opaque.visible, true);
    EXPECT_EQ(opaque.background, qRgb(0, 255, 0));
}

} // namespace
