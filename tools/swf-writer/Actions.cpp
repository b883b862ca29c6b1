#include "Actions.h"

#include "TagEncoding.h"

#include <cstring>

namespace swfwriter {

namespace {

using swf::ActionCode;

constexpr char kPushString = 0;
constexpr char kPushDouble = 6;

} // namespace

Actions& Actions::play() { return record(ActionCode::Play); }
Actions& Actions::stop() { return record(ActionCode::Stop); }
Actions& Actions::gotoFrame(int frame) { return record(ActionCode::GotoFrame, u16(frame - 1)); }
Actions& Actions::gotoLabel(const QString& label) { return record(ActionCode::GotoLabel, cString(label)); }
Actions& Actions::trace(const QString& text) { return pushString(text).trace(); }
Actions& Actions::trace() { return record(ActionCode::Trace); }
Actions& Actions::jump(int offset) { return record(ActionCode::Jump, u16(offset & 0xffff)); }

Actions& Actions::getUrl(const QString& url, const QString& target)
{
    return record(ActionCode::GetUrl, cString(url) + cString(target));
}

Actions& Actions::fsCommand(const QString& command, const QString& argument)
{
    return getUrl(QStringLiteral("FSCommand:") + command, argument);
}

Actions& Actions::pushString(const QString& text)
{
    return record(ActionCode::Push, kPushString + cString(text));
}

// The bytecode's double: the high half first, each half little-endian.
Actions& Actions::pushNumber(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return record(ActionCode::Push, kPushDouble + u32(quint32(bits >> 32)) + u32(quint32(bits)));
}

Actions& Actions::getVariable(const QString& name)
{
    return pushString(name).record(ActionCode::GetVariable);
}

Actions& Actions::setVariable(const QString& name, const QString& value)
{
    return pushString(name).pushString(value).record(ActionCode::SetVariable);
}

Actions& Actions::record(ActionCode code, const QByteArray& payload)
{
    m_bytes += char(code);
    if (swf::hasPayload(code))
        m_bytes += u16(static_cast<int>(payload.size())) + payload;
    return *this;
}

Actions& Actions::raw(const QByteArray& bytes)
{
    m_bytes += bytes;
    return *this;
}

} // namespace swfwriter
