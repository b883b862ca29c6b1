/*
 * Keeps an object's own properties in a vector in creation order, matched case-sensitively or not.
 * Past kUnindexedProperties, an index from case-folded name to position speeds lookups; removals
 * clear it and it is rebuilt on demand. Each property carries flags and an invisible mark derived
 * from its version bits, which find honours and enumerableNames does not. The object also holds
 * watches, getter and setter pairs, a wrapped primitive and native state, and appendReferences
 * lists the objects they keep.
 */
#include "Object.h"

#include <algorithm>

namespace swf {

namespace {

// Exact names compare inline: most lookups are of short names, and most of them match exactly.
bool sameName(const QString& a, const QString& b, Qt::CaseSensitivity cs)
{
    if (a.size() != b.size())
        return false;
    // Equal data pointers catch shared copies without reading characters. Only case-insensitive
    // lookups pay for the slower compare.
    if (a.constData() == b.constData() || std::equal(a.begin(), a.end(), b.begin()))
        return true;
    return cs == Qt::CaseInsensitive && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool Object::hiddenFromVersion(quint16 flags, int version)
{
    // Each version bit hides the property below its version, and IgnoredByVersion6 hides it only
    // at exactly 6. Example: OnlyVersion7Up is hidden at version 6 and visible at 7.
    return ((flags & OnlyVersion6Up) && version < 6) || ((flags & IgnoredByVersion6) && version == 6)
           || ((flags & OnlyVersion7Up) && version < 7) || ((flags & OnlyVersion8Up) && version < 8)
           || ((flags & OnlyVersion9Up) && version < 9) || ((flags & OnlyVersion10Up) && version < 10);
}

Object::Property* Object::find(const QString& name, bool caseSensitive)
{
    Property* property = findAny(name, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return property && !property->invisible ? property : nullptr;
}

Object::Property* Object::findAny(const QString& name, Qt::CaseSensitivity cs)
{
    if (m_properties.size() > kUnindexedProperties)
        return findIndexed(name, cs);
    for (Property& property : m_properties) {
        if (sameName(property.name, name, cs))
            return &property;
    }
    return nullptr;
}

// The first property in creation order that matches, as the plain scan finds it.
Object::Property* Object::findIndexed(const QString& name, Qt::CaseSensitivity cs)
{
    // An empty index was cleared or never built, so it is rebuilt here from all properties.
    if (m_index.isEmpty())
        rebuildIndex();
    std::size_t first = m_properties.size();
    // Case folding puts every spelling of a name in one bucket. Keeping the lowest matching
    // position makes case-sensitive lookups and duplicate spellings agree with the linear scan.
    const auto [begin, end] = m_index.equal_range(name.toCaseFolded());
    for (auto it = begin; it != end; ++it) {
        if (*it < first && sameName(m_properties[*it].name, name, cs))
            first = *it;
    }
    return first < m_properties.size() ? &m_properties[first] : nullptr;
}

void Object::rebuildIndex()
{
    m_index.clear();
    for (std::size_t i = 0; i < m_properties.size(); ++i)
        m_index.insert(m_properties[i].name.toCaseFolded(), i);
}

const Object::Property* Object::find(const QString& name, bool caseSensitive) const
{
    return const_cast<Object*>(this)->find(name, caseSensitive);
}

Value Object::unwrap(const Value& value)
{
    const Object* object = value.object();
    return object && object->m_primitive ? *object->m_primitive : value;
}

// A String object has the length of its text.
std::optional<Value> Object::getOwn(const QString& name, bool caseSensitive) const
{
    // A String wrapper computes length from its text, which shadows any stored property of that
    // name.
    if (m_primitive && m_primitive->isString() && name == QLatin1String("length"))
        return Value(static_cast<int>(m_primitive->string().size()));
    if (const Property* property = find(name, caseSensitive))
        return property->value;
    return std::nullopt;
}

void Object::setOwn(const QString& name, const Value& value, bool caseSensitive)
{
    if (Property* property = find(name, caseSensitive)) {
        // A ReadOnly property keeps its old value without complaint, and no new property of that
        // name is appended.
        if (!(property->flags & ReadOnly))
            property->value = value;
        return;
    }
    append(name, value);
}

Object::Property& Object::append(const QString& name, const Value& value)
{
    m_properties.push_back({name, value});
    // An index not yet built stays empty, because findIndexed builds it in full on first use.
    if (!m_index.isEmpty())
        m_index.insert(name.toCaseFolded(), m_properties.size() - 1);
    return m_properties.back();
}

// The stored property of that exact name, made when missing. Subclasses that keep some names
// elsewhere (an array's length, a clip's _x) are bypassed, so the slot always exists.
Object::Property& Object::slot(const QString& name)
{
    // find is case-sensitive here and treats an invisible property as missing. In that case a
    // second slot of the same name is appended after it.
    if (Property* property = find(name, true))
        return *property;
    return append(name, Value());
}

bool Object::removeOwn(const QString& name, bool caseSensitive)
{
    Property* property = find(name, caseSensitive);
    // Missing, invisible or DontDelete properties stay, and the call returns false.
    if (!property || (property->flags & DontDelete))
        return false;
    m_properties.erase(m_properties.begin() + (property - m_properties.data()));
    m_index.clear();   // positions moved; rebuilt when next needed
    return true;
}

void Object::removeOwnIf(const std::function<bool(const QString& name)>& predicate)
{
    // Unlike removeOwn, this ignores DontDelete and invisibility and removes every matching name.
    std::erase_if(m_properties, [&](const Property& property) { return predicate(property.name); });
    m_index.clear();
}

void Object::setHidden(const QString& name, const Value& value)
{
    Property& property = slot(name);
    property.value = value;
    property.flags |= DontEnum;
}

void Object::changeFlags(const std::function<bool(const QString& name)>& selects, quint16 set, quint16 clear, int version)
{
    for (Property& property : m_properties) {
        if (!selects(property.name))
            continue;
        // Matching invisible properties change too. The mark is recomputed for the given version,
        // so one call can hide or reveal a name.
        property.flags = (property.flags & ~clear) | set;
        property.invisible = hiddenFromVersion(property.flags, version);
    }
}

void Object::watch(const QString& name, const Value& callback, const Value& userData, bool caseSensitive)
{
    // There is one watch per name. Watching again replaces the callback and user data and keeps
    // the watch's position.
    if (Watch* existing = watchOf(name, caseSensitive)) {
        existing->callback = callback;
        existing->userData = userData;
        return;
    }
    m_watches.push_back({name, callback, userData});
}

bool Object::unwatch(const QString& name, bool caseSensitive)
{
    Watch* existing = watchOf(name, caseSensitive);
    if (!existing)
        return false;
    m_watches.erase(m_watches.begin() + (existing - m_watches.data()));
    return true;
}

Object::Watch* Object::watchOf(const QString& name, bool caseSensitive)
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (Watch& watch : m_watches) {
        if (watch.name.compare(name, cs) == 0)
            return &watch;
    }
    return nullptr;
}

void Object::appendReferences(std::vector<Object*>& found) const
{
    if (m_prototype)
        found.push_back(m_prototype);
    found.insert(found.end(), m_interfaces.begin(), m_interfaces.end());
    for (const Watch& watch : m_watches) {
        found.push_back(watch.callback.object());
        found.push_back(watch.userData.object());
    }
    for (const Property& property : m_properties) {
        if (Object* object = property.value.object())
            found.push_back(object);
        if (property.getter)
            found.push_back(property.getter);
        if (property.setter)
            found.push_back(property.setter);
    }
    if (m_nativeState)
        m_nativeState->appendReferences(found);
}

void Object::addAccessor(const QString& name, Object* getter, Object* setter)
{
    // The flag only ever turns on, so accessor() returns at once for objects that never had an
    // accessor.
    m_hasAccessors = true;
    Property& property = slot(name);   // its value stays: a watch function sees it as the old value
    property.getter = getter;
    property.setter = setter;
}

const Object::Property* Object::accessor(const QString& name, bool caseSensitive) const
{
    if (!m_hasAccessors)
        return nullptr;
    const Property* property = find(name, caseSensitive);
    // A property with both getter and setter null counts as a plain value.
    return property && (property->getter || property->setter) ? property : nullptr;
}

std::vector<QString> Object::ownNames() const
{
    std::vector<QString> names;
    for (const Property& property : m_properties) {
        // Version-invisible properties are left out, but DontEnum ones are kept, in creation
        // order.
        if (!property.invisible)
            names.push_back(property.name);
    }
    return names;
}

// for..in visits the newest properties first. It lists properties hidden from the movie's
// version too: only DontEnum leaves one out.
std::vector<QString> Object::enumerableNames() const
{
    std::vector<QString> names;
    for (auto it = m_properties.rbegin(); it != m_properties.rend(); ++it) {
        if (!(it->flags & DontEnum))
            names.push_back(it->name);
    }
    return names;
}

} // namespace swf
