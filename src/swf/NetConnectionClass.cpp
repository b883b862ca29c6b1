#include "NetConnectionClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <QHash>

namespace swf {

namespace {

using Args = std::vector<Value>;

enum class Connection { Local, Remote };

// The connection each NetConnection object holds, by object; none when it is closed.
using Connections = QHash<const Object*, Connection>;

void reportStatus(Avm& avm, const Value& self, const char* code)
{
    Object* info = avm.newObject();
    info->setOwn(QStringLiteral("code"), Value(QLatin1String(code)), true);
    info->setOwn(QStringLiteral("level"), Value(QStringLiteral("status")), true);
    avm.call(avm.getMember(self, QStringLiteral("onStatus")), self, {Value(info)});
}

// Closing a connection to a server that was never reached also ends that attempt, which reports
// a status without information.
void close(Avm& avm, Connections& connections, const Value& self)
{
    const auto it = connections.constFind(self.object());
    if (it == connections.constEnd())
        return;
    const Connection closed = it.value();
    connections.erase(it);
    avm.deferredEvents().unpin(self.object());
    reportStatus(avm, self, "NetConnection.Connect.Closed");
    if (closed == Connection::Remote)
        avm.call(avm.getMember(self, QStringLiteral("onStatus")), self, {});
}

Value connect(Avm& avm, Connections& connections, const Value& self, const Args& args)
{
    Object* object = self.object();
    if (!object)
        return Value(false);
    close(avm, connections, self);
    // Kept while connected, so the table never names a collected object.
    avm.deferredEvents().pin(object);
    if (arg(args, 0).isNullish()) {
        connections.insert(object, Connection::Local);
        reportStatus(avm, self, "NetConnection.Connect.Success");
        return Value(true);
    }
    connections.insert(object, Connection::Remote);
    return Value(true);
}

} // namespace

void installNetConnection(Avm& avm)
{
    auto connections = std::make_shared<Connections>();
    Object* proto = nativeClass(avm, "NetConnection", [](Avm&, const Value&, const Args&) { return Value(); });
    method(proto, "connect", avm, [connections](Avm& a, const Value& self, const Args& args) {
        return connect(a, *connections, self, args);
    });
    method(proto, "close", avm, [connections](Avm& a, const Value& self, const Args&) {
        close(a, *connections, self);
        return Value();
    });
    nativeProperty(proto, "isConnected", avm, [connections](Avm&, const Value& self, const Args&) {
        return Value(connections->value(self.object(), Connection::Remote) == Connection::Local);
    });
}

} // namespace swf
