#pragma once

#include "Geometry.h"

#include <QImage>
#include <QTransform>
#include <functional>
#include <memory>

namespace swf {

class CharacterLibrary;
class MovieDefinition;
class SwfPlayer;

// Draws the current frame of a player into an image: the stage scaled to show all of it,
// centred, over the movie's background colour. Keeps the drawable characters of the movie it
// last drew, so a frame costs only the drawing.
class MovieRenderer {
public:
    MovieRenderer();
    ~MovieRenderer();

    // Quality "low" of the Flash Player draws without anti-aliasing.
    void setAntialiased(bool antialiased) { m_antialiased = antialiased; }
    // Hears about characters that cannot be drawn (damaged tags, bitmaps too large).
    void setMessageHandler(std::function<void(const QString&)> handler);

    void render(const SwfPlayer& player, QImage& target);

    static QTransform stageTransform(const Rect& stage, const QSizeF& target);
    // Bytes held by the decoded bitmaps of the current movie.
    qint64 bitmapBytes() const;

private:
    CharacterLibrary& libraryFor(const std::shared_ptr<const MovieDefinition>& movie);

    std::unique_ptr<CharacterLibrary> m_library;
    std::function<void(const QString&)> m_onMessage;
    bool m_antialiased = true;
};

} // namespace swf
