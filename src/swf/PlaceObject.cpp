/*
 * Decodes the body of a PlaceObject, PlaceObject2 or PlaceObject3 tag into one PlaceObject record.
 * The first version holds a character, a depth, a matrix and, if bytes remain, a colour transform
 * without alpha. The later versions open with flag bytes that say which optional fields follow,
 * and the fields must be read in the fixed order below. Clip event handlers come last, read by
 * readClipActions.
 */
#include "PlaceObject.h"

#include "ByteReader.h"
#include "FilterList.h"
#include "ShapeStyles.h"
#include "SwfError.h"
#include "SwfText.h"

namespace swf {

namespace {

std::vector<ClipAction> readClipActions(ByteReader& in, int version)
{
    const bool wide = version >= 6;
    auto flags = [&] { return wide ? in.u32() : static_cast<quint32>(in.u16()); };
    // The first 16 bits are skipped unread.
    in.u16();
    const quint32 allEvents = flags();   // a handler runs only for the events listed here too
    std::vector<ClipAction> actions;
    // Event flags are 32 bits wide from version 6 on and 16 bits before. The loop needs at least
    // one whole flags field to continue.
    const qsizetype flagSize = wide ? 4 : 2;
    while (in.remaining() >= flagSize) {   // a cut end marker still ends the list
        ClipAction action;
        const quint32 events = flags();
        // A zero flags field is the end marker. Fewer than four bytes left for the size also ends
        // the list.
        if (events == 0 || in.remaining() < 4)
            break;
        // A bit set here but missing from the all-events field is dropped, so the handler never
        // runs for that event.
        action.events = events & allEvents;
        qsizetype size = in.u32();
        if (size > in.remaining())
            break;   // a damaged record and what follows it are left out
        // The key code byte is counted in the record size, so it is taken out of the size before
        // the action bytes are read.
        if ((events & EventKeyPress) && size > 0) {   // an empty record has no key code either
            action.keyCode = in.u8();
            --size;
        }
        action.actions = in.bytes(size);
        actions.push_back(std::move(action));
    }
    return actions;
}

PlaceObject parseFirstVersion(ByteReader& in)
{
    PlaceObject place;
    place.characterId = in.u16();
    place.depth = in.u16();
    place.matrix = in.matrix();
    if (!in.atEnd())
        place.colorTransform = in.colorTransform(false);
    return place;
}

} // namespace

PlaceObject PlaceObject::parse(TagCode tagCode, const QByteArray& body, int version)
{
    ByteReader in(body);
    if (tagCode == TagCode::PlaceObject)
        return parseFirstVersion(in);

    const quint8 flags = in.u8();
    const quint8 flags3 = tagCode == TagCode::PlaceObject3 ? in.u8() : 0;
    PlaceObject place;
    place.move = flags & 0x01;
    place.depth = in.u16();
    // The class name is present when its own bit is set, or when bit 0x10 of the third byte comes
    // with the character bit. It is read only to skip it.
    if ((flags3 & 0x08) || ((flags3 & 0x10) && (flags & 0x02)))
        in.cString();   // class name
    if (flags & 0x02)
        place.characterId = in.u16();
    if (flags & 0x04)
        place.matrix = in.matrix();
    if (flags & 0x08)
        place.colorTransform = in.colorTransform(true);
    if (flags & 0x10)
        place.ratio = in.u16();
    if (flags & 0x20)
        place.name = decodeText(in.cString(), version);
    if (flags & 0x40)
        place.clipDepth = in.u16();
    if (flags3 & 0x01)
        place.filters = readFilters(in);
    if (flags3 & 0x02) {
        const int mode = in.u8();
        // Any mode value outside the range from Normal to HardLight falls back to Normal.
        place.blendMode = mode >= int(BlendMode::Normal) && mode <= int(BlendMode::HardLight) ? BlendMode(mode)
                                                                                               : BlendMode::Normal;
    }
    if (flags3 & 0x04)
        in.u8();   // bitmap cache
    if (flags3 & 0x20)
        place.visible = in.u8() != 0;
    if (flags3 & 0x40)
        place.background = readColor(in, true).rgb();
    if (flags & 0x80)
        place.clipActions = readClipActions(in, version);
    return place;
}

} // namespace swf
