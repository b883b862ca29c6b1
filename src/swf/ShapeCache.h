#pragma once

#include "Geometry.h"

#include <QImage>
#include <QPoint>
#include <QTransform>
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>

namespace swf {

// Anti-aliased pictures of shapes and texts as last drawn, by what is drawn, its scale and rotation
// and where it lands within a pixel: one that only moved by whole pixels, or is seen through another
// colour transform, is composited from its picture instead of being filled again. Something is kept from its second drawing on, and the
// pictures used least recently go when the cache passes its size.
class ShapeCache {
public:
    explicit ShapeCache(qint64 maxBytes = 32LL * 1024 * 1024) : m_maxBytes(maxBytes) {}

    // Anything larger than this on screen is always filled.
    static constexpr int kMaxSide = 1024;

    // A picture in device pixels and the colour transform still to be applied to its pixels.
    struct Picture {
        const QImage* image = nullptr;
        QPoint topLeft;
        ColorTransform remaining;
    };
    // Fills a new picture, under the transform and in the colours given.
    using Draw = std::function<void(QImage& picture, const QTransform& toPicture, const ColorTransform& cx)>;

    // The picture of what `identity` names (stable while the movie is loaded) with `bounds` in its
    // own units, placed by `toDevice`; no image when it is not (yet) cached.
    Picture picture(const void* identity, const QRectF& bounds, const QTransform& toDevice, const ColorTransform& cx,
                    const Draw& draw);

    qint64 bytes() const { return m_bytes; }
    void clear();

private:
    struct Entry {
        QImage image;
        QPointF offset;   // of the picture's corner from the origin on screen
    };
    using Key = std::size_t;
    using Entries = std::list<std::pair<Key, Entry>>;

    static Key keyOf(const void* identity, const QTransform& toDevice, const ColorTransform& baked);
    const Entry* find(Key key);
    const Entry* store(Key key, Entry entry);

    qint64 m_maxBytes;
    qint64 m_bytes = 0;
    std::unordered_map<Key, int> m_seen;   // drawings of things not cached yet
    std::unordered_map<Key, Entries::iterator> m_index;
    Entries m_entries;   // least recently used first
};

} // namespace swf
