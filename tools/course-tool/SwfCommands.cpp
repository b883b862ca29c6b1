#include "SwfCommands.h"

#include "ConsoleText.h"
#include "FileIO.h"
#include "swf/ByteReader.h"
#include "swf/MovieRenderer.h"
#include "swf/SwfError.h"
#include "swf/SwfFile.h"
#include "swf/DeviceFonts.h"
#include "swf/SwfPlayer.h"
#include "swf/TagReader.h"

#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>
#include <cstdio>

namespace player {

namespace {

using swf::TagCode;

constexpr int kDefaultFrames = 10;

const char* const kInfoHelp =
    "usage: course-tool swf-info FILE\n"
    "\n"
    "Prints the header of a Flash movie, how many tags of each kind it holds, its frames, its\n"
    "frame labels and its sprites.\n";

const char* const kRunHelp =
    "usage: course-tool swf-run FILE [--frames N] [--shared-objects DIR] [--device-font FAMILY]\n"
    "\n"
    "Plays a Flash movie without a window for N frames (default 10) and prints its trace lines\n"
    "and FSCommand calls as they happen. FSCommand \"quit\" ends the run after its frame. The\n"
    "movie loads files from its own folder and keeps its shared objects in DIR (by default in a\n"
    "temporary folder removed afterwards). With --device-font every device font of the movie is\n"
    "measured and drawn in FAMILY.\n";

const char* const kRenderHelp =
    "usage: course-tool swf-render FILE [--frames N] --out PNG [--size WxH]\n"
    "\n"
    "Plays a Flash movie without a window for N frames (default 1) and saves the stage as a PNG\n"
    "picture, at the stage's size in pixels or at WxH (the stage scaled to show all of it).\n";

int Usage(const char* help, int status)
{
    std::fputs(help, status == 0 ? stdout : stderr);
    return status;
}

QString ZeroTerminated(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.left(bytes.indexOf('\0')));
}

void PrintTags(const QByteArray& stream)
{
    QMap<int, int> counts;
    int frame = 1;
    swf::TagReader reader(stream);
    while (const auto tag = reader.next()) {
        ++counts[int(tag->code)];
        if (tag->code == TagCode::ShowFrame)
            ++frame;
        else if (tag->code == TagCode::FrameLabel)
            PrintUtf8(stdout, QStringLiteral("label %1 at frame %2\n").arg(ZeroTerminated(tag->body)).arg(frame));
        else if (tag->code == TagCode::DefineSprite && tag->body.size() >= 4) {
            swf::ByteReader sprite(tag->body);
            const int id = sprite.u16();
            PrintUtf8(stdout, QStringLiteral("sprite %1 with %2 frames\n").arg(id).arg(sprite.u16()));
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        PrintUtf8(stdout, QStringLiteral("tag %1: %2\n").arg(it.key()).arg(it.value()));
}

// Takes "--name VALUE" out of the arguments; the value stays as it was without the option.
bool TakeOption(QStringList& arguments, const QString& name, QString& value)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= arguments.size())
        return false;
    value = arguments[at + 1];
    arguments.remove(at, 2);
    return true;
}

std::optional<int> FrameCount(const QString& text)
{
    bool ok = false;
    const int frames = text.toInt(&ok);
    return ok && frames >= 0 ? std::optional(frames) : std::nullopt;
}

void PrintError(const QString& text)
{
    std::fprintf(stderr, "course-tool: %s\n", qPrintable(text));
}

// Loads the movie and plays it; false (with the reason printed) when it cannot be read.
bool PlayFrames(swf::SwfPlayer& player, const QString& path, int frames)
{
    player.setErrorHandler(PrintError);
    try {
        player.loadFile(path);
        for (int i = 0; i < frames && !player.quitRequested(); ++i)
            player.tick();
    } catch (const swf::SwfError& error) {
        PrintError(error.text());
        return false;
    }
    return true;
}

QSize StageSize(const swf::SwfPlayer& player)
{
    const swf::Rect stage = player.stage();
    return QSize(std::max(1, (stage.xMax - stage.xMin) / 20), std::max(1, (stage.yMax - stage.yMin) / 20));
}

}  // namespace

