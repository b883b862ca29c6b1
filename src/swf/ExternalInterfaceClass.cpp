#include "ExternalInterfaceClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <functional>

namespace swf {

namespace {

using Args = std::vector<Value>;

const std::pair<QLatin1String, QLatin1String> kXmlEntities[] = {
    {QLatin1String("&"), QLatin1String("&amp;")},   // first, so the other entities are not escaped twice
    {QLatin1String("\""), QLatin1String("&quot;")},
    {QLatin1String("'"), QLatin1String("&apos;")},
    {QLatin1String("<"), QLatin1String("&lt;")},
    {QLatin1String(">"), QLatin1String("&gt;")},
};

// The helpers answer null for no text at all; other values are read as text.
std::optional<QString> textArgument(Avm& avm, const Args& args)
{
    if (args.empty())
        return std::nullopt;
    QString text = avm.toString(args[0]);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

Value textOrNull(const std::optional<QString>& text)
{
    return text ? Value(*text) : Value::null();
}

std::optional<QString> escapeXml(Avm& avm, const Args& args)
{
    std::optional<QString> text = textArgument(avm, args);
    if (text)
        for (const auto& [plain, entity] : kXmlEntities)
            text->replace(plain, entity);
    return text;
}

// Entities are matched exactly (case and all), one at a time from the left, so "&amp;lt;"
// becomes "&lt;".
std::optional<QString> unescapeXml(Avm& avm, const Args& args)
{
    const std::optional<QString> text = textArgument(avm, args);
    if (!text)
        return text;
    QString plain;
    for (qsizetype i = 0; i < text->size();) {
        const auto entity = std::find_if(std::begin(kXmlEntities), std::end(kXmlEntities), [&](const auto& pair) {
            return QStringView(*text).sliced(i).startsWith(pair.second);
        });
        if (entity == std::end(kXmlEntities)) {
            plain += text->at(i++);
            continue;
        }
        plain += entity->first;
        i += entity->second.size();
    }
    return plain;
}

QString toXml(Avm& avm, const Value& value, int depth);

// Nested containers deeper than this are written as null rather than recursing without end.
constexpr int kMaxDepth = 256;

QString propertyXml(Avm& avm, const QString& id, const Value& value, int depth)
{
    return QStringLiteral("<property id=\"%1\">%2</property>").arg(id, toXml(avm, value, depth));
}

// Calls the visit with each element of a list from the first index on, one action each, so that
// a huge length stops the script.
void forEachItem(Avm& avm, const Value& list, qint32 first, const std::function<void(qint32 index, const Value& item)>& visit)
{
    if (!list.isObject() && !list.isString())
        return;
    const qint32 length = avm.toInt32(avm.getMember(list, QStringLiteral("length")));
    for (qint32 i = first; i < length; ++i) {
        avm.countInstruction();
        visit(i, avm.getMember(list, QString::number(i)));
    }
}

QString arrayToXml(Avm& avm, const Value& value, int depth)
{
    QString xml = QStringLiteral("<array>");
    forEachItem(avm, value, 0, [&](qint32 index, const Value& item) {
        xml += propertyXml(avm, QString::number(index), item, depth + 1);
    });
    return xml + QStringLiteral("</array>");
}

// The first element names the function called, so only the others are arguments.
QString argumentsToXml(Avm& avm, const Value& value, int depth)
{
    QString xml = QStringLiteral("<arguments>");
    forEachItem(avm, value, 1, [&](qint32, const Value& item) { xml += toXml(avm, item, depth + 1); });
    return xml + QStringLiteral("</arguments>");
}

QString objectToXml(Avm& avm, const Value& value, int depth)
{
    QString xml = QStringLiteral("<object>");
    if (Object* object = value.object()) {
        for (const QString& name : object->enumerableNames()) {
            avm.countInstruction();
            xml += propertyXml(avm, name, avm.getMember(value, name), depth + 1);
        }
    }
    return xml + QStringLiteral("</object>");
}

QString toXml(Avm& avm, const Value& value, int depth)
{
    switch (value.type()) {
    case Value::Type::Undefined: return QStringLiteral("<undefined/>");
    case Value::Type::Null: return QStringLiteral("<null/>");
    case Value::Type::Boolean: return value.boolean() ? QStringLiteral("<true/>") : QStringLiteral("<false/>");
    case Value::Type::Number: return QStringLiteral("<number>%1</number>").arg(avm.toString(value));
    case Value::Type::String: {
        const std::optional<QString> text = escapeXml(avm, {value});
        return QStringLiteral("<string>%1</string>").arg(text.value_or(QStringLiteral("null")));
    }
    case Value::Type::Object: break;
    }
    if (depth > kMaxDepth || avm.typeOf(value) == QLatin1String("function"))
        return QStringLiteral("<null/>");
    // Anything with a length is written as a list.
    if (!avm.getMember(value, QStringLiteral("length")).isUndefined())
        return arrayToXml(avm, value, depth);
    return objectToXml(avm, value, depth);
}

// Quotes text for a JavaScript string literal in double quotes.
std::optional<QString> jsQuoteString(Avm& avm, const Args& args)
{
    std::optional<QString> text = textArgument(avm, args);
    if (text)
        text->replace(QLatin1Char('"'), QLatin1String("\\\""));
    return text;
}

void installXmlHelpers(Avm& avm, Object* external)
{
    method(external, "_escapeXML", avm, [](Avm& a, const Value&, const Args& args) { return textOrNull(escapeXml(a, args)); });
    method(external, "_unescapeXML", avm, [](Avm& a, const Value&, const Args& args) { return textOrNull(unescapeXml(a, args)); });
    method(external, "_jsQuoteString", avm, [](Avm& a, const Value&, const Args& args) { return textOrNull(jsQuoteString(a, args)); });
    method(external, "_toXML", avm, [](Avm& a, const Value&, const Args& args) { return Value(toXml(a, arg(args, 0), 0)); });
    method(external, "_arrayToXML", avm, [](Avm& a, const Value&, const Args& args) { return Value(arrayToXml(a, arg(args, 0), 0)); });
    method(external, "_argumentsToXML", avm, [](Avm& a, const Value&, const Args& args) { return Value(argumentsToXml(a, arg(args, 0), 0)); });
    method(external, "_objectToXML", avm, [](Avm& a, const Value&, const Args& args) { return Value(objectToXml(a, arg(args, 0), 0)); });
}

} // namespace

void installExternalInterface(Avm& avm)
{
    Object* proto = avm.newObject();
    FunctionObject* external = definePackagedClass(avm, package(avm, QStringLiteral("flash.external")), "ExternalInterface", proto,
                                                   [](Avm&, const Value&, const Args&) { return Value(); });
    // No container holds this player, so nothing can be called or call in.
    external->setOwn(QStringLiteral("available"), Value(false), true);
    method(external, "addCallback", avm, [](Avm&, const Value&, const Args&) { return Value(false); });
    method(external, "call", avm, [](Avm&, const Value&, const Args&) { return Value::null(); });
    installXmlHelpers(avm, external);
}

} // namespace swf
