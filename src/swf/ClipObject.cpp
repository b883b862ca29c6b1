/*
 * Resolves script member access on a clip's object. getOwn tries, in order, numbered display
 * properties for underscored names, then ordinary members, then named children for plain names.
 * After those it tries _parent, _root, _lockroot and _global, and finally falls back to a child
 * lookup. setOwn sends display properties and _lockroot to the clip and stores everything else as
 * ordinary members. An object without a clip acts as a plain Object.
 */
#include "ClipObject.h"

#include "Avm.h"
#include "ClipProperties.h"
#include "MovieClip.h"

namespace swf {

namespace {

// Display properties and the clip's own names (_parent, _root, …) start with an underscore.
bool namesProperty(const QString& name)
{
    return !name.isEmpty() && name.front() == u'_';
}

std::optional<Value> childObject(MovieClip& clip, const QString& name, bool caseSensitive)
{
    if (MovieClip* child = clip.scriptChild(name, caseSensitive))
        return Value(child->object());
    return std::nullopt;
}

} // namespace

ClipObject::ClipObject(Avm& avm, Object* prototype, MovieClip* clip)
    : Object(prototype), m_avm(avm), m_clip(clip)
{
}

std::optional<Value> ClipObject::getOwn(const QString& name, bool caseSensitive) const
{
    if (!m_clip)
        return Object::getOwn(name, caseSensitive);
    const bool underscored = namesProperty(name);
    // Display properties are matched regardless of case and take precedence over a variable with
    // the same name.
    if (auto index = underscored ? clipPropertyIndex(name) : std::nullopt)
        return getClipProperty(*m_clip, *index, m_avm);
    if (auto own = Object::getOwn(name, caseSensitive))   // a variable may hide _parent and _root
        return own;
    // A plain name that is not a variable is looked up as a child clip.
    if (!underscored)
        return childObject(*m_clip, name, caseSensitive);
    // These names are matched regardless of case, even when the lookup is case-sensitive.
    if (name.compare(QLatin1String("_parent"), Qt::CaseInsensitive) == 0)
        return m_clip->parent() ? Value(m_clip->parent()->object()) : Value();
    if (name.compare(QLatin1String("_root"), Qt::CaseInsensitive) == 0)
        return Value(m_clip->rootClip()->object());
    if (name.compare(QLatin1String("_lockroot"), Qt::CaseInsensitive) == 0)
        return Value(m_clip->lockRoot());
    // Below version 6, _global is not special and falls through to the child lookup.
    if (name.compare(QLatin1String("_global"), Qt::CaseInsensitive) == 0 && m_avm.version() >= 6)
        return Value(m_avm.global());
    return childObject(*m_clip, name, caseSensitive);
}

void ClipObject::setOwn(const QString& name, const Value& value, bool caseSensitive)
{
    // Underscored names that are neither properties nor _lockroot, such as _foo, become ordinary
    // variables.
    if (m_clip && namesProperty(name)) {
        if (auto index = clipPropertyIndex(name)) {
            setClipProperty(*m_clip, *index, value, m_avm);
            return;
        }
        if (name.compare(QLatin1String("_lockroot"), Qt::CaseInsensitive) == 0) {
            m_clip->setLockRoot(m_avm.toBoolean(value));
            return;
        }
    }
    Object::setOwn(name, value, caseSensitive);
}

} // namespace swf
