#include "ShapeCache.h"

#include <QHashFunctions>
#include <cmath>

namespace swf {

namespace {

constexpr qint64 kPhases = 64;   // positions told apart within a pixel, each way

void mix(std::size_t& seed, double value)
{
    seed = qHashMulti(seed, qint64(std::llround(value * 4096)));
}

// Colour transforms that add alpha make covered and uncovered pixels alike visible: those are
// drawn into the picture. All others are applied to the picture's pixels when it is composited.
bool isBakedIn(const ColorTransform& cx)
{
    return cx.aAdd != 0;
}

} // namespace

ShapeCache::Key ShapeCache::keyOf(const void* identity, const QTransform& toDevice, const ColorTransform& baked)
{
    std::size_t seed = qHash(quintptr(identity));
    // Where within a pixel it lands: a picture moved by whole pixels shows the same pixels.
    const auto phase = [](double offset) { return (std::llround(offset * kPhases) % kPhases + kPhases) % kPhases; };
    seed = qHashMulti(seed, phase(toDevice.dx()), phase(toDevice.dy()));
    for (double v : {toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), baked.rMul, baked.gMul, baked.bMul,
                     baked.aMul, double(baked.rAdd), double(baked.gAdd), double(baked.bAdd), double(baked.aAdd)})
        mix(seed, v);
    return seed;
}

ShapeCache::Picture ShapeCache::picture(const void* identity, const QRectF& bounds, const QTransform& toDevice,
                                        const ColorTransform& cx, const Draw& draw)
{
    const QRectF onScreen = toDevice.mapRect(bounds);
    if (onScreen.width() > kMaxSide || onScreen.height() > kMaxSide || onScreen.isEmpty())
        return {};
    const ColorTransform baked = isBakedIn(cx) ? cx : ColorTransform{};
    const Key key = keyOf(identity, toDevice, baked);
    const QPointF origin(toDevice.dx(), toDevice.dy());
    const Entry* entry = find(key);
    if (!entry) {
        if (++m_seen[key] < 2)
            return {};
        m_seen.erase(key);
        const QRect area = onScreen.toAlignedRect().adjusted(-2, -2, 2, 2);
        Entry made{QImage(area.size(), QImage::Format_ARGB32_Premultiplied), QPointF(area.topLeft()) - origin};
        made.image.fill(Qt::transparent);
        draw(made.image, toDevice * QTransform::fromTranslate(-area.left(), -area.top()), baked);
        entry = store(key, std::move(made));
    }
    const QPointF corner = origin + entry->offset;
    return {&entry->image, QPoint(int(std::lround(corner.x())), int(std::lround(corner.y()))),
            isBakedIn(cx) ? ColorTransform{} : cx};
}

const ShapeCache::Entry* ShapeCache::find(Key key)
{
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return nullptr;
    m_entries.splice(m_entries.end(), m_entries, it->second);   // now the most recently used
    return &it->second->second;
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
