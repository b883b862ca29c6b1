/*
 * Builds flash.net.FileReference on a prototype registered under flash.net with the constructor
 * shared through FileDialogs. It adds six file properties that always read as undefined, and the
 * browse, download, upload and cancel methods. download checks its URL first, and for a valid one
 * it queues an onCancel broadcast to the object's listeners through FileDialogs::cancelLater.
 */
#include "FileReferenceClass.h"

#include "Avm.h"
#include "FileDialogs.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <QUrl>

namespace swf {

namespace {

using Args = std::vector<Value>;

// A download needs an absolute URL with a host.
bool validDownloadUrl(Avm& avm, const Value& url)
{
    // Null and undefined are refused before any string conversion; a relative path such as
    // files/a.zip parses but has neither scheme nor host, so it is refused too.
    if (url.isNullish())
        return false;
    const QUrl parsed(avm.toString(url), QUrl::StrictMode);
    return parsed.isValid() && !parsed.scheme().isEmpty() && !parsed.host().isEmpty();
}

void installFileProperties(Avm& avm, Object* proto)
{
    for (const char* name : {"creationDate", "creator", "modificationDate", "name", "size", "type"})
        nativeProperty(proto, name, avm, [](Avm&, const Value&, const Args&) { return Value(); });
}

} // namespace

void installFileReference(Avm& avm)
{
    Object* proto = avm.newObject();
    definePackagedClass(avm, package(avm, QStringLiteral("flash.net")), "FileReference", proto, FileDialogs::construct);
    installFileProperties(avm, proto);
    method(proto, "browse", avm, FileDialogs::browse);
    method(proto, "download", avm, [](Avm& a, const Value& self, const Args& args) {
        if (!validDownloadUrl(a, arg(args, 0)))
            return Value(false);
        FileDialogs::cancelLater(a, self);
        return Value(true);
    });
    method(proto, "upload", avm, [](Avm&, const Value&, const Args&) { return Value(false); });
    method(proto, "cancel", avm, [](Avm&, const Value&, const Args&) { return Value(); });
}

} // namespace swf
