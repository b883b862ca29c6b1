#include "PrimitiveObject.h"

namespace swf {

Value PrimitiveObject::unwrap(const Value& value)
{
    const auto* wrapper = dynamic_cast<const PrimitiveObject*>(value.object());
    return wrapper ? wrapper->m_value : value;
}

std::optional<Value> PrimitiveObject::getOwn(const QString& name, bool caseSensitive) const
{
    if (m_value.isString() && name == QLatin1String("length"))
        return Value(static_cast<int>(m_value.string().size()));
    return Object::getOwn(name, caseSensitive);
}

QString PrimitiveObject::className() const
{
    if (m_value.isString())
        return QStringLiteral("String");
    return m_value.isNumber() ? QStringLiteral("Number") : QStringLiteral("Boolean");
}

} // namespace swf
