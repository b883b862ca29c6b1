#pragma once

#include "NativeState.h"
#include "Value.h"

#include <QMultiHash>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace swf {

class Activation;
class FunctionObject;
class MovieClip;

// A script object: named properties in creation order and a prototype. Subclasses add arrays,
// functions and the objects that stand for movie clips.
class Object {
public:
    // The attribute bits of a property, as ASSetPropFlags sets them. The version bits hide a
    // property from movies of some versions.
    enum Flag : quint16 {
        DontEnum = 0x1,   // left out of for..in
        DontDelete = 0x2,
        ReadOnly = 0x4,
        OnlyVersion6Up = 0x80,
        IgnoredByVersion6 = 0x100,
        OnlyVersion7Up = 0x400,
        OnlyVersion8Up = 0x1000,
        OnlyVersion9Up = 0x2000,
        OnlyVersion10Up = 0x4000,
    };
    struct Property {
        QString name;
        Value value;
        quint16 flags = 0;
        bool invisible = false;     // hidden from this movie's version by its flags
        Object* getter = nullptr;   // addProperty: the value comes from these functions
        Object* setter = nullptr;
    };
    static bool hiddenFromVersion(quint16 flags, int version);
    // Object.watch: a function called with the old and new value before a property is set.
    struct Watch {
        QString name;
        Value callback;
        Value userData;
        bool running = false;   // a set made by the callback itself calls it no more
    };

    explicit Object(Object* prototype = nullptr) : m_prototype(prototype) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Object* prototype() const { return m_prototype; }
    void setPrototype(Object* prototype) { m_prototype = prototype; }
    // What scripts read as __proto__.
    virtual Object* scriptPrototype() const { return m_prototype; }

    // Stores the string, number or boolean of a Boolean, Number or String object (new Number(5),
    // or super() in a class that extends one).
    void setPrimitive(const Value& value) { m_primitive = std::make_unique<Value>(value); }
    // The primitive of an object that holds one, any other value as it is.
    static Value unwrap(const Value& value);

    virtual std::optional<Value> getOwn(const QString& name, bool caseSensitive) const;
    virtual void setOwn(const QString& name, const Value& value, bool caseSensitive);
    virtual bool removeOwn(const QString& name, bool caseSensitive);
    void removeOwnIf(const std::function<bool(const QString& name)>& predicate);
    std::size_t propertyCount() const { return m_properties.size(); }
    void setHidden(const QString& name, const Value& value);   // a DontEnum property
    // Sets and clears attribute bits of the properties a predicate selects, invisible ones too.
    void changeFlags(const std::function<bool(const QString& name)>& selects, quint16 set, quint16 clear, int version);
    void addAccessor(const QString& name, Object* getter, Object* setter);
    const Property* accessor(const QString& name, bool caseSensitive) const;
    virtual std::vector<QString> enumerableNames() const;
    void watch(const QString& name, const Value& callback, const Value& userData, bool caseSensitive);
    bool unwatch(const QString& name, bool caseSensitive);
    Watch* watchOf(const QString& name, bool caseSensitive);
    virtual std::vector<QString> ownNames() const;   // DontEnum ones too, in creation order
    // The visible property of that name, or null.
    Property* find(const QString& name, bool caseSensitive);
    const Property* find(const QString& name, bool caseSensitive) const;

    // The prototypes of the interfaces this prototype's class implements (ImplementsOp).
    const std::vector<Object*>& interfaces() const { return m_interfaces; }
    void setInterfaces(std::vector<Object*> interfaces) { m_interfaces = std::move(interfaces); }

    // The collector's view: objects this one keeps alive, and the mark of a collection.
    virtual void appendReferences(std::vector<Object*>& found) const;
    bool isMarked() const { return m_marked; }
    void setMarked(bool marked) { m_marked = marked; }

    // The state of a built-in class whose constructor ran on the object; null for others.
    NativeState* nativeState() const { return m_nativeState.get(); }
    void setNativeState(std::unique_ptr<NativeState> state) { m_nativeState = std::move(state); }

    virtual FunctionObject* asFunction() { return nullptr; }
    virtual Activation* asActivation() { return nullptr; }
    virtual MovieClip* asClip() const { return nullptr; }
    // A movie clip's object, also once its clip is gone (asClip then finds no clip).
    virtual bool refersToClip() const { return false; }
    virtual QString className() const { return QStringLiteral("Object"); }

private:
    // Objects with more properties than this find them through an index by case-folded name.
    static constexpr std::size_t kUnindexedProperties = 16;

    Property& append(const QString& name, const Value& value);
    Property& slot(const QString& name);
    Property* findAny(const QString& name, Qt::CaseSensitivity cs);
    Property* findIndexed(const QString& name, Qt::CaseSensitivity cs);
    void rebuildIndex();

    Object* m_prototype;
    std::vector<Property> m_properties;
    std::vector<Watch> m_watches;
    std::vector<Object*> m_interfaces;
    bool m_hasAccessors = false;   // spares lookups the search for getters on most objects
    QMultiHash<QString, std::size_t> m_index;
    std::unique_ptr<NativeState> m_nativeState;
    std::unique_ptr<Value> m_primitive;
    bool m_marked = false;
};

} // namespace swf
