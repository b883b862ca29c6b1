#include "FilterList.h"

#include "ByteReader.h"
#include "SwfError.h"

namespace swf {

void skipFilters(ByteReader& in)
{
    const int count = in.u8();
    for (int i = 0; i < count; ++i) {
        const int type = in.u8();
        switch (type) {
        case 0: in.skip(23); break;                  // drop shadow
        case 1: in.skip(9); break;                   // blur
        case 2: in.skip(15); break;                  // glow
        case 3: in.skip(27); break;                  // bevel
        case 4:                                      // gradient glow
        case 7: in.skip(in.u8() * 5 + 19); break;    // gradient bevel
        case 5: {                                    // convolution
            const int cols = in.u8();
            const int rows = in.u8();
            in.skip(8 + 4 * cols * rows + 5);
            break;
        }
        case 6: in.skip(80); break;                  // colour matrix
        default:
            throw SwfError(QStringLiteral("Damaged SWF data: unknown filter type %1").arg(type));
        }
    }
}

} // namespace swf
