#pragma once

#include <QString>
#include <cstring>
#include <new>
#include <utility>

namespace swf {

class Object;

// A script value: undefined, null, boolean, number, string or a reference to an object (objects
// live as long as the runtime that made them). One word of payload beside the type: numbers,
// booleans and objects are stored in place, strings share their text with every copy.
class Value {
public:
    enum class Type : quint8 { Undefined, Null, Boolean, Number, String, Object };

    Value() : m_payload{} {}   // zeroed whole, so copying it copies no unset bytes
    Value(bool value) : m_type(Type::Boolean), m_bool(value) {}
    Value(double value) : m_type(Type::Number), m_number(value) {}
    Value(int value) : Value(static_cast<double>(value)) {}
    Value(const QString& value) : m_type(Type::String) { new (&m_string) QString(value); }
    Value(QString&& value) : m_type(Type::String) { new (&m_string) QString(std::move(value)); }
    Value(const char* value) = delete;
    Value(Object* object) : m_type(object ? Type::Object : Type::Null), m_object(object) {}
    static Value null() { return Value(static_cast<Object*>(nullptr)); }

    Value(const Value& other) : m_type(other.m_type) { copyPayload(other); }
    Value(Value&& other) noexcept : m_type(other.m_type) { movePayload(std::move(other)); }
    Value& operator=(const Value& other)
    {
        if (this != &other) {
            release();
            m_type = other.m_type;
            copyPayload(other);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept
    {
        if (this != &other) {
            release();
            m_type = other.m_type;
            movePayload(std::move(other));
        }
        return *this;
    }
    ~Value() { release(); }

    Type type() const { return m_type; }
    bool isUndefined() const { return m_type == Type::Undefined; }
    bool isNull() const { return m_type == Type::Null; }
    bool isNullish() const { return m_type == Type::Undefined || m_type == Type::Null; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isString() const { return m_type == Type::String; }
    bool isObject() const { return m_type == Type::Object; }

    // The payload of the value's own type; other types read as false, 0 and the empty text.
    bool boolean() const { return m_type == Type::Boolean && m_bool; }
    double number() const { return m_type == Type::Number ? m_number : 0; }
    const QString& string() const { return m_type == Type::String ? m_string : emptyString(); }
    Object* object() const { return m_type == Type::Object ? m_object : nullptr; }
    // The text of a string value moved out, leaving the value an empty string.
    QString takeString() { return m_type == Type::String ? std::move(m_string) : QString(); }

private:
    static const QString& emptyString();
    void copyPayload(const Value& other)
    {
        if (other.m_type == Type::String)
            new (&m_string) QString(other.m_string);
        else
            std::memcpy(static_cast<void*>(&m_payload), &other.m_payload, sizeof m_payload);
    }
    void movePayload(Value&& other)
    {
        if (other.m_type == Type::String)
            new (&m_string) QString(std::move(other.m_string));
        else
            std::memcpy(static_cast<void*>(&m_payload), &other.m_payload, sizeof m_payload);
    }
    void release()
    {
        if (m_type == Type::String)
            m_string.~QString();
    }

    // The payload's bytes, copied whole for every type but strings.
    struct Payload {
        alignas(QString) unsigned char bytes[sizeof(QString)];
    };

    Type m_type = Type::Undefined;
    union {
        Payload m_payload;
        bool m_bool;
        double m_number;
        Object* m_object;
        QString m_string;
    };
};

} // namespace swf
