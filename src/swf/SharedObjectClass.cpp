/*
 * Implements SharedObject. getLocal maps a name and an optional local path to a .sol file under
 * the shared-object folder. It returns one object per file for the run, kept in a hidden table on
 * the constructor. Each object holds a data object loaded from the file, plus hidden copies of its
 * path and name. flush, clear and getSize serialize or delete that data, and flushSharedObjects
 * writes every object in the table.
 */
#include "SharedObjectClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"
#include "SolFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace swf {

namespace {

using Args = std::vector<Value>;

// Hidden properties: the objects of the run by file, and each object's file and name.
const QString kInstances = QStringLiteral("__instances");
const QString kFile = QStringLiteral("__file");
const QString kName = QStringLiteral("__name");

// The table is reached through the global SharedObject, so the result follows whatever that name
// currently holds.
Object* instancesOf(Avm& avm)
{
    const Value constructor = avm.getMember(Value(avm.global()), QStringLiteral("SharedObject"));
    return avm.getMember(constructor, kInstances).object();
}

// Names may not hold the characters the Flash Player refuses, nor leave their folder.
bool isValidName(const QString& name)
{
    // Whitespace and control characters are refused too; slashes are allowed for subfolders, but
    // not a leading slash or a .. segment.
    static const QRegularExpression refused(QStringLiteral("[~%&\\\\;:\"',<>?#\\s\\x00-\\x1f]"));
    return !name.isEmpty() && !name.contains(refused) && !name.startsWith(QLatin1Char('/'))
           && !name.split(QLatin1Char('/')).contains(QLatin1String(".."));
}

// The folder below "localhost" for the movie, or for a local path that is a folder above it
// (clamped to the movie's own folder); nothing when the local path is not above the movie.
std::optional<QString> storeFolder(Avm& avm, const Value& localPath)
{
    const QUrl& movie = avm.requests().movieUrl();
    const QString moviePath = movie.path();
    const QString folder = moviePath.left(moviePath.lastIndexOf(QLatin1Char('/')) + 1);
    if (localPath.isNullish())
        return avm.requests().localName(movie.toString());
    const QString path = avm.toString(localPath);
    // The local path must be a prefix of the movie's path, e.g. for /course/a/movie.swf both
    // /course/ and /course/a/ give an empty folder, and /other/ gives nothing.
    if (!moviePath.startsWith(path) || path.contains(QLatin1String("..")))
        return std::nullopt;
    return path.size() > folder.size() ? path.mid(folder.size()) : QString();
}

QString filePath(Avm& avm, const QString& folder, const QString& name)
{
    return QDir::cleanPath(avm.sharedObjectFolder() + QStringLiteral("/localhost/") + folder + QLatin1Char('/') + name)
           + QStringLiteral(".sol");
}

Object* dataOf(Avm& avm, const Value& self)
{
    return avm.getMember(self, QStringLiteral("data")).object();
}

bool flush(Avm& avm, const Value& self)
{
    const QString path = avm.toString(avm.getMember(self, kFile));
    Object* data = dataOf(avm, self);
    // Nothing is written without a shared-object folder, or when data is not an object.
    if (avm.sharedObjectFolder().isEmpty() || !data)
        return false;
    const QByteArray bytes = SolFile::write(avm, avm.toString(avm.getMember(self, kName)), data);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file as it
    // was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

Value getLocal(Avm& avm, Object* prototype, const Args& args)
{
    const QString name = avm.toString(arg(args, 0));
    const std::optional<QString> folder = storeFolder(avm, arg(args, 1));
    Object* instances = instancesOf(avm);
    if (!isValidName(name) || !folder || !instances)
        return Value::null();
    const QString path = filePath(avm, *folder, name);
    // A second getLocal for the same file returns the same object, so all callers share one data
    // object.
    if (auto known = instances->getOwn(path, true))
        return *known;
    Object* object = avm.newObject();
    object->setPrototype(prototype);
    Object* data = avm.newObject();
    object->setOwn(QStringLiteral("data"), Value(data), true);
    object->setHidden(kFile, Value(path));
    object->setHidden(kName, Value(name));
    QFile file(path);
    // A missing or unreadable file leaves data empty.
    if (!avm.sharedObjectFolder().isEmpty() && file.open(QIODevice::ReadOnly))
        SolFile::read(avm, file.readAll(), data);
    // The object is keyed by its full path, which flushSharedObjects walks later.
    instances->setHidden(path, Value(object));
    return Value(object);
}

} // namespace

void installSharedObject(Avm& avm)
{
    // Calling the constructor only returns undefined; getLocal builds the objects.
    Object* proto = nativeClass(avm, "SharedObject", [](Avm&, const Value&, const Args&) { return Value(); });
    const Value constructor = proto->getOwn(QStringLiteral("constructor"), true).value_or(Value());
    constructor.object()->setHidden(kInstances, Value(avm.newObject()));
    method(constructor.object(), "getLocal", avm, [proto](Avm& a, const Value&, const Args& args) {
        return getLocal(a, proto, args);
    });
    method(proto, "flush", avm, [](Avm& a, const Value& self, const Args&) { return Value(flush(a, self)); });
    method(proto, "clear", avm, [](Avm& a, const Value& self, const Args&) {
        // clear empties data in place and deletes the file, but the object stays in the table.
        if (Object* data = dataOf(a, self))
            data->removeOwnIf([](const QString&) { return true; });
        if (!a.sharedObjectFolder().isEmpty())
            QFile::remove(a.toString(a.getMember(self, kFile)));
        return Value();
    });
    method(proto, "getSize", avm, [](Avm& a, const Value& self, const Args&) {
        Object* data = dataOf(a, self);
        // Empty data reports 0; otherwise the size comes from serializing the data into memory.
        return Value(data && !data->enumerableNames().empty()
                         ? static_cast<double>(SolFile::write(a, a.toString(a.getMember(self, kName)), data).size())
                         : 0.0);
    });
}

void flushSharedObjects(Avm& avm)
{
    Object* instances = instancesOf(avm);
    if (!instances || avm.sharedObjectFolder().isEmpty())
        return;
    const Avm::HostCall call(avm);
    // Errors while serializing are reported rather than thrown, and failed writes are ignored.
    avm.reportingErrors([&] {
        for (const QString& path : instances->ownNames())
            flush(avm, instances->getOwn(path, true).value_or(Value()));
    });
}

} // namespace swf
