/*
 * Installs XMLSocket with connect, send and close. connect hands a ConnectSocket request to the
 * host, queues a deferred call of the socket's onConnect with false, and returns true at once.
 * send and close return undefined.
 */
#include "XmlSocketClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

namespace swf {

namespace {

using Args = std::vector<Value>;

// A host of null or undefined is the movie's own, which is this machine for a local movie.
HostRequest socketRequest(Avm& avm, const Args& args)
{
    HostRequest request;
    request.kind = HostRequest::Kind::ConnectSocket;
    // The port is the second argument converted with toInt32.
    request.url = arg(args, 0).isNullish() ? QStringLiteral("localhost") : avm.toString(args[0]);
    request.port = avm.toInt32(arg(args, 1));
    return request;
}

} // namespace

void installXmlSocket(Avm& avm)
{
    Object* proto = nativeClass(avm, "XMLSocket", [](Avm&, const Value&, const Args&) { return Value(); });
    method(proto, "connect", avm, [](Avm& a, const Value& self, const Args& args) {
        a.request(socketRequest(a, args));
        // onConnect is looked up when the queued call runs, not now, so a handler assigned after
        // connect() is still called.
        a.deferredEvents().queue({self}, [&a, self] {
            a.call(a.getMember(self, QStringLiteral("onConnect")), self, {Value(false)});
        });
        return Value(true);
    });
    method(proto, "send", avm, [](Avm&, const Value&, const Args&) { return Value(); });
    method(proto, "close", avm, [](Avm&, const Value&, const Args&) { return Value(); });
}

} // namespace swf
