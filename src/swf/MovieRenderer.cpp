#include "MovieRenderer.h"

#include "CharacterLibrary.h"
#include "DisplayListPainter.h"
#include "MovieClip.h"
#include "MovieDefinition.h"
#include "PainterCanvas.h"
#include "SwfPlayer.h"

namespace swf {

MovieRenderer::MovieRenderer() = default;
MovieRenderer::~MovieRenderer() = default;

void MovieRenderer::setMessageHandler(std::function<void(const QString&)> handler)
{
    m_onMessage = std::move(handler);
    if (m_library)
        m_library->setMessageHandler(m_onMessage);
}

CharacterLibrary& MovieRenderer::libraryFor(const std::shared_ptr<const MovieDefinition>& movie)
{
    if (!m_library || &m_library->movie() != movie.get()) {
        m_library = std::make_unique<CharacterLibrary>(movie);
        m_library->setMessageHandler(m_onMessage);
    }
    return *m_library;
}

QTransform MovieRenderer::stageTransform(const Rect& stage, const QSizeF& target)
{
    const double width = std::max(1, stage.xMax - stage.xMin);
    const double height = std::max(1, stage.yMax - stage.yMin);
    const double scale = std::min(target.width() / width, target.height() / height);
    const double left = (target.width() - width * scale) / 2;
    const double top = (target.height() - height * scale) / 2;
    return QTransform::fromTranslate(-stage.xMin, -stage.yMin) * QTransform::fromScale(scale, scale)
           * QTransform::fromTranslate(left, top);
}

void MovieRenderer::render(const SwfPlayer& player, QImage& target)
{
    const MovieClip* root = player.root();
    target.fill(QColor::fromRgb(QRgb(player.backgroundColor())));
    if (!root)
        return;
    PainterCanvas canvas(target, m_antialiased);
    DisplayListPainter painter(libraryFor(player.movie()), canvas);
    painter.drawChildren(*root, stageTransform(player.stage(), target.size()), ColorTransform{});
}

qint64 MovieRenderer::bitmapBytes() const
{
    return m_library ? m_library->bitmapBytes() : 0;
}

} // namespace swf
