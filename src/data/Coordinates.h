#pragma once

#include <QRect>
#include <QtGlobal>
#include <algorithm>

namespace player {

// Positions and sizes of controls, as scene keys and anchors compute them. A course may write any
// 32-bit number; every coordinate is kept within ±kMaxCoordinate (Qt's largest widget size), so
// that an edge plus a length, or one edge minus another, never leaves the range of int: the
// arithmetic saturates at these bounds instead of wrapping.
constexpr int kMaxCoordinate = 16777215;

// `value` brought into [-kMaxCoordinate, kMaxCoordinate]; compute in qint64 and clamp once.
constexpr int ClampCoordinate(qint64 value)
{
    return int(std::clamp<qint64>(value, -kMaxCoordinate, kMaxCoordinate));
}

// The rectangle at (left, top) of width × height, each clamped like a coordinate; a negative
// length becomes 0.
constexpr QRect ClampedRect(qint64 left, qint64 top, qint64 width, qint64 height)
{
    return QRect(ClampCoordinate(left), ClampCoordinate(top), ClampCoordinate(std::max<qint64>(width, 0)),
                 ClampCoordinate(std::max<qint64>(height, 0)));
}

}  // namespace player
