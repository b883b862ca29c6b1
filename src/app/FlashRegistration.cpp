/*
 * Loads the course's Flash control library, calls its DllRegisterServer export when it has one,
 * and unloads the library again; a library that will not load, or has no such export, is skipped
 * silently.
 */
#include "FlashRegistration.h"

#include "PathUtils.h"

#include <QLibrary>

namespace player {

void RegisterFlashControl()
{
    QLibrary library(FileSystemPath(ProgramPath(QStringLiteral("Drives\\FlashEx.ocx"))));
    if (!library.load())
        return;
    using RegisterServer = long (*)();
    if (auto registerServer = reinterpret_cast<RegisterServer>(library.resolve("DllRegisterServer"))) {
        try {
            registerServer();
        } catch (...) {
            // whatever the control file raises is ignored
        }
    }
    library.unload();
}

}  // namespace player
