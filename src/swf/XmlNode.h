#pragma once

#include "Object.h"

#include <QString>
#include <optional>
#include <vector>

namespace swf {

class ArrayObject;
class Avm;

// A node of an XML tree (XMLNode, and XML for a whole document): an element with a name,
// attributes and children, or a text node with a value. The tree never holds a cycle: a node is
// never made a child of itself or of one of its descendants.
class XmlNode : public Object {
public:
    enum Type { Element = 1, Text = 3 };

    XmlNode(Avm& avm, Object* prototype, int type);

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    // An element's name and a text node's value; null (none) for the other kind.
    const std::optional<QString>& name() const { return m_name; }
    void setName(const std::optional<QString>& name) { m_name = name; }
    const std::optional<QString>& value() const { return m_value; }
    void setValue(const std::optional<QString>& value) { m_value = value; }
    Object* attributes() const { return m_attributes; }
    void setAttributes(Object* attributes) { m_attributes = attributes; }

    XmlNode* parent() const { return m_parent; }
    const std::vector<XmlNode*>& children() const { return m_children; }
    // The array scripts see as childNodes; the same array, kept up to date.
    ArrayObject* childArray();
    XmlNode* sibling(int offset) const;

    bool isAncestorOf(const XmlNode* node) const;
    // Inserts a node (taken from its old parent) before a child, or last when before is null.
    // False when that would make a cycle or before is not a child of this node.
    bool insert(XmlNode* node, XmlNode* before);
    void remove();
    void removeChildren();
    // A copy of the node, of its whole subtree when deep.
    XmlNode* clone(bool deep) const;

    // The markup: elements with their attributes and children, text escaped.
    QString toMarkup() const;

    void appendReferences(std::vector<Object*>& found) const override;
    QString className() const override { return QStringLiteral("XMLNode"); }

private:
    XmlNode* copy() const;
    void syncChildArray();

    Avm& m_avm;
    int m_type;
    std::optional<QString> m_name;
    std::optional<QString> m_value;
    Object* m_attributes;
    XmlNode* m_parent = nullptr;
    std::vector<XmlNode*> m_children;
    ArrayObject* m_childArray = nullptr;
};

// The text with &, <, >, " and ' written as entities.
QString escapeXml(const QString& text);

} // namespace swf
