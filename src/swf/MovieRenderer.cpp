/*
 * Draws a player's current frame into an image and returns the pixels it touched. render first
 * lists the frame's draw items without painting, then changedArea compares them with the items of
 * the previous call to find what changed, and repaint clears and redraws only that region. The
 * character library and the shape cache belong to one movie and are rebuilt when the player shows
 * another. The image's cache key and the background colour are remembered between calls, so a new
 * image or colour forces a full repaint.
 */
#include "MovieRenderer.h"

#include "CharacterLibrary.h"
#include "DisplayListPainter.h"
#include "MovieClip.h"
#include "MovieDefinition.h"
#include "PainterCanvas.h"
#include "ShapeCache.h"
#include "SwfPlayer.h"

#include <algorithm>
#include <iterator>

namespace swf {

MovieRenderer::MovieRenderer() = default;
MovieRenderer::~MovieRenderer() = default;

void MovieRenderer::setMessageHandler(std::function<void(const QString&)> handler)
{
    // Kept as well as passed on, so a library built later for another movie gets the same handler.
    m_onMessage = std::move(handler);
    if (m_library)
        m_library->setMessageHandler(m_onMessage);
}

CharacterLibrary& MovieRenderer::libraryFor(const std::shared_ptr<const MovieDefinition>& movie)
{
    // Compared by address, so a new definition of the same file still counts as another movie.
    if (!m_library || &m_library->movie() != movie.get()) {
        m_library = std::make_unique<CharacterLibrary>(movie);
        m_library->setMessageHandler(m_onMessage);
        m_shapeCache = std::make_unique<ShapeCache>();
        // Forgetting the last image forces a full repaint with the new library, and the nesting
        // message may be sent again for this movie.
        m_lastImage = 0;
        m_reportedNesting = false;
    }
    return *m_library;
}

QTransform MovieRenderer::stageTransform(const Rect& stage, const QSizeF& target)
{
    // Clamped to 1 so an empty stage does not divide by zero.
    const double width = std::max(1, stage.xMax - stage.xMin);
    const double height = std::max(1, stage.yMax - stage.yMin);
    const double scale = std::min(target.width() / width, target.height() / height);
    const double left = (target.width() - width * scale) / 2;
    const double top = (target.height() - height * scale) / 2;
    // E.g. a stage of 11000 by 8000 twips into 800 by 400 pixels: scale is min(0.0727, 0.05) =
    // 0.05, the stage becomes 550 by 400, and left is (800 - 550) / 2 = 125.
    return QTransform::fromTranslate(-stage.xMin, -stage.yMin) * QTransform::fromScale(scale, scale)
           * QTransform::fromTranslate(left, top);
}

// Where the items of this frame differ from those of the last one drawn into the same image; the
// whole image when it is another one.
QRegion MovieRenderer::changedArea(std::vector<DrawItem>& items, const QImage& target, quint32 background)
{
    // Sorted because set_difference needs both ranges in the same order; m_lastItems was stored
    // sorted.
    std::sort(items.begin(), items.end());
    const bool sameImage = target.cacheKey() == m_lastImage && background == m_lastBackground;
    // Cleared here and set again only once render has painted.
    m_lastImage = 0;
    QRegion changed;
    if (!sameImage) {
        changed = QRegion(target.rect());
    } else {
        std::vector<DrawItem> gone, added;
        std::set_difference(m_lastItems.begin(), m_lastItems.end(), items.begin(), items.end(), std::back_inserter(gone));
        std::set_difference(items.begin(), items.end(), m_lastItems.begin(), m_lastItems.end(), std::back_inserter(added));
        // Both the items that vanished and those that appeared mark their bounds, so the old place
        // of a moved item is cleared and its new one drawn.
        for (const auto* list : {&gone, &added}) {
            for (const DrawItem& item : *list)
                changed += item.bounds.intersected(target.rect());
        }
    }
    m_lastItems = items;
    m_lastBackground = background;
    return changed;
}

QRegion MovieRenderer::render(const SwfPlayer& player, QImage& target)
{
    const MovieClip* root = player.root();
    const QColor background = QColor::fromRgb(QRgb(player.backgroundColor()));
    // With no root clip there is nothing to draw; clearing the key makes the next frame repaint
    // everything.
    if (!root) {
        target.fill(background);
        m_lastImage = 0;
        return QRegion(target.rect());
    }
    CharacterLibrary& library = libraryFor(player.movie());
    const QTransform toDevice = stageTransform(player.stage(), target.size());
    // The image's key changes as soon as a painter opens it: compare before that.
    DisplayListPainter lister(library, nullptr);
    std::vector<DrawItem> items = lister.listItems(*root, toDevice);
    if (lister.nestedTooDeep() && !m_reportedNesting && m_onMessage) {
        m_onMessage(QStringLiteral("Clips nested more than %1 deep are not drawn").arg(DisplayListPainter::kMaxNesting));
        m_reportedNesting = true;
    }
    const QRegion changed = changedArea(items, target, player.backgroundColor());
    // Nothing is painted when the frame matches the last one.
    if (!changed.isEmpty())
        repaint(*root, library, target, toDevice, changed, background);
    // Taken after painting, since painting changes the key.
    m_lastImage = target.cacheKey();
    return changed;
}

void MovieRenderer::repaint(const MovieClip& root, CharacterLibrary& library, QImage& target, const QTransform& toDevice,
                            const QRegion& area, const QColor& background)
{
    {
        QPainter clearing(&target);
        // Source mode replaces the pixels, alpha included, instead of blending the background over
        // the old frame.
        clearing.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& rect : area)
            clearing.fillRect(rect, background);
    }
    PainterCanvas canvas(target, m_antialiased);
    // Shape pictures are anti-aliased: without anti-aliasing every shape is filled.
    DisplayListPainter painter(library, &canvas, m_antialiased ? m_shapeCache.get() : nullptr);
    // Limits drawing to the changed region so pixels outside it stay as they were.
    canvas.pushClip(area);
    painter.drawChildren(root, toDevice, area);
    canvas.popClip();
}

qint64 MovieRenderer::bitmapBytes() const
{
    return m_library ? m_library->bitmapBytes() : 0;
}

qint64 MovieRenderer::shapeCacheBytes() const
{
    return m_shapeCache ? m_shapeCache->bytes() : 0;
}

} // namespace swf
