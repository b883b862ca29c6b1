#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

namespace swfwriter {

class Actions;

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

    const QByteArray& tags() const { return m_tags; }

private:
    QByteArray m_tags;
};

} // namespace swfwriter
