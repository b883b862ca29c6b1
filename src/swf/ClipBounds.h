#pragma once

#include <QRectF>
#include <QTransform>
#include <map>
#include <memory>
#include <optional>

namespace swf {

class CharacterLibrary;
class MovieClip;
class MovieDefinition;
struct Rect;

// The bounds scripts see (getBounds, getRect, _width, _height, hitTest), in a clip's own twips:
// shapes and morph shapes as their tags declare them, text fields by their box, static text by
// its glyph box, drawings and nested clips by what they hold. A clip with nothing in it has no
// bounds. Keeps the drawable characters of each movie it meets.
class ClipBounds {
public:
    enum class Edges { WithStrokes, WithoutStrokes };

    ClipBounds();
    ~ClipBounds();

    std::optional<QRectF> local(const MovieClip& clip, Edges edges);
    // The same mapped into other twips.
    std::optional<QRectF> in(const MovieClip& clip, Edges edges, const QTransform& toSpace);
    // From the clip's twips to the stage's, through its level's matrix too.
    static QTransform toStage(const MovieClip& clip);
    static QTransform fromStage(const MovieClip& clip, bool* invertible);
    // The player keeps translations in whole twips, also of the matrices it combines and inverts.
    static QTransform inWholeTwips(const QTransform& transform);
    // The characters of the movie the clip shows.
    CharacterLibrary& library(const MovieClip& clip);
    // From version 8 the player keeps bounds it maps from one clip into another in single
    // precision, which shows far outside the stage (the empty rectangle's corner moves by a
    // twip). The main movie of version 8 starts so, an older one once a movie of version 8
    // measures a clip.
    void noteMeasuringVersion(int version) { m_singlePrecision = m_singlePrecision || version >= 8; }
    bool mapsInSinglePrecision() const { return m_singlePrecision; }

    // Nesting deeper than this is left out (scripts can nest clips without end).
    static constexpr int kMaxNesting = 64;
    // Movies whose characters are kept at once; meeting one more starts afresh.
    static constexpr std::size_t kMaxLibraries = 16;

private:
    std::optional<QRectF> in(const MovieClip& clip, Edges edges, const QTransform& toSpace, int nesting);
    std::optional<QRectF> characterBounds(const MovieClip& clip, Edges edges);
    std::optional<QRectF> characterBounds(CharacterLibrary& library, int id, int ratio, Edges edges, int nesting);
    std::optional<QRectF> buttonBounds(CharacterLibrary& library, int id, Edges edges, int nesting);
    std::optional<QRectF> fieldBounds(const MovieClip& clip);

    std::map<const MovieDefinition*, std::unique_ptr<CharacterLibrary>> m_libraries;
    bool m_singlePrecision = false;
};

QRectF toRectF(const Rect& twips);
// The smallest rectangle holding both; either may be missing.
std::optional<QRectF> unite(const std::optional<QRectF>& a, const std::optional<QRectF>& b);

} // namespace swf
