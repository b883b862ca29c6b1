#include "TagEncoding.h"

#include <QtEndian>

namespace swfwriter {

namespace {

constexpr int kLongLength = 0x3f;

} // namespace

QByteArray u16(int value)
{
    QByteArray out(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(value), out.data());
    return out;
}

QByteArray u32(quint32 value)
{
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(value, out.data());
    return out;
}

QByteArray cString(const QString& text)
{
    return text.toUtf8() + '\0';
}

QByteArray rgb(const QColor& color)
{
    const char bytes[] = {char(color.red()), char(color.green()), char(color.blue())};
    return QByteArray(bytes, sizeof bytes);
}

QByteArray rgba(const QColor& color)
{
    return rgb(color) + char(color.alpha());
}

QByteArray tag(swf::TagCode code, const QByteArray& body)
{
    const int shifted = int(code) << 6;
    if (body.size() < kLongLength)
        return u16(shifted | static_cast<int>(body.size())) + body;
    return u16(shifted | kLongLength) + u32(static_cast<quint32>(body.size())) + body;
}

} // namespace swfwriter
