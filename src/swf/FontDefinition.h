#pragma once

#include "Codes.h"

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QPainterPath>
#include <QString>
#include <vector>

namespace swf {

// A font of the movie (DefineFont, DefineFont2, DefineFont3): glyph outlines in its em square,
// character codes and layout. A font without glyphs names a device font.
struct FontDefinition {
    QString name;
    bool bold = false;
    bool italic = false;
    double emSize = 1024;   // glyph units a font height spans (20 times finer in DefineFont3)
    std::vector<QPainterPath> glyphs;
    std::vector<double> advances;   // glyph units; empty without layout
    double ascent = 0, descent = 0, leading = 0;   // glyph units
    QHash<char16_t, int> glyphOfCode;

    static FontDefinition parse(TagCode code, const QByteArray& body, int version);
    bool hasGlyphs() const { return !glyphs.empty(); }
};

} // namespace swf
