#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>

namespace swfwriter {

// A font with the outlines of the given characters (DefineFont3, with layout), taken from a
// system font; static texts and text fields of the movie can draw with it.
struct EmbeddedFont {
    QString family = QStringLiteral("DejaVu Sans");
    QString characters;

    QByteArray body(int id) const;
    // The glyph number of a character within this font, -1 when it is not embedded.
    int glyphOf(QChar c) const { return int(characters.indexOf(c)); }
    // Advance of a character in twips at a font height in pixels.
    double advance(QChar c, int height) const;

    static constexpr int kEmSize = 1024 * 20;   // glyph units of the em square

private:
    QRawFont rawFont() const;
};

} // namespace swfwriter
