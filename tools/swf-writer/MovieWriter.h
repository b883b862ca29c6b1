#pragma once

#include "Frame.h"
#include "swf/Codes.h"
#include "Timeline.h"

#include <QByteArray>
#include <QColor>
#include <QSize>

namespace swfwriter {

struct Bitmap;
struct EditText;
struct EmbeddedFont;
struct MorphShape;
struct RectangleShape;
struct StaticText;
struct VectorShape;

// Writes a movie: header, dictionary and main timeline. Characters get ids in the order they are
// defined and are written before the first frame, so any frame may place them.
//
//     MovieWriter movie(400, 300, 12);
//     const int box = movie.define(RectangleShape{QRect(0, 0, 40, 40), Qt::red});
//     movie.frame().label("start").place(box, 1).action(Actions().trace("hi"));
//     movie.frame().action(Actions().stop());
//     const QByteArray file = movie.bytes(MovieWriter::Compression::Zlib);
class MovieWriter {
public:
    enum class Compression { None, Zlib };

    // Stage size in pixels, frames a second, file version (text is stored as UTF-8, as from 6 on).
    MovieWriter(int width, int height, double frameRate, int version = 6);

    void setBackground(const QColor& color);
    int define(const RectangleShape& shape);
    int define(const EditText& field);
    int define(const Timeline& sprite);
    int define(const VectorShape& shape);
    int define(const MorphShape& shape);
    // Gives a sprite defined before a nine-slice grid, in pixels of the sprite.
    void setScalingGrid(int sprite, const QRect& grid);
    int define(const Bitmap& bitmap);
    int define(const EmbeddedFont& font);
    int define(const StaticText& text, const EmbeddedFont& font);

    // Adds a frame to the main timeline.
    Frame& frame() { return m_timeline.frame(); }

    // The tag stream after the header, End tag included.
    QByteArray tags() const;
    QByteArray bytes(Compression compression = Compression::None) const;

private:
    int addDefinition(swf::TagCode code, const QByteArray& body);

    QSize m_stage;
    double m_frameRate;
    int m_version;
    QByteArray m_background;
    QByteArray m_definitions;
    int m_nextId = 1;
    Timeline m_timeline;
};

} // namespace swfwriter
