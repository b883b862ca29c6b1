#pragma once

#include <QImage>
#include <QPoint>
#include <QTransform>
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>

namespace swf {

struct ColorTransform;
struct DrawableShape;

// Anti-aliased pictures of shapes as last drawn, by shape, scale and rotation and colour
// transform: a shape that only moved is copied instead of filled again. A shape is kept from its
// second drawing on, and the oldest pictures go when the cache passes its size.
class ShapeCache {
public:
    explicit ShapeCache(qint64 maxBytes = 32LL * 1024 * 1024) : m_maxBytes(maxBytes) {}

    // Shapes larger than this on screen are always filled.
    static constexpr int kMaxSide = 1024;

    // The picture of the shape under the transform, its top left corner in device pixels, or
    // null when it is not (yet) cached; `draw` fills a picture when one is to be made.
    using Draw = std::function<void(QImage& picture, const QTransform& toPicture)>;
    const QImage* picture(const DrawableShape& shape, const QTransform& toDevice, const ColorTransform& cx,
                          QPoint& topLeft, const Draw& draw);

    qint64 bytes() const { return m_bytes; }
    void clear();

private:
    struct Entry {
        QImage image;
        QPointF offset;   // of the picture's corner from the shape's origin on screen
    };
    using Key = std::size_t;

    static Key keyOf(const DrawableShape& shape, const QTransform& toDevice, const ColorTransform& cx);
    const Entry* store(Key key, Entry entry);

    qint64 m_maxBytes;
    qint64 m_bytes = 0;
    std::unordered_map<Key, int> m_seen;   // drawings of shapes not cached yet
    std::unordered_map<Key, std::list<std::pair<Key, Entry>>::iterator> m_index;
    std::list<std::pair<Key, Entry>> m_entries;   // oldest first
};

} // namespace swf
