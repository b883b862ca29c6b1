#include "FuzzSupport.h"

#include "Application.h"
#include "ConsoleUi.h"
#include "ErrorGuard.h"
#include "PathUtils.h"
#include "ProgramExit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <utility>

class QUrl;

namespace player {

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Everything a run writes (course, settings, the player's temporary copies) stays in here.
QString Home(const QString& name)
{
    static const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/course-fuzz-XXXXXX"));
    const QString path = home.path() + u'/' + name;
    QDir().mkpath(path);
    return path;
}

void UsePrivateFolders()
{
    const std::pair<const char*, const char*> folders[] = {
        {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"},
        {"XDG_RUNTIME_DIR", "runtime"}, {"TMPDIR", "tmp"},
    };
    for (const auto& [variable, folder] : folders)
        qputenv(variable, Home(QString::fromLatin1(folder)).toUtf8());
    QFile::setPermissions(Home(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Qt's warnings (a popup menu that cannot grab the keyboard offscreen, and the like) would bury
// the fuzzer's own output; only a fatal message is printed.
void PrintFatalOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

// The fuzzers never start a program or hand anything to the desktop: a fuzzed "run" or "help"
// command may name any executable or address on the machine. The linker sends the player's calls
// of these two Qt functions here (see CMakeLists.txt).
extern "C" bool __wrap__ZN16QDesktopServices7openUrlERK4QUrl(const QUrl&)
{
    return false;
}

extern "C" bool __wrap__ZN8QProcess13startDetachedERK7QStringRK5QListIS0_ES2_Px(const QString&, const QStringList&,
                                                                                const QString&, qint64*)
{
    return false;
}

// Qt's font lookup leaves a small fontconfig pattern behind on its first use of a font (288
// bytes, allocated inside libfontconfig); that is not the player's memory to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace FuzzSupport {

void Start()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(PrintFatalOnly);
    UsePrivateFolders();
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: destroyed at exit, after Qt's own per-thread caches, it
    // would leave those caches behind as leaks.
    static const Application* const application = new Application(argc, argv);
    Q_UNUSED(application);
    static std::FILE* const silence = std::fopen("/dev/null", "w");
    Ui::Install(std::make_unique<ConsoleUi>(silence));
    SetProgramFolder(Home(QStringLiteral("course")));
}

void WarmUp(const QByteArray& sample)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(sample.constData()), std::size_t(sample.size()));
}

void WriteCourseFile(const QString& relative, const QByteArray& bytes)
{
    const QString path = ProgramFolder() + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

void RunInput(const std::function<void()>& work)
{
    GuardedCall(work);
    ProgramExit::Cancel();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace FuzzSupport

}  // namespace player
