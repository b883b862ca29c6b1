/*
 * Loads the media plug-in's backend factory on first use and makes backends with it. LoadFactory
 * loads the library and resolves the entry point, and Create caches that outcome.
 */
#include "MediaPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace player {

namespace {

struct LoadedFactory {
    MediaBackendFactory factory = nullptr;
    QString error;
};

LoadedFactory LoadFactory()
{
    // The library stays loaded for the rest of the run: the backends made from it live on.
    QLibrary library(MediaPlugin::Path());
    LoadedFactory loaded;
    if (library.load())
        loaded.factory = reinterpret_cast<MediaBackendFactory>(library.resolve(kMediaBackendFactoryName));
    if (!loaded.factory)
        loaded.error = library.errorString();
    return loaded;
}

}  // namespace

QString MediaPlugin::Path()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../lib/course-player/course-media"));
}

std::unique_ptr<MediaBackend> MediaPlugin::Create(QWidget* display, MediaBackend::Events events, QString& error)
{
    // This is initialised once, on the first call. A failure is kept too, so every later call
    // returns the same reason without trying the library again.
    static const LoadedFactory loaded = LoadFactory();
    if (!loaded.factory) {
        error = QStringLiteral("Media playback is not available: %1").arg(loaded.error);
        return nullptr;
    }
    // The caller owns the backend the factory returns.
    return std::unique_ptr<MediaBackend>(loaded.factory(display, std::move(events)));
}

}  // namespace player
