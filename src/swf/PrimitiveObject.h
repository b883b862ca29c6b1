#pragma once

#include "Object.h"

namespace swf {

// A string, number or boolean wrapped as an object (new String("a"), with ("a") { … }). Holds
// no references to other objects besides its prototype.
class PrimitiveObject : public Object {
public:
    PrimitiveObject(Object* prototype, const Value& value) : Object(prototype), m_value(value) {}

    const Value& value() const { return m_value; }
    // The wrapped value of a wrapper, any other value as it is.
    static Value unwrap(const Value& value);

    std::optional<Value> getOwn(const QString& name, bool caseSensitive) const override;
    QString className() const override;

private:
    Value m_value;
};

} // namespace swf
