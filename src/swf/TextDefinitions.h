#pragma once

#include "Codes.h"
#include "Geometry.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <vector>

namespace swf {

// One run of glyphs of a static text, all in one font, size and colour.
struct TextRun {
    int fontId = 0;
    QColor color = Qt::black;
    double x = 0, y = 0;   // twips, of the first glyph's origin
    double height = 240;   // twips
    struct Glyph {
        int index = 0;
        double advance = 0;   // twips to the next glyph
    };
    std::vector<Glyph> glyphs;
};

// DefineText and DefineText2: glyph runs placed by the text's own matrix.
struct StaticText {
    Rect bounds;   // of the glyphs, before the matrix
    Matrix matrix;
    std::vector<TextRun> runs;

    static StaticText parse(TagCode code, const QByteArray& body);
};

// DefineEditText: a text field's box, font and initial text or bound variable.
struct EditTextDefinition {
    enum class Align { Left, Right, Center, Justify };
    Rect bounds;
    int fontId = 0;
    double height = 240;   // twips
    QColor color = Qt::black;
    Align align = Align::Left;
    double leftMargin = 0, rightMargin = 0, indent = 0, leading = 0;   // twips
    bool wordWrap = false;
    bool multiline = false;
    bool password = false;
    bool border = false;
    bool html = false;
    bool useOutlines = false;
    QString variable;
    QString initialText;

    static EditTextDefinition parse(const QByteArray& body, int version);
};

// CSMTextSettings: how the glyphs of a text or text field are smoothed.
struct TextRendering {
    enum class GridFit { None, Pixel, Subpixel };
    bool advanced = false;   // the advanced anti-aliasing of small text, else the normal one
    GridFit gridFit = GridFit::Pixel;
    double thickness = 0, sharpness = 0;

    // The tag's body without its character id.
    static TextRendering parse(const QByteArray& body);
};

} // namespace swf
