#pragma once

#include <QPointF>

namespace swf {

class CharacterLibrary;
class ClipBounds;
class MovieClip;
struct DrawableShape;

// hitTest with the shape flag: whether a point of the stage lies on what a clip shows, its
// filled areas by the fill rule of their shape and its strokes by their width, seen through the
// masks of the timeline and of scripts. Hidden clips and masks themselves are never hit.
class ClipHitTest {
public:
    explicit ClipHitTest(ClipBounds& bounds) : m_bounds(bounds) {}

    // The point in the stage's twips.
    bool hits(const MovieClip& clip, QPointF stageTwips);

private:
    bool hitsInParent(const MovieClip& clip, QPointF parentTwips, int nesting);
    bool hitsContent(const MovieClip& clip, QPointF local, int nesting);
    bool hitsChildren(const MovieClip& clip, QPointF local, int nesting);
    bool hitsCharacter(CharacterLibrary& library, int id, int ratio, QPointF local, int nesting);
    bool hitsMask(const MovieClip& mask, QPointF stageTwips);

    ClipBounds& m_bounds;
};

// Whether the point lies on one of the shape's filled areas or strokes.
bool shapeHits(const DrawableShape& shape, QPointF local);

} // namespace swf
