#include "LoadVarsClass.h"

#include "Avm.h"
#include "FormEncoding.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <QStringList>
#include <algorithm>

namespace swf {

namespace {

using Args = std::vector<Value>;

const QString kBytesLoaded = QStringLiteral("_bytesLoaded");
const QString kBytesTotal = QStringLiteral("_bytesTotal");

} // namespace

QString formVariables(Avm& avm, const Value& self)
{
    QStringList pairs;
    std::vector<QString> names;
    for (Object* object = self.object(); object; object = object->prototype()) {
        const std::vector<QString> own = object->enumerableNames();
        names.insert(names.end(), own.begin(), own.end());
        avm.countInstructions(static_cast<qint64>(own.size()));
    }
    qsizetype length = 0;
    for (const QString& name : names) {
        const Value value = avm.getMember(self, name);
        pairs << escapeFormText(name) + QLatin1Char('=')
                     + escapeFormText(value.isUndefined() ? QStringLiteral("undefined") : avm.toString(value));
        length += pairs.back().size() + 1;
        avm.chargeText(length);
    }
    return pairs.join(QLatin1Char('&'));
}

namespace {

void decodeInto(Avm& avm, const Value& self, const QString& text)
{
    for (const auto& [name, value] : decodeVariables(text)) {
        avm.countInstruction();
        avm.setMember(self, name, Value(value));
    }
}

// The byte counts of a load are kept where scripts cannot delete them.
void storeByteCount(Avm& avm, Object* object, const QString& name, qsizetype bytes)
{
    object->setHidden(name, Value(static_cast<double>(bytes)));
    object->changeFlags([&name](const QString& property) { return property == name; }, Object::DontDelete, 0, avm.version());
}

Value callMethod(Avm& avm, const Value& self, const char* name, const Args& args)
{
    return avm.call(avm.getMember(self, QLatin1String(name)), self, args);
}

// False (and nothing starts) without a URL.
bool startTextLoad(Avm& avm, const Value& self, const Value& url)
{
    Object* object = self.object();
    if (!object || url.isUndefined())
        return false;
    object->setOwn(QStringLiteral("loaded"), Value(false), true);
    storeByteCount(avm, object, kBytesLoaded, 0);
    object->removeOwnIf([](const QString& name) { return name == kBytesTotal; });
    avm.requests().cancel(object);   // a new load replaces the one under way
    avm.requests().request(avm.toString(url), object, [&avm, object](const std::optional<QByteArray>& bytes) {
        const Value target(object);
        if (bytes) {
            storeByteCount(avm, object, kBytesLoaded, bytes->size());
            storeByteCount(avm, object, kBytesTotal, bytes->size());
        }
        avm.reportingErrors([&] {
            callMethod(avm, target, "onData", {bytes ? Value(decodeLoadedText(*bytes, avm.version())) : Value()});
        });
    });
    return true;
}

} // namespace

void addTextLoadingMethods(Avm& avm, Object* proto, const char* parse, ParseResult result)
{
    proto->setHidden(QStringLiteral("contentType"), Value(QStringLiteral("application/x-www-form-urlencoded")));
    method(proto, "load", avm, [](Avm& a, const Value& self, const Args& args) {
        return Value(startTextLoad(a, self, arg(args, 0)));
    });
    // Nothing is sent anywhere: a local file is read into the target as by load.
    method(proto, "sendAndLoad", avm, [](Avm& a, const Value&, const Args& args) {
        return Value(arg(args, 1).isObject() && startTextLoad(a, args[1], arg(args, 0)));
    });
    method(proto, "send", avm, [](Avm&, const Value&, const Args&) { return Value(false); });
    method(proto, "addRequestHeader", avm, [](Avm&, const Value&, const Args&) { return Value(); });
    method(proto, "getBytesLoaded", avm, [](Avm& a, const Value& self, const Args&) { return a.getMember(self, kBytesLoaded); });
    method(proto, "getBytesTotal", avm, [](Avm& a, const Value& self, const Args&) { return a.getMember(self, kBytesTotal); });
    method(proto, "onLoad", avm, [](Avm&, const Value&, const Args&) { return Value(); });
    method(proto, "onData", avm, [parse, result](Avm& a, const Value& self, const Args& args) {
        if (arg(args, 0).isUndefined()) {
            callMethod(a, self, "onLoad", {Value(false)});
            return Value();
        }
        const Value parsed = callMethod(a, self, parse, {args[0]});
        const bool success = result == ParseResult::Ignored || a.toBoolean(parsed);
        a.setMember(self, QStringLiteral("loaded"), Value(success));
        callMethod(a, self, "onLoad", {Value(success)});
        return Value();
    });
}

void installLoadVars(Avm& avm)
{
    Object* proto = nativeClass(avm, "LoadVars", [](Avm&, const Value&, const Args&) { return Value(); });
    addTextLoadingMethods(avm, proto, "decode");
    method(proto, "decode", avm, [](Avm& a, const Value& self, const Args& args) {
        if (self.isObject() && !arg(args, 0).isUndefined())
            decodeInto(a, self, a.toString(args[0]));
        return Value();
    });
    method(proto, "toString", avm, [](Avm& a, const Value& self, const Args&) { return Value(formVariables(a, self)); });
}

} // namespace swf
