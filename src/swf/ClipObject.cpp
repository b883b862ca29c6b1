#include "ClipObject.h"

#include "Avm.h"
#include "ClipProperties.h"
#include "MovieClip.h"

namespace swf {

ClipObject::ClipObject(Avm& avm, Object* prototype, MovieClip* clip)
    : Object(prototype), m_avm(avm), m_clip(clip), m_path(clip ? clip->dotPath() : QString())
{
}

MovieClip* ClipObject::asClip() const
{
    return m_clip ? m_clip : m_avm.clipAtPath(m_path);
}

ClipObject* ClipObject::standIn() const
{
    MovieClip* clip = m_avm.clipAtPath(m_path);
    return clip ? clip->object() : nullptr;
}

std::optional<Value> ClipObject::getOwn(const QString& name, bool caseSensitive) const
{
    if (m_clip)
        return ownMember(name, caseSensitive);
    const ClipObject* standIn = this->standIn();
    return standIn ? standIn->getOwn(name, caseSensitive) : std::nullopt;
}

// A child named like a display property ("_x") hides the property from members (not from
// GetProperty); a variable hides _parent, _root, the levels and children. The name of a level
// that does not exist reads undefined, without asking the prototypes.
std::optional<Value> ClipObject::ownMember(const QString& name, bool caseSensitive) const
{
    if (auto index = name.startsWith(QLatin1Char('_')) ? clipPropertyIndex(name) : std::nullopt) {
        MovieClip* child = m_clip->scriptChild(name, caseSensitive);
        return child ? Value(child->object()) : getClipProperty(*m_clip, *index, m_avm);
    }
    if (auto own = Object::getOwn(name, caseSensitive))
        return own;
    if (const std::optional<qint32> level = m_avm.levelNumberOfName(name)) {
        MovieClip* clip = m_avm.level(*level);
        return clip ? Value(clip->object()) : Value();
    }
    if (name.compare(QLatin1String("_parent"), Qt::CaseInsensitive) == 0)
        return m_clip->parent() ? Value(m_clip->parent()->object()) : Value();
    if (name.compare(QLatin1String("_root"), Qt::CaseInsensitive) == 0)
        return Value(m_clip->rootClip()->object());
    if (name.compare(QLatin1String("_lockroot"), Qt::CaseInsensitive) == 0)
        return Value(m_clip->lockRoot());
    if (name.compare(QLatin1String("_global"), Qt::CaseInsensitive) == 0 && m_avm.version() >= 6)
        return Value(m_avm.global());
    if (MovieClip* child = m_clip->scriptChild(name, caseSensitive))
        return Value(child->object());
    return std::nullopt;
}

void ClipObject::setOwn(const QString& name, const Value& value, bool caseSensitive)
{
    if (!m_clip) {
        if (ClipObject* standIn = this->standIn())
            standIn->setOwn(name, value, caseSensitive);
        return;
    }
    if (name.startsWith(QLatin1Char('_'))) {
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

bool ClipObject::removeOwn(const QString& name, bool caseSensitive)
{
    if (m_clip)
        return Object::removeOwn(name, caseSensitive);
    ClipObject* standIn = this->standIn();
    return standIn && standIn->removeOwn(name, caseSensitive);
}

std::vector<QString> ClipObject::enumerableNames() const
{
    if (m_clip)
        return Object::enumerableNames();
    const ClipObject* standIn = this->standIn();
    return standIn ? standIn->enumerableNames() : std::vector<QString>{};
}

} // namespace swf
