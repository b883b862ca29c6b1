#pragma once

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QString>

namespace swfwriter {

// A read-only text field (DefineEditText) that shows the value of a variable of the clip it is
// placed in; `text` stands there until the variable is set. Bounds in pixels of its own space.
struct EditText {
    QRect bounds;
    QString variable;
    QString text;
    QColor color = Qt::black;
    bool border = false;

    QByteArray body(int id) const;
};

} // namespace swfwriter