namespace SwfCommands {

int Info(const QStringList& arguments)
{
    if (arguments.contains("--help"))
        return Usage(kInfoHelp, 0);
    if (arguments.size() != 1)
        return Usage(kInfoHelp, 2);
    try {
        const swf::SwfFile file = swf::SwfFile::fromBytes(ReadWholeFile(arguments[0]));
        const swf::Rect stage = file.stage();
        PrintUtf8(stdout, QStringLiteral("version %1, stage %2x%3 px, %4 frames a second, %5 frames\n")
                  .arg(file.version())
                  .arg((stage.xMax - stage.xMin) / 20)
                  .arg((stage.yMax - stage.yMin) / 20)
                  .arg(file.frameRate())
                  .arg(file.frameCount()));
        PrintTags(file.tags());
    } catch (const swf::SwfError& error) {
        std::fprintf(stderr, "course-tool: %s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}

int Run(const QStringList& arguments)
{
    if (arguments.contains("--help"))
        return Usage(kRunHelp, 0);
    QStringList rest = arguments;
    QString framesText = QString::number(kDefaultFrames);
    const QTemporaryDir temporary;
    QString sharedObjects = temporary.path();
    const std::optional<int> frames = TakeOption(rest, "--frames", framesText) ? FrameCount(framesText) : std::nullopt;
    QString deviceFont;
    if (!frames || !TakeOption(rest, "--shared-objects", sharedObjects) || !TakeOption(rest, "--device-font", deviceFont)
        || rest.size() != 1)
        return Usage(kRunHelp, 2);
    if (!deviceFont.isEmpty())
        swf::DeviceFonts::setFamilies({deviceFont, deviceFont, deviceFont, true});
    swf::SwfPlayer player;
    player.setSharedObjectFolder(sharedObjects);
    player.setTraceHandler([](const QString& line) { PrintUtf8(stdout, line + '\n'); });
    player.setFsCommandHandler([](const QString& command, const QString& argument) {
        PrintUtf8(stdout, QStringLiteral("fscommand %1 %2\n").arg(command, argument));
    });
    return PlayFrames(player, rest[0], *frames) ? 0 : 1;
}

int Render(const QStringList& arguments)
{
    if (arguments.contains("--help"))
        return Usage(kRenderHelp, 0);
    QStringList rest = arguments;
    QString framesText = QStringLiteral("1");
    QString out;
    QString sizeText;
    if (!TakeOption(rest, "--frames", framesText) || !TakeOption(rest, "--out", out)
        || !TakeOption(rest, "--size", sizeText))
        return Usage(kRenderHelp, 2);
    const std::optional<int> frames = FrameCount(framesText);
    static const QRegularExpression sizePattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch size = sizePattern.match(sizeText);
    if (!frames || rest.size() != 1 || out.isEmpty() || (!sizeText.isEmpty() && !size.hasMatch()))
        return Usage(kRenderHelp, 2);
    swf::SwfPlayer player;
    player.setTraceHandler([](const QString&) {});
    if (!PlayFrames(player, rest[0], *frames))
        return 1;
    const QSize imageSize = size.hasMatch() ? QSize(std::max(1, size.captured(1).toInt()), std::max(1, size.captured(2).toInt()))
                                            : StageSize(player);
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    swf::MovieRenderer renderer;
    renderer.setMessageHandler(PrintError);
    renderer.render(player, image);
    if (!image.save(out, "PNG")) {
        PrintError(QStringLiteral("cannot write %1").arg(out));
        return 1;
    }
    return 0;
}

}  // namespace SwfCommands

}  // namespace player
