#include "ShapeCache.h"

#include "DrawableShape.h"

#include <QHashFunctions>
#include <cmath>

namespace swf {

namespace {

void mix(std::size_t& seed, double value)
{
    seed = qHashMulti(seed, qint64(std::llround(value * 4096)));
}

} // namespace

ShapeCache::Key ShapeCache::keyOf(const DrawableShape& shape, const QTransform& toDevice, const ColorTransform& cx)
{
    std::size_t seed = qHash(quintptr(&shape));
    for (double v : {toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), cx.rMul, cx.gMul, cx.bMul, cx.aMul,
                     double(cx.rAdd), double(cx.gAdd), double(cx.bAdd), double(cx.aAdd)})
        mix(seed, v);
    return seed;
}

const QImage* ShapeCache::picture(const DrawableShape& shape, const QTransform& toDevice, const ColorTransform& cx,
                                  QPoint& topLeft, const Draw& draw)
{
    const QRectF bounds = toDevice.mapRect(shape.bounds);
    if (bounds.width() > kMaxSide || bounds.height() > kMaxSide || bounds.isEmpty())
        return nullptr;
    const Key key = keyOf(shape, toDevice, cx);
    const QPointF origin(toDevice.dx(), toDevice.dy());
    const Entry* entry = nullptr;
    if (auto it = m_index.find(key); it != m_index.end()) {
        entry = &it->second->second;
    } else {
        if (++m_seen[key] < 2)
            return nullptr;
        m_seen.erase(key);
        const QRect area = bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
        Entry made{QImage(area.size(), QImage::Format_ARGB32_Premultiplied), QPointF(area.topLeft()) - origin};
        made.image.fill(Qt::transparent);
        draw(made.image, toDevice * QTransform::fromTranslate(-area.left(), -area.top()));
        entry = store(key, std::move(made));
    }
    const QPointF corner = origin + entry->offset;
    topLeft = QPoint(int(std::lround(corner.x())), int(std::lround(corner.y())));
    return &entry->image;
}

const ShapeCache::Entry* ShapeCache::store(Key key, Entry entry)
{
    m_bytes += entry.image.sizeInBytes();
    m_entries.emplace_back(key, std::move(entry));
    m_index[key] = std::prev(m_entries.end());
    while (m_bytes > m_maxBytes && m_entries.size() > 1) {
        m_bytes -= m_entries.front().second.image.sizeInBytes();
        m_index.erase(m_entries.front().first);
        m_entries.pop_front();
    }
    if (m_seen.size() > 65536)
        m_seen.clear();
    return &m_entries.back().second;
}

void ShapeCache::clear()
{
    m_seen.clear();
    m_index.clear();
    m_entries.clear();
    m_bytes = 0;
}

} // namespace swf
