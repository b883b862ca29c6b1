#pragma once

#include "Object.h"

#include <QHash>
#include <map>

namespace swf {

// An array: elements by index, kept apart from the named properties so that long arrays stay
// cheap, and a "length" that follows the highest index and truncates when set. for..in sees
// elements and named properties together, newest first.
class ArrayObject : public Object {
public:
    explicit ArrayObject(Object* prototype) : Object(prototype) {}

    // The index a property name stands for: decimal digits without a leading zero.
    static std::optional<qint32> indexOf(const QString& name);

    qint32 length() const { return m_length; }
    void setLength(qint32 length);
    bool has(qint32 index) const { return m_elements.contains(index); }
    Value at(qint32 index) const;   // undefined at a hole
    void set(qint32 index, const Value& value);
    void push(const Value& value);
    // Elements 0 .. length - 1 with holes as undefined; the length must be affordable.
    std::vector<Value> items() const;
    // Makes the array hold exactly these elements.
    void assign(const std::vector<Value>& items);

    std::optional<Value> getOwn(const QString& name, bool caseSensitive) const override;
    void setOwn(const QString& name, const Value& value, bool caseSensitive) override;
    bool removeOwn(const QString& name, bool caseSensitive) override;
    std::vector<QString> enumerableNames() const override;
    std::vector<QString> ownNames() const override;
    void appendReferences(std::vector<Object*>& found) const override;
    QString className() const override { return QStringLiteral("Array"); }

private:
    struct Element {
        Value value;
        quint64 order = 0;   // when the element was made, for for..in
    };

    std::map<qint32, Element> m_elements;
    QHash<QString, quint64> m_namedOrder;   // when each named property was made
    qint32 m_length = 0;
    quint64 m_nextOrder = 0;
};

} // namespace swf
