/*
 * Turns a shared object's data into the bytes of a .sol file and back. write builds the body with
 * one Writer (signature, name, a zero word, then the top-level properties) and puts before it a
 * second Writer's header with the marker 0x00bf and the body's length. read checks that header and
 * the signature, then sets each name and value pair on the data until the bytes run out. Writer
 * and Reader both number objects in the order they first meet them, so a Reference index written
 * for a repeated object finds the same object again. Every value written or read counts one
 * instruction on the Avm.
 */
#include "SolFile.h"

#include "ArrayObject.h"
#include "Avm.h"
#include "ByteReader.h"
#include "SwfError.h"

#include <QtEndian>
#include <cstring>
#include <unordered_map>

namespace swf {

namespace {

enum Marker : quint8 {
    Number = 0x00, Boolean = 0x01, String = 0x02, ObjectStart = 0x03, Null = 0x05, Undefined = 0x06,
    Reference = 0x07, EcmaArray = 0x08, ObjectEnd = 0x09, StrictArray = 0x0a, Date = 0x0b, LongString = 0x0c,
    TypedObject = 0x10,
};

// Nesting deeper than this is neither written nor read.
constexpr int kMaxDepth = 256;

// Writes big-endian. m_seen maps each object already written to its index, so an object met again,
// including one that contains itself, becomes a Reference and is not written a second time.
class Writer {
public:
    explicit Writer(Avm& avm) : m_avm(avm) {}

    QByteArray bytes;

    void u8(quint8 value) { bytes.append(char(value)); }
    void u16(quint16 value) { u8(quint8(value >> 8)); u8(quint8(value)); }
    void u32(quint32 value) { u16(quint16(value >> 16)); u16(quint16(value)); }
    // The double's bit pattern goes out high word first, which is big-endian IEEE 754 and the
    // order Reader::f64 reads back.
    void f64(double value)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u32(quint32(bits >> 32));
        u32(quint32(bits));
    }
    void name(const QString& text)
    {
        // Cut to 65535 UTF-8 bytes so that the length fits in the 16 bits written before it.
        const QByteArray utf8 = text.toUtf8().left(0xffff);
        u16(quint16(utf8.size()));
        bytes.append(utf8);
    }

    // Primitives are always stored; an object is stored unless it is a function or a clip.
    static bool isStored(const Value& value)
    {
        Object* object = value.object();
        return !object || (!object->asFunction() && !object->asClip());
    }

    void value(const Value& value, int depth)
    {
        m_avm.countInstruction();
        switch (value.type()) {
        case Value::Type::Undefined: u8(Undefined); return;
        case Value::Type::Null: u8(Null); return;
        case Value::Type::Boolean: u8(Boolean); u8(value.boolean()); return;
        case Value::Type::Number: u8(Number); f64(value.number()); return;
        case Value::Type::String: string(value.string()); return;
        case Value::Type::Object: object(value.object(), depth); return;
        }
    }

    void string(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // Text over 65535 UTF-8 bytes needs a 32-bit length, so a 70000-byte string is written as
        // LongString, then 70000 as a u32, then the bytes.
        if (utf8.size() > 0xffff) {
            u8(LongString);
            u32(quint32(utf8.size()));
        } else {
            u8(String);
            u16(quint16(utf8.size()));
        }
        bytes.append(utf8);
    }

    void object(Object* object, int depth)
    {
        // Checked before the depth limit, so an object already written stays a Reference even
        // where it is met again past the limit.
        if (const auto seen = m_seen.find(object); seen != m_seen.end()) {
            u8(Reference);
            u16(seen->second);
            return;
        }
        // An object this deep is written as undefined and is not numbered.
        if (depth >= kMaxDepth) {
            u8(Undefined);
            return;
        }
        // The index is the number of objects numbered before this one, held at 0xffff once that
        // count passes it.
        m_seen.emplace(object, quint16(std::min<std::size_t>(m_seen.size(), 0xffff)));
        auto* array = dynamic_cast<ArrayObject*>(object);
        if (array) {
            u8(EcmaArray);
            // An array writes its length, then its elements and other properties by name, just as
            // an object does.
            u32(quint32(array->length()));
        } else {
            u8(ObjectStart);
        }
        properties(object, depth + 1, false);
        // An empty name followed by ObjectEnd closes the object; Reader::fill looks for this pair.
        u16(0);
        u8(ObjectEnd);
    }

    // The stored properties in creation order (array elements first, by index, as arrays keep
    // them); those at the top of the file are each followed by a zero byte.
    void properties(Object* object, int depth, bool padded)
    {
        // Reversing the newest-first list gives creation order.
        const std::vector<QString> names = object->enumerableNames();   // newest first
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            const Value item = m_avm.getMember(Value(object), *it);
            if (!isStored(item))
                continue;
            name(*it);
            value(item, depth);
            // Only the top-level properties are padded; read skips this byte after each of them.
            if (padded)
                u8(0);
        }
    }

private:
    Avm& m_avm;
    std::unordered_map<Object*, quint16> m_seen;
};

