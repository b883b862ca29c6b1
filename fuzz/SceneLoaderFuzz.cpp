// Loads a scene from a struct file and a data archive, both taken from the input: the struct file
// is the text before the first zero byte, the archive "interface.dat" everything after it (no
// zero byte: no archive). The archive holds what the scene's keys and actions fetch: item files,
// pictures, further struct files. Loading must end in a scene or an error, never in a crash.
#include "FuzzSupport.h"
#include "PathUtils.h"
#include "SceneInterpreter.h"
#include "SkForm.h"

#include <QFile>
#include <cstddef>
#include <cstdint>

using namespace player;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Start();
    FuzzSupport::WarmUp("[main]\ntype=form\n[ok]\ntype=button\ncaption=OK");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = FuzzSupport::Bytes(data, size);
    const qsizetype zero = input.indexOf('\0');
    FuzzSupport::WriteCourseFile(QStringLiteral("scene.txt"), zero < 0 ? input : input.left(zero));
    QFile::remove(ProgramFolder() + QStringLiteral("interface.dat"));
    if (zero >= 0)
        FuzzSupport::WriteCourseFile(QStringLiteral("interface.dat"), input.mid(zero + 1));
    FuzzSupport::RunInput([] {
        TSkForm form;
        SceneInterpreter scene(&form, QStringLiteral("scene.txt"));  // taken down before its window
        scene.LoadStruct();
        scene.Activate();
    });
    return 0;
}
