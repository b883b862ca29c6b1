#include "Actions.h"

#include "TagEncoding.h"

#include <cstring>

namespace swfwriter {

namespace {

enum ActionCode {
    kPlay = 0x06,
    kStop = 0x07,
    kGetVariable = 0x1c,
    kSetVariable = 0x1d,
    kTrace = 0x26,
    kGotoFrame = 0x81,
    kGetUrl = 0x83,
    kGotoLabel = 0x8c,
    kPush = 0x96,
    kJump = 0x99,
};

constexpr int kFirstCodeWithPayload = 0x80;
constexpr char kPushString = 0;
constexpr char kPushDouble = 6;

} // namespace

Actions& Actions::play() { return record(kPlay); }
Actions& Actions::stop() { return record(kStop); }
Actions& Actions::gotoFrame(int frame) { return record(kGotoFrame, u16(frame - 1)); }
Actions& Actions::gotoLabel(const QString& label) { return record(kGotoLabel, cString(label)); }
Actions& Actions::trace(const QString& text) { return pushString(text).trace(); }
Actions& Actions::trace() { return record(kTrace); }
Actions& Actions::jump(int offset) { return record(kJump, u16(offset & 0xffff)); }

Actions& Actions::getUrl(const QString& url, const QString& target)
{
    return record(kGetUrl, cString(url) + cString(target));
}

Actions& Actions::fsCommand(const QString& command, const QString& argument)
{
    return getUrl(QStringLiteral("FSCommand:") + command, argument);
}

Actions& Actions::pushString(const QString& text)
{
    return record(kPush, kPushString + cString(text));
}

// The bytecode's double: the high half first, each half little-endian.
Actions& Actions::pushNumber(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return record(kPush, kPushDouble + u32(quint32(bits >> 32)) + u32(quint32(bits)));
}

Actions& Actions::getVariable(const QString& name)
{
    return pushString(name).record(kGetVariable);
}

Actions& Actions::setVariable(const QString& name, const QString& value)
{
    return pushString(name).pushString(value).record(kSetVariable);
}

Actions& Actions::record(int code, const QByteArray& payload)
{
    m_bytes += char(code);
    if (code >= kFirstCodeWithPayload)
        m_bytes += u16(static_cast<int>(payload.size())) + payload;
    return *this;
}

Actions& Actions::raw(const QByteArray& bytes)
{
    m_bytes += bytes;
    return *this;
}

} // namespace swfwriter
