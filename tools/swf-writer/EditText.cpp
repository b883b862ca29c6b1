#include "EditText.h"

#include "BitWriter.h"
#include "TagEncoding.h"

namespace swfwriter {

namespace {

enum FirstFlags : quint8 {
    kHasText = 0x80,
    kWordWrap = 0x40,
    kMultiline = 0x20,
    kReadOnly = 0x08,
    kHasTextColor = 0x04,
};

enum SecondFlags : quint8 {
    kNoSelect = 0x10,
    kBorder = 0x08,
};

} // namespace

QByteArray EditText::body(int id) const
{
    BitWriter fieldBounds;
    fieldBounds.rect(bounds);
    const quint8 first = (text.isEmpty() ? 0 : kHasText) | kWordWrap | kMultiline | kReadOnly | kHasTextColor;
    const quint8 second = kNoSelect | (border ? kBorder : 0);
    QByteArray out = u16(id) + fieldBounds.bytes() + char(first) + char(second) + rgba(color) + cString(variable);
    if (!text.isEmpty())
        out += cString(text);
    return out;
}

} // namespace swfwriter
