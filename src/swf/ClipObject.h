#pragma once

#include "Object.h"

#include <QPointF>

namespace swf {

class Avm;

// The script face of a movie clip: its timeline variables, its display properties (_x,
// _currentframe, …) and its named children. Outlives the clip. Like a target path, it names the
// clip by the path the clip had when the object was made: once its own clip is gone it stands for
// whatever clip is found at that path then, and for nothing (no members at all) when none is.
class ClipObject : public Object {
public:
    ClipObject(Avm& avm, Object* prototype, MovieClip* clip);

    MovieClip* asClip() const override;
    bool refersToClip() const override { return true; }
    // The clip the object was made for; null once that is gone.
    MovieClip* ownClip() const { return m_clip; }
    void detach() { m_clip = nullptr; }

    std::optional<Value> getOwn(const QString& name, bool caseSensitive) const override;
    void setOwn(const QString& name, const Value& value, bool caseSensitive) override;
    bool removeOwn(const QString& name, bool caseSensitive) override;
    std::vector<QString> enumerableNames() const override;
    QString className() const override { return QStringLiteral("MovieClip"); }
    // Where _x and _y are measured from, in twips of the clip's own coordinates: its origin, or
    // the corner of a text field's box.
    virtual QPointF positionOrigin() const { return {}; }

private:
    // The object of the clip now at the path, for an object whose own clip is gone; null when
    // no clip is there.
    ClipObject* standIn() const;
    std::optional<Value> ownMember(const QString& name, bool caseSensitive) const;

    Avm& m_avm;
    MovieClip* m_clip;
    QString m_path;
};

} // namespace swf
