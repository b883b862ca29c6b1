#include "FuzzSupport.h"

#include "Application.h"
#include "ConsoleUi.h"
#include "ErrorGuard.h"
#include "PathUtils.h"
#include "ProgramExit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <utility>

class QUrl;

namespace {

// Everything a run writes (course, settings, the player's temporary copies) stays in here.
QString Home(const QString& name)
{
    static const QTemporaryDir home;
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

namespace FuzzSupport {

void Start()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    UsePrivateFolders();
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static Application application(argc, argv);
    static std::FILE* const silence = std::fopen("/dev/null", "w");
    Ui::Install(std::make_unique<ConsoleUi>(silence));
    const QString course = Home(QStringLiteral("course"));
    SetProgramFolder(course);
    QDir::setCurrent(course);  // the program runs in its course folder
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
