#pragma once

#include "swf/Codes.h"

#include <QByteArray>
#include <QString>

namespace swfwriter {

// A script of action records, written in the order the calls are made. Frame numbers count
// from 1, as labels and the player do.
class Actions {
public:
    Actions& play();
    Actions& stop();
    Actions& gotoFrame(int frame);
    Actions& gotoLabel(const QString& label);
    Actions& trace(const QString& text);   // pushes the text and traces it
    Actions& trace();                      // traces the value on top of the stack
    Actions& getUrl(const QString& url, const QString& target);
    // The host hears the command and its argument.
    Actions& fsCommand(const QString& command, const QString& argument = {});
    Actions& pushString(const QString& text);
    Actions& pushNumber(double value);
    Actions& getVariable(const QString& name);   // pushes the variable's value
    Actions& setVariable(const QString& name, const QString& value);
    Actions& jump(int offset);

    // Any other action: the code, and for codes from 0x80 on, the payload with its length.
    Actions& record(swf::ActionCode code, const QByteArray& payload = {});
    // Bytes as they are, for scripts that must be damaged.
    Actions& raw(const QByteArray& bytes);

    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace swfwriter
