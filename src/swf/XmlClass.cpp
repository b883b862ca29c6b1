#include "XmlClass.h"

#include "ArrayObject.h"
#include "Avm.h"
#include "LoadVarsClass.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"
#include "XmlNode.h"
#include "XmlParser.h"

namespace swf {

namespace {

using Args = std::vector<Value>;

XmlNode* nodeOf(const Value& value)
{
    return dynamic_cast<XmlNode*>(value.object());
}

Value nodeOrNull(XmlNode* node)
{
    return node ? Value(node) : Value::null();
}

// A property of XMLNode.prototype read (and, with a setter, written) through the node itself.
void property(Avm& avm, Object* proto, const char* name, std::function<Value(XmlNode&)> get,
              std::function<void(Avm&, XmlNode&, const Value&)> set = {})
{
    FunctionObject* getter = avm.newFunction([get = std::move(get)](Avm&, const Value& self, const Args&) {
        XmlNode* node = nodeOf(self);
        return node ? get(*node) : Value();
    });
    FunctionObject* setter = nullptr;
    if (set) {
        setter = avm.newFunction([set = std::move(set)](Avm& a, const Value& self, const Args& args) {
            if (XmlNode* node = nodeOf(self))
                set(a, *node, arg(args, 0));
            return Value();
        });
    }
    proto->setHidden(QLatin1String(name), Value());
    proto->addAccessor(QLatin1String(name), getter, setter);
}

void nodeMethod(Avm& avm, Object* proto, const char* name, std::function<Value(Avm&, XmlNode&, const Args&)> body)
{
    method(proto, name, avm, [body = std::move(body)](Avm& a, const Value& self, const Args& args) {
        XmlNode* node = nodeOf(self);
        return node ? body(a, *node, args) : Value();
    });
}

// "a:b" has the prefix "a" and the local name "b".
QString prefixOf(const QString& name)
{
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : name.left(colon);
}

// The namespace an xmlns attribute of the node or of a node above binds the prefix to.
Value namespaceFor(Avm& avm, const XmlNode* node, const QString& prefix)
{
    const QString attribute = prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix;
    for (; node; node = node->parent()) {
        if (auto uri = node->attributes()->getOwn(attribute, true))
            return Value(avm.toString(*uri));
    }
    return Value::null();
}

Value prefixFor(Avm& avm, const XmlNode* node, const QString& uri)
{
    for (; node; node = node->parent()) {
        for (const QString& name : node->attributes()->enumerableNames()) {
            const bool binding = name == QLatin1String("xmlns") || name.startsWith(QLatin1String("xmlns:"));
            if (binding && avm.toString(node->attributes()->getOwn(name, true).value_or(Value())) == uri)
                return Value(name.mid(6));
        }
    }
    return Value::null();
}

Value textOrNull(const std::optional<QString>& text)
{
    return text ? Value(*text) : Value::null();
}

// What a script assigns to a name or value: undefined changes nothing, null takes it away.
std::optional<std::optional<QString>> assignedText(Avm& avm, const Value& value)
{
    if (value.isUndefined())
        return std::nullopt;
    return value.isNull() ? std::optional<QString>() : std::optional<QString>(avm.toString(value));
}

void installNodeProperties(Avm& avm, Object* proto)
{
    property(avm, proto, "nodeType", [](XmlNode& n) { return Value(n.type()); });
    property(avm, proto, "nodeName", [](XmlNode& n) { return textOrNull(n.name()); },
             [](Avm& a, XmlNode& n, const Value& v) {
                 if (const auto name = assignedText(a, v))
                     n.setName(*name);
             });
    property(avm, proto, "nodeValue", [](XmlNode& n) { return textOrNull(n.value()); },
             [](Avm& a, XmlNode& n, const Value& v) {
                 if (const auto value = assignedText(a, v))
                     n.setValue(*value);
             });
    property(avm, proto, "attributes", [](XmlNode& n) { return Value(n.attributes()); },
             [](Avm&, XmlNode& n, const Value& v) {
                 if (v.object())
                     n.setAttributes(v.object());
             });
    property(avm, proto, "childNodes", [](XmlNode& n) { return Value(n.childArray()); });
    property(avm, proto, "parentNode", [](XmlNode& n) { return nodeOrNull(n.parent()); });
    property(avm, proto, "firstChild", [](XmlNode& n) { return nodeOrNull(n.children().empty() ? nullptr : n.children().front()); });
    property(avm, proto, "lastChild", [](XmlNode& n) { return nodeOrNull(n.children().empty() ? nullptr : n.children().back()); });
    property(avm, proto, "previousSibling", [](XmlNode& n) { return nodeOrNull(n.sibling(-1)); });
    property(avm, proto, "nextSibling", [](XmlNode& n) { return nodeOrNull(n.sibling(1)); });
    property(avm, proto, "prefix", [](XmlNode& n) { return n.name() ? Value(prefixOf(*n.name())) : Value::null(); });
    property(avm, proto, "localName", [](XmlNode& n) {
        return n.name() ? Value(n.name()->mid(n.name()->indexOf(QLatin1Char(':')) + 1)) : Value::null();
    });
    property(avm, proto, "namespaceURI", [&avm](XmlNode& n) {
        return n.name() ? namespaceFor(avm, &n, prefixOf(*n.name())) : Value::null();
    });
}

void installNodeMethods(Avm& avm, Object* proto)
{
    nodeMethod(avm, proto, "appendChild", [](Avm&, XmlNode& n, const Args& args) {
        return Value(n.insert(nodeOf(arg(args, 0)), nullptr));
    });
    nodeMethod(avm, proto, "insertBefore", [](Avm&, XmlNode& n, const Args& args) {
        XmlNode* before = nodeOf(arg(args, 1));
        return Value(before && n.insert(nodeOf(arg(args, 0)), before));
    });
    nodeMethod(avm, proto, "removeNode", [](Avm&, XmlNode& n, const Args&) { n.remove(); return Value(); });
    nodeMethod(avm, proto, "cloneNode", [](Avm& a, XmlNode& n, const Args& args) {
        return Value(n.clone(a.toBoolean(arg(args, 0))));
    });
    nodeMethod(avm, proto, "hasChildNodes", [](Avm&, XmlNode& n, const Args&) { return Value(!n.children().empty()); });
    nodeMethod(avm, proto, "toString", [](Avm&, XmlNode& n, const Args&) { return Value(n.toMarkup()); });
    nodeMethod(avm, proto, "getNamespaceForPrefix", [](Avm& a, XmlNode& n, const Args& args) {
        return namespaceFor(a, &n, a.toString(arg(args, 0)));
    });
    nodeMethod(avm, proto, "getPrefixForNamespace", [](Avm& a, XmlNode& n, const Args& args) {
        return prefixFor(a, &n, a.toString(arg(args, 0)));
    });
}

// Reads markup into the document in place of its children; sets status, xmlDecl and
// docTypeDecl, and idMap entries for elements with an id.
void parseInto(Avm& avm, XmlNode& document, const QString& text, Object* nodePrototype)
{
    document.removeChildren();
    const bool ignoreWhite = avm.toBoolean(avm.getMember(Value(&document), QStringLiteral("ignoreWhite")));
    XmlParser parser(avm, document, nodePrototype, ignoreWhite);
    const XmlParser::Result result = parser.parse(text);
    document.setOwn(QStringLiteral("status"), Value(result.status), true);
    if (!result.xmlDecl.isEmpty())
        document.setOwn(QStringLiteral("xmlDecl"), Value(result.xmlDecl), true);
    if (!result.docTypeDecl.isEmpty())
        document.setOwn(QStringLiteral("docTypeDecl"), Value(result.docTypeDecl), true);
    Object* idMap = avm.getMember(Value(&document), QStringLiteral("idMap")).object();
    if (!idMap) {
        idMap = avm.newObject();
        document.setOwn(QStringLiteral("idMap"), Value(idMap), true);
    }
    for (XmlNode* element : result.identified) {
        const Value id = element->attributes()->getOwn(QStringLiteral("id"), true).value_or(Value());
        idMap->setOwn(avm.toString(id), Value(element), true);
    }
}

// Nodes a document makes inherit from what XMLNode.prototype is when they are made, so that a
// script may give them a class of its own; the original stands in when it is no object.
Object* nodePrototype(Avm& avm, Object* original)
{
    const Value constructor = avm.getMember(Value(avm.global()), QStringLiteral("XMLNode"));
    Object* current = avm.getMember(constructor, QStringLiteral("prototype")).object();
    return current ? current : original;
}

XmlNode* makeNode(Avm& avm, Object* prototype, int type, const Value& text)
{
    auto* node = avm.make<XmlNode>(avm, prototype, type);
    const std::optional<QString> content = text.isNullish() ? std::nullopt : std::optional<QString>(avm.toString(text));
    (type == XmlNode::Text ? node->setValue(content) : node->setName(content));
    return node;
}

// The document: the declaration and DOCTYPE it was read with, then its nodes.
QString documentMarkup(Avm& avm, XmlNode& document)
{
    QString markup;
    for (const char* part : {"xmlDecl", "docTypeDecl"}) {
        const Value text = avm.getMember(Value(&document), QLatin1String(part));
        if (!text.isNullish())
            markup += avm.toString(text);
    }
    return markup + document.toMarkup();
}

void installDocument(Avm& avm, Object* nodeProto)
{
    Object* proto = nativeClass(avm, "XML", [nodeProto](Avm& a, const Value& self, const Args& args) {
        if (!self.object())
            return Value();
        auto* document = a.make<XmlNode>(a, self.object()->prototype(), XmlNode::Element);
        if (!arg(args, 0).isUndefined())
            parseInto(a, *document, a.toString(args[0]), nodePrototype(a, nodeProto));
        return Value(document);
    });
    proto->setPrototype(nodeProto);
    addTextLoadingMethods(avm, proto, "parseXML");
    nodeMethod(avm, proto, "parseXML", [nodeProto](Avm& a, XmlNode& n, const Args& args) {
        parseInto(a, n, a.toString(arg(args, 0)), nodePrototype(a, nodeProto));
        return Value();
    });
    method(proto, "createElement", avm, [nodeProto](Avm& a, const Value&, const Args& args) {
        return Value(makeNode(a, nodePrototype(a, nodeProto), XmlNode::Element, arg(args, 0)));
    });
    method(proto, "createTextNode", avm, [nodeProto](Avm& a, const Value&, const Args& args) {
        return Value(makeNode(a, nodePrototype(a, nodeProto), XmlNode::Text, arg(args, 0)));
    });
    nodeMethod(avm, proto, "toString", [](Avm& a, XmlNode& n, const Args&) { return Value(documentMarkup(a, n)); });
    proto->setHidden(QStringLiteral("ignoreWhite"), Value(false));
}

} // namespace

void installXml(Avm& avm)
{
    Object* nodeProto = nativeClass(avm, "XMLNode", [](Avm& a, const Value& self, const Args& args) {
        if (!self.object())
            return Value();
        return Value(makeNode(a, self.object()->prototype(), a.toInt32(arg(args, 0)), arg(args, 1)));
    });
    installNodeProperties(avm, nodeProto);
    installNodeMethods(avm, nodeProto);
    installDocument(avm, nodeProto);
}

} // namespace swf
