#include "ArrayObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swf {

Value ArrayObject::at(int index) const
{
    return getOwn(QString::number(index), true).value_or(Value());
}

void ArrayObject::push(const Value& value)
{
    setOwn(QString::number(m_length), value, true);
}

std::optional<Value> ArrayObject::getOwn(const QString& name, bool caseSensitive) const
{
    if (name == QLatin1String("length"))
        return Value(m_length);
    return Object::getOwn(name, caseSensitive);
}

void ArrayObject::setOwn(const QString& name, const Value& value, bool caseSensitive)
{
    if (name == QLatin1String("length")) {
        const int newLength = value.isNumber() && std::isfinite(value.number())
                                  ? static_cast<int>(std::clamp(value.number(), 0.0, double(std::numeric_limits<int>::max())))
                                  : m_length;
        if (newLength < m_length)
            removeOwnIf([newLength](const QString& key) {
                bool numeric = false;
                const int index = key.toInt(&numeric);
                return numeric && index >= newLength && key == QString::number(index);
            });
        m_length = newLength;
        return;
    }
    Object::setOwn(name, value, caseSensitive);
    bool numeric = false;
    const int index = name.toInt(&numeric);
    if (numeric && index >= m_length)
        m_length = index + 1;
}

} // namespace swf
