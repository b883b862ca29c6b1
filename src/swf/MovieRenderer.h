#pragma once

#include "Geometry.h"

#include <QImage>
#include <QRegion>
#include <QTransform>
#include <functional>
#include <memory>
#include <vector>

namespace swf {

class CharacterLibrary;
class ShapeCache;
struct DrawItem;
class MovieClip;
class MovieDefinition;
class SwfPlayer;

// Draws the current frame of a player into an image: the stage scaled to show all of it,
// centred, over the movie's background colour. Keeps the drawable characters of the movie it
// last drew and pictures of its shapes. Drawing into the same image as the last frame repaints
// only where the frames differ, and nothing when they do not.
class MovieRenderer {
public:
    MovieRenderer();
    ~MovieRenderer();

    // Quality "low" of the Flash Player draws without anti-aliasing.
    void setAntialiased(bool antialiased) { m_antialiased = antialiased; }
    // Hears about what cannot be drawn: damaged tags, bitmaps too large, clips nested too deep
    // (once a movie).
    void setMessageHandler(std::function<void(const QString&)> handler);

    // Returns the area repainted, in the image's pixels.
    QRegion render(const SwfPlayer& player, QImage& target);

    static QTransform stageTransform(const Rect& stage, const QSizeF& target);
    // Bytes held by the decoded bitmaps of the current movie and by the pictures of shapes.
    qint64 bitmapBytes() const;
    qint64 shapeCacheBytes() const;

private:
    CharacterLibrary& libraryFor(const std::shared_ptr<const MovieDefinition>& movie);

    void repaint(const MovieClip& root, CharacterLibrary& library, QImage& target, const QTransform& toDevice,
                 const QRegion& area, const QColor& background);
    QRegion changedArea(std::vector<DrawItem>& items, const QImage& target, quint32 background);

    std::unique_ptr<CharacterLibrary> m_library;
    std::unique_ptr<ShapeCache> m_shapeCache;
    std::vector<DrawItem> m_lastItems;   // sorted by look
    qint64 m_lastImage = 0;   // cache key of the image last drawn into
    quint32 m_lastBackground = 0;
    std::function<void(const QString&)> m_onMessage;
    bool m_antialiased = true;
    bool m_reportedNesting = false;
};

} // namespace swf