// Reads big-endian through the ByteReader. m_objects lists each object and array in the order it
// was made, and a Reference's index is looked up there.
class Reader {
public:
    Reader(Avm& avm, const QByteArray& bytes) : m_avm(avm), m_in(bytes) {}

    ByteReader& in() { return m_in; }

    quint16 u16() { return qFromBigEndian<quint16>(take(2).constData()); }
    quint32 u32() { return qFromBigEndian<quint32>(take(4).constData()); }
    double f64()
    {
        const quint64 bits = qFromBigEndian<quint64>(take(8).constData());
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    QString text(qsizetype length) { return QString::fromUtf8(take(length)); }
    QString name() { return text(u16()); }

    Value value(int depth)
    {
        if (depth > kMaxDepth)
            throw SwfError(QStringLiteral("Shared object nested too deep"));
        m_avm.countInstruction();
        switch (m_in.u8()) {
        case Number: return Value(f64());
        case Boolean: return Value(m_in.u8() != 0);
        case String: return Value(name());
        case LongString: return Value(text(u32()));
        case Null: return Value::null();
        case Undefined: return Value();
        case Reference: {
            const quint16 index = u16();
            // An index past the objects read so far gives undefined instead of an error.
            return index < m_objects.size() ? Value(m_objects[index]) : Value();
        }
        // A Date is read back as its time number; the 16 bits after it are skipped.
        case Date: { const double time = f64(); u16(); return Value(time); }
        case ObjectStart: return Value(fill(m_avm.newObject(), depth));
        // The class name is read and dropped, so the value becomes a plain object.
        case TypedObject: name(); return Value(fill(m_avm.newObject(), depth));
        // The element count is skipped because the elements follow as named properties.
        case EcmaArray: u32(); return Value(fill(m_avm.newArray(), depth));
        case StrictArray: return Value(strictArray(depth));
        default: throw SwfError(QStringLiteral("Unknown value in a shared object"));
        }
    }

    // Properties up to the end marker.
    Object* fill(Object* object, int depth)
    {
        // Numbered before its properties are read, so a Reference inside the object to the object
        // itself resolves.
        m_objects.push_back(object);
        for (QString key = name();; key = name()) {
            // The end byte is read only after an empty name; an empty name followed by anything
            // but ObjectEnd is damage.
            if (key.isEmpty() && m_in.u8() == ObjectEnd)
                return object;
            if (key.isEmpty())
                throw SwfError(QStringLiteral("Damaged object in a shared object"));
            object->setOwn(key, value(depth + 1), true);
        }
    }

private:
    QByteArray take(qsizetype length) { return m_in.bytes(length); }   // throws past the end

    ArrayObject* strictArray(int depth)
    {
        ArrayObject* array = m_avm.newArray();
        m_objects.push_back(array);
        const quint32 count = u32();
        // Reading also stops where the data ends, so a count larger than the elements present ends
        // there.
        for (quint32 i = 0; i < count && !m_in.atEnd(); ++i)
            array->push(value(depth + 1));
        return array;
    }

    Avm& m_avm;
    ByteReader m_in;
    std::vector<Object*> m_objects;
};

const QByteArray kSignature("TCSO\0\x04\0\0\0\0", 10);

} // namespace

namespace SolFile {

QByteArray write(Avm& avm, const QString& name, Object* data)
{
    Writer body(avm);
    body.bytes = kSignature;
    body.name(name);
    body.u32(0);   // AMF0
    body.properties(data, 0, true);
    Writer file(avm);
    // The length counts only the body, not these six header bytes.
    file.u16(0x00bf);
    file.u32(quint32(body.bytes.size()));
    return file.bytes + body.bytes;
}

bool read(Avm& avm, const QByteArray& bytes, Object* data)
{
    Reader reader(avm, bytes);
    try {
        // A file with a different leading marker is refused before anything is set on the data.
        if (reader.u16() != 0x00bf)
            return false;
        // The body length is read but not checked.
        reader.u32();
        if (reader.text(kSignature.size()) != QString::fromLatin1(kSignature))
            return false;
        reader.name();
        reader.u32();
        while (!reader.in().atEnd()) {
            const QString key = reader.name();
            // Each property is set as soon as it is read, so those read before a damaged value
            // stay on the data.
            data->setOwn(key, reader.value(0), true);
            // Skips the padding byte that write puts after every top-level property.
            reader.in().u8();
        }
    } catch (const SwfError&) {
        return false;
    }
    return true;
}

} // namespace SolFile

} // namespace swf
