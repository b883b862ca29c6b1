// Feeds arbitrary bytes to the SWF engine as a movie and plays a few frames, with every host
// call a lesson makes, drawing a frame after each tick: damaged movies and runaway scripts must
// end in an error, never a crash or a hang.
#include "swf/MovieRenderer.h"
#include "swf/SwfError.h"
#include "swf/SwfPlayer.h"

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    swf::SwfPlayer player;
    swf::MovieRenderer renderer;
    renderer.setMessageHandler([](const QString&) {});
    QImage frame(160, 120, QImage::Format_ARGB32_Premultiplied);
    player.setTraceHandler([](const QString&) {});
    player.setFsCommandHandler([](const QString&, const QString&) {});
    player.setErrorHandler([](const QString&) {});
    try {
        player.load(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        player.setVariable(QStringLiteral("tutor"), QStringLiteral("1.1"));
        for (int tick = 0; tick < 8; ++tick) {
            player.tick();
            renderer.render(player, frame);
        }
        player.gotoFrame(1);
        player.tick();
        renderer.render(player, frame);
        player.getVariable(QStringLiteral("_root.my_play"));
    } catch (const swf::SwfError&) {
    }
    return 0;
}
