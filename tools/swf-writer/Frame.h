#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QTransform>

namespace swfwriter {

class Actions;

// A PlaceObject2 with every field it may carry: a new character or a change of what stands at
// the depth (move), a transform in pixels, an alpha, a morph ratio and a mask's clip depth.
struct Placement {
    int depth = 1;
    int character = 0;   // 0: moves what stands at the depth
    QTransform transform{};
    double alpha = 1;
    int ratio = -1;       // 0..65535, -1 for none
    int clipDepth = 0;    // masks the depths up to this one
};

// One frame of a timeline: its tags in the order the calls are made. Positions are in pixels.
class Frame {
public:
    Frame& label(const QString& name);
    Frame& action(const Actions& script);
    // Places a character of the movie's dictionary at a free depth, optionally named.
    Frame& place(int character, int depth, const QString& name = {}, QPoint at = {});
    // Moves what stands at the depth.
    Frame& move(int depth, QPoint to);
    Frame& remove(int depth);
    Frame& place(const Placement& placement);

    const QByteArray& tags() const { return m_tags; }

private:
    QByteArray m_tags;
};

} // namespace swfwriter
