#include "ArrayObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swf {

std::optional<qint32> ArrayObject::indexOf(const QString& name)
{
    if (name.isEmpty() || name.size() > 10 || (name.size() > 1 && name.front() == QLatin1Char('0')))
        return std::nullopt;
    qint64 index = 0;
    for (const QChar c : name) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        index = index * 10 + (c.unicode() - '0');
    }
    if (index >= std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(index);
}

void ArrayObject::setLength(qint32 length)
{
    m_elements.erase(m_elements.lower_bound(std::max(length, 0)), m_elements.end());
    m_length = length;
}

Value ArrayObject::at(qint32 index) const
{
    const auto it = m_elements.find(index);
    return it == m_elements.end() ? Value() : it->second.value;
}

void ArrayObject::set(qint32 index, const Value& value)
{
    auto [it, made] = m_elements.try_emplace(index);
    it->second.value = value;
    if (made)
        it->second.order = ++m_nextOrder;
    if (index >= m_length)
        m_length = index + 1;
}

void ArrayObject::push(const Value& value)
{
    set(std::max(m_length, 0), value);
}

std::vector<Value> ArrayObject::items() const
{
    std::vector<Value> items(static_cast<std::size_t>(std::max(m_length, 0)));
    for (const auto& [index, element] : m_elements)
        items[static_cast<std::size_t>(index)] = element.value;
    return items;
}

void ArrayObject::assign(const std::vector<Value>& items)
{
    m_elements.clear();
    m_length = 0;
    for (const Value& item : items)
        push(item);
}

std::optional<Value> ArrayObject::getOwn(const QString& name, bool caseSensitive) const
{
    if (const auto index = indexOf(name)) {
        const auto it = m_elements.find(*index);
        return it == m_elements.end() ? std::nullopt : std::optional<Value>(it->second.value);
    }
    if (name == QLatin1String("length"))
        return Value(m_length);
    return Object::getOwn(name, caseSensitive);
}

// A length that is no number leaves the array alone.
void ArrayObject::setOwn(const QString& name, const Value& value, bool caseSensitive)
{
    if (const auto index = indexOf(name)) {
        set(*index, value);
        return;
    }
    if (name == QLatin1String("length")) {
        if (value.isNumber() && std::isfinite(value.number()))
            setLength(static_cast<qint32>(std::clamp(value.number(), -2147483648.0, 2147483647.0)));
        return;
    }
    if (!Object::getOwn(name, true))
        m_namedOrder.insert(name, ++m_nextOrder);
    Object::setOwn(name, value, caseSensitive);
}

bool ArrayObject::removeOwn(const QString& name, bool caseSensitive)
{
    if (const auto index = indexOf(name))
        return m_elements.erase(*index) > 0;
    return Object::removeOwn(name, caseSensitive);
}

std::vector<QString> ArrayObject::enumerableNames() const
{
    std::vector<std::pair<quint64, QString>> ordered;
    for (const QString& name : Object::enumerableNames())
        ordered.emplace_back(m_namedOrder.value(name), name);
    for (const auto& [index, element] : m_elements)
        ordered.emplace_back(element.order, QString::number(index));
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QString> names;
    names.reserve(ordered.size());
    for (auto& entry : ordered)
        names.push_back(std::move(entry.second));
    return names;
}

std::vector<QString> ArrayObject::ownNames() const
{
    std::vector<QString> names = Object::ownNames();
    for (const auto& [index, element] : m_elements)
        names.push_back(QString::number(index));
    return names;
}

void ArrayObject::appendReferences(std::vector<Object*>& found) const
{
    Object::appendReferences(found);
    for (const auto& [index, element] : m_elements) {
        if (Object* object = element.value.object())
            found.push_back(object);
    }
}

} // namespace swf
