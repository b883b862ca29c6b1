#include "XmlNode.h"

#include "ArrayObject.h"
#include "Avm.h"

#include <algorithm>

namespace swf {

QString escapeXml(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': escaped += QLatin1String("&amp;"); break;
        case '<': escaped += QLatin1String("&lt;"); break;
        case '>': escaped += QLatin1String("&gt;"); break;
        case '"': escaped += QLatin1String("&quot;"); break;
        case '\'': escaped += QLatin1String("&apos;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

XmlNode::XmlNode(Avm& avm, Object* prototype, int type)
    : Object(prototype), m_avm(avm), m_type(type), m_attributes(avm.newObject())
{
}

ArrayObject* XmlNode::childArray()
{
    if (!m_childArray) {
        m_childArray = m_avm.newArray();
        syncChildArray();
    }
    return m_childArray;
}

void XmlNode::syncChildArray()
{
    if (!m_childArray)
        return;
    m_childArray->setOwn(QStringLiteral("length"), Value(0), true);
    for (XmlNode* child : m_children)
        m_childArray->push(Value(child));
}

XmlNode* XmlNode::sibling(int offset) const
{
    if (!m_parent)
        return nullptr;
    const auto& siblings = m_parent->m_children;
    const auto at = std::find(siblings.begin(), siblings.end(), this) - siblings.begin() + offset;
    return at >= 0 && at < static_cast<std::ptrdiff_t>(siblings.size()) ? siblings[static_cast<std::size_t>(at)] : nullptr;
}

bool XmlNode::isAncestorOf(const XmlNode* node) const
{
    for (; node; node = node->m_parent) {
        if (node == this)
            return true;
    }
    return false;
}

bool XmlNode::insert(XmlNode* node, XmlNode* before)
{
    if (!node || node->m_parent == this || (before && before->m_parent != this))
        return false;
    // Only a node with children can be above this one: new nodes skip the walk up the tree.
    if (node == this || (!node->m_children.empty() && node->isAncestorOf(this)))
        return false;
    node->remove();
    const auto at = before ? std::find(m_children.begin(), m_children.end(), before) : m_children.end();
    m_children.insert(at, node);
    node->m_parent = this;
    // Appending to an array that still matches the children stays cheap for long lists.
    if (!before && m_childArray && m_childArray->length() + 1 == static_cast<int>(m_children.size()))
        m_childArray->push(Value(node));
    else
        syncChildArray();
    return true;
}

void XmlNode::remove()
{
    if (!m_parent)
        return;
    std::erase(m_parent->m_children, this);
    m_parent->syncChildArray();
    m_parent = nullptr;
}

void XmlNode::removeChildren()
{
    for (XmlNode* child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
    syncChildArray();
}

XmlNode* XmlNode::copy() const
{
    auto* node = m_avm.make<XmlNode>(m_avm, prototype(), m_type);
    node->m_name = m_name;
    node->m_value = m_value;
    const std::vector<QString> names = m_attributes->enumerableNames();   // newest first
    for (auto it = names.rbegin(); it != names.rend(); ++it)   // so the copy lists them alike
        node->m_attributes->setOwn(*it, m_attributes->getOwn(*it, true).value_or(Value()), true);
    return node;
}

// Walks the tree with a list of its own, so that a deep tree cannot exhaust the call stack.
XmlNode* XmlNode::clone(bool deep) const
{
    XmlNode* top = copy();
    std::vector<std::pair<const XmlNode*, XmlNode*>> pending;
    if (deep)
        pending.emplace_back(this, top);
    while (!pending.empty()) {
        const auto [source, target] = pending.back();
        pending.pop_back();
        m_avm.countInstructions(static_cast<qint64>(source->m_children.size()));
        for (const XmlNode* child : source->m_children) {
            XmlNode* made = child->copy();
            made->m_parent = target;
            target->m_children.push_back(made);
            pending.emplace_back(child, made);
        }
    }
    return top;
}

QString XmlNode::toMarkup() const
{
    // Each entry: a node to open, or (node == null) a closing tag to write.
    struct Step {
        const XmlNode* node;
        QString closing;
    };
    QString markup;
    std::vector<Step> steps{{this, QString()}};
    while (!steps.empty()) {
        const Step step = std::move(steps.back());
        steps.pop_back();
        if (!step.node) {
            markup += step.closing;
            continue;
        }
        const XmlNode& node = *step.node;
        m_avm.countInstruction();
        if (markup.size() > Avm::kMaxTextLength)
            m_avm.chargeText(markup.size());   // stops the script
        if (node.m_type != Element) {
            markup += escapeXml(node.m_value.value_or(QString()));
            continue;
        }
        if (node.m_name) {
            markup += QLatin1Char('<') + *node.m_name;
            for (const QString& name : node.m_attributes->enumerableNames()) {   // in for..in order
                const Value value = m_avm.getMember(Value(node.m_attributes), name);
                markup += QLatin1Char(' ') + name + QLatin1String("=\"") + escapeXml(m_avm.toString(value)) + QLatin1Char('"');
            }
            if (node.m_children.empty()) {
                markup += QLatin1String(" />");
                continue;
            }
            markup += QLatin1Char('>');
            steps.push_back({nullptr, QLatin1String("</") + *node.m_name + QLatin1Char('>')});
        }
        for (auto it = node.m_children.rbegin(); it != node.m_children.rend(); ++it)
            steps.push_back({*it, QString()});
    }
    m_avm.chargeText(markup.size());
    return markup;
}

void XmlNode::appendReferences(std::vector<Object*>& found) const
{
    Object::appendReferences(found);
    found.push_back(m_attributes);
    found.push_back(m_parent);
    found.push_back(m_childArray);
    found.insert(found.end(), m_children.begin(), m_children.end());
}

} // namespace swf
