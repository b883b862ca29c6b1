/*
 * Parses a DefineButton or DefineButton2 body into the parts the button draws in its up state. It
 * steps over the header, reads character records until a zero flags byte, keeps the records
 * flagged for the up state, and sorts them by depth.
 */
#include "ButtonDefinition.h"

#include "ByteReader.h"
#include "FilterList.h"

#include <algorithm>

namespace swf {

namespace {

enum RecordFlags : quint8 {
    StateUp = 0x01,
    HasFilters = 0x10,
    HasBlendMode = 0x20,
};

} // namespace

ButtonDefinition ButtonDefinition::parse(TagCode code, const QByteArray& body)
{
    const bool second = code == TagCode::DefineButton2;
    ButtonDefinition button;
    ByteReader in(body);
    in.u16();
    if (second)
        in.skip(3);   // menu flag and offset of the actions
    while (true) {
        const quint8 flags = in.u8();
        if (flags == 0)
            break;
        Part part;
        part.characterId = in.u16();
        part.depth = in.u16();
        part.matrix = in.matrix();
        if (second)
            part.colorTransform = in.colorTransform(true);
        // The filters and the blend mode byte are still read, so the reader stays lined up with
        // the next record.
        if (second && (flags & HasFilters))
            readFilters(in);   // buttons draw without their filters
        if (second && (flags & HasBlendMode))
            in.u8();
        if (flags & StateUp)
            button.upState.push_back(part);
    }
    // A stable sort keeps parts at equal depth in file order.
    std::stable_sort(button.upState.begin(), button.upState.end(),
                     [](const Part& a, const Part& b) { return a.depth < b.depth; });
    return button;
}

} // namespace swf
