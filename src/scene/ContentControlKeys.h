#pragma once

#include <QString>

class QObject;

namespace player {

class SceneContext;

// The keys of the object types that show content (pages, trees, movies, media, animations),
// applied in the type pass of property assignment. Keys not in a type's table do nothing.
class ContentControlKeys {
public:
    explicit ContentControlKeys(SceneContext& scene) : scene_(scene) {}

    // True when the type has a key table here.
    static bool Has(const QString& type);

    // Carries out the key of the type's table, if it has one. Conversion errors travel out.
    void Apply(QObject* control, const QString& type, const QString& key, const QString& value);

private:
    SceneContext& scene_;
};

}  // namespace player
