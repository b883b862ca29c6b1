#include "LocalConnectionClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <QHash>

namespace swf {

namespace {

using Args = std::vector<Value>;

const QString kDomain = QStringLiteral("localhost");

// The connected receivers by channel. A receiver stays pinned (kept from the collector) while
// it is connected.
struct Channels {
    QHash<QString, Object*> receivers;

    QString channelOf(const Object* receiver) const { return receivers.key(const_cast<Object*>(receiver)); }
};

// The full name of a channel: names with an underscore have no domain, others are under ours
// unless they name one.
QString channelKey(const QString& name)
{
    if (name.startsWith(QLatin1Char('_')) || name.contains(QLatin1Char(':')))
        return name.toLower();
    return (kDomain + QLatin1Char(':') + name).toLower();
}

bool isName(const Value& value)
{
    return value.isString() && !value.string().isEmpty();
}

// Methods of the receiver's class itself cannot be called from outside.
bool isProtectedMethod(const QString& name)
{
    static const QStringList names = {QStringLiteral("send"), QStringLiteral("connect"), QStringLiteral("close"),
                                      QStringLiteral("allowDomain"), QStringLiteral("allowInsecureDomain"),
                                      QStringLiteral("domain")};
    return names.contains(name);
}

bool connect(Avm& avm, Channels& channels, const Value& self, const Value& name)
{
    Object* receiver = self.object();
    if (!receiver || !isName(name) || name.string().contains(QLatin1Char(':')) || !channels.channelOf(receiver).isEmpty())
        return false;
    const QString key = channelKey(name.string());
    if (channels.receivers.contains(key))
        return false;
    channels.receivers.insert(key, receiver);
    avm.deferredEvents().pin(receiver);
    return true;
}

void close(Avm& avm, Channels& channels, const Value& self)
{
    const QString key = channels.channelOf(self.object());
    if (key.isEmpty())
        return;
    channels.receivers.remove(key);
    avm.deferredEvents().unpin(self.object());
}

void reportStatus(Avm& avm, const Value& sender, const char* level)
{
    Object* info = avm.newObject();
    info->setOwn(QStringLiteral("level"), Value(QLatin1String(level)), true);
    avm.call(avm.getMember(sender, QStringLiteral("onStatus")), sender, {Value(info)});
}

// A message finds its receiver when it is delivered, but only if one was connected when it was
// sent.
void deliver(Avm& avm, const Channels& channels, const Value& sender, const QString& key, bool receiverWhenSent,
             const QString& method, const Args& args)
{
    Object* receiver = receiverWhenSent ? channels.receivers.value(key) : nullptr;
    if (!receiver) {
        reportStatus(avm, sender, "error");
        return;
    }
    reportStatus(avm, sender, "status");
    const Value target(receiver);
    avm.call(avm.getMember(target, method), target, args);
}

bool send(Avm& avm, const std::shared_ptr<Channels>& channels, const Value& self, const Args& args)
{
    const Value name = arg(args, 0);
    const Value method = arg(args, 1);
    if (!isName(name) || !isName(method) || isProtectedMethod(method.string()))
        return false;
    const Args passed(args.begin() + 2, args.end());
    std::vector<Value> keep = passed;
    keep.push_back(self);
    const QString key = channelKey(name.string());
    const bool receiverWhenSent = channels->receivers.contains(key);
    avm.deferredEvents().queue(std::move(keep), [&avm, channels, self, key, receiverWhenSent, method = method.string(), passed] {
        deliver(avm, *channels, self, key, receiverWhenSent, method, passed);
    });
    return true;
}

} // namespace

void installLocalConnection(Avm& avm)
{
    auto channels = std::make_shared<Channels>();
    Object* proto = nativeClass(avm, "LocalConnection", [](Avm&, const Value&, const Args&) { return Value(); });
    method(proto, "connect", avm, [channels](Avm& a, const Value& self, const Args& args) {
        return Value(connect(a, *channels, self, arg(args, 0)));
    });
    method(proto, "close", avm, [channels](Avm& a, const Value& self, const Args&) {
        close(a, *channels, self);
        return Value();
    });
    method(proto, "send", avm, [channels](Avm& a, const Value& self, const Args& args) {
        return Value(send(a, channels, self, args));
    });
    method(proto, "domain", avm, [](Avm&, const Value&, const Args&) { return Value(kDomain); });
    proto->changeFlags([](const QString&) { return true; }, Object::DontDelete, 0, avm.version());
}

} // namespace swf
