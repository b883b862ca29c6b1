#pragma once

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QString>

namespace swfwriter {

struct EmbeddedFont;

// One line of static text (DefineText2) in an embedded font; characters missing from the font
// are left out. The baseline starts at `at`, in pixels.
struct StaticText {
    int font = 0;   // character id of the font
    QString text;
    QPoint at;
    int height = 16;   // pixels
    QColor color = Qt::black;

    QByteArray body(int id, const EmbeddedFont& glyphs) const;
};

} // namespace swfwriter
