#include "swf/ByteReader.h"
#include "swf/FilterList.h"
#include "swf/PlaceObject.h"

#include <QtEndian>
#include <cstring>
#include <limits>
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

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray float32(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, 4);
    return le32(bits);
}

// Bevels keep their highlight colour first; gradient glows their colours, then the ratios;
// convolutions their matrix, with numbers that are not numbers read as nothing.
TEST(PlaceObject, FilterRecordsOfEveryKind)
{
    const QByteArray shadowTail = le32(4 << 16) + le32(4 << 16) + le32(0) + le32(4 << 16) + QByteArray("\x00\x01", 2);
    const QByteArray bevel = QByteArray("\x03\xff\xff\xff\xff\x00\x00\x00\xff", 9) + shadowTail + char(0x90 | 1);
    const QByteArray glow = QByteArray("\x04\x02\x00\x00\xff\x00\x00\x00\xff\xff\x00\xff", 12) + shadowTail + char(0x01);
    const QByteArray convolution = QByteArray("\x05\x03\x01", 3) + float32(2) + float32(0) + float32(1)
                                   + float32(std::numeric_limits<float>::quiet_NaN()) + float32(1)
                                   + QByteArray("\x00\x00\x00\x00\x03", 5);
    const QByteArray list = char(3) + bevel + glow + convolution;
    swf::ByteReader in(list);
    const std::vector<swf::Filter> filters = swf::readFilters(in);
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].highlight, QColor(Qt::white));
    EXPECT_EQ(filters[0].color, QColor(Qt::black));
    EXPECT_TRUE(filters[0].inner && filters[0].onTop);
    EXPECT_EQ(filters[0].blurX, 4);
    ASSERT_EQ(filters[1].gradient.stops.size(), 2u);
    EXPECT_EQ(filters[1].gradient.stops[0].color, QColor(0, 0, 255, 0));
    EXPECT_EQ(filters[1].gradient.stops[1].ratio, 1);
    const swf::Convolution& c = filters[2].convolution;
    EXPECT_EQ(c.columns, 3);
    EXPECT_EQ(c.divisor, 2);
    EXPECT_EQ(c.weights, (std::vector<float>{1, 0, 1}));
    EXPECT_TRUE(c.clamp && c.preserveAlpha);
}

// PlaceObject2 of character 5 at depth 1 with clip actions: the events all handlers listen
// to, then records of events, size and code.
QByteArray placeWithClipActions(quint32 allEvents, const QByteArray& records)
{
    return QByteArray("\x82\x01\x00\x05\x00\x00\x00", 7) + le32(allEvents) + records;
}

QByteArray clipActionRecord(quint32 events, const QByteArray& code)
{
    return le32(events) + le32(quint32(code.size())) + code;
}

// A handler runs only for events the placement lists for all handlers; a damaged list keeps
// the records before the damage, whether the end marker is cut short or a size runs past the tag.
TEST(PlaceObject, ClipActionsKeepTheirEventsAndSurviveDamage)
{
    using swf::EventEnterFrame;
    using swf::EventLoad;
    const QByteArray load = clipActionRecord(EventLoad | EventEnterFrame, QByteArray("\x07\x00", 2));
    const QByteArray frame = clipActionRecord(EventEnterFrame, QByteArray("\x06\x00", 2));
    struct Case {
        const char* what;
        QByteArray body;
        std::vector<quint32> events;
    };
    const std::vector<Case> cases = {
        {"complete", placeWithClipActions(EventLoad | EventEnterFrame, load + frame + le32(0)), {EventLoad | EventEnterFrame, EventEnterFrame}},
        {"masked", placeWithClipActions(EventLoad, load + frame + le32(0)), {EventLoad, 0}},
        {"cut end marker", placeWithClipActions(EventLoad | EventEnterFrame, load + frame + QByteArray(3, '\0')), {EventLoad | EventEnterFrame, EventEnterFrame}},
        {"size past the end", placeWithClipActions(EventLoad, load + le32(EventLoad) + le32(1000) + QByteArray(2, '\0')), {EventLoad}},
    };
    for (const Case& c : cases) {
        const PlaceObject place = PlaceObject::parse(swf::TagCode::PlaceObject2, c.body, 8);
        std::vector<quint32> events;
        for (const swf::ClipAction& action : place.clipActions)
            events.push_back(action.events);
        EXPECT_EQ(events, c.events) << c.what;
    }
}

} // namespace
