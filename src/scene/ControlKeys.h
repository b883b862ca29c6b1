#pragma once

#include <QString>

class QObject;

namespace player {

class KeyExaminer;
class SceneContext;

// The keys of the control types, applied in the type pass of property assignment. Each type has
// a table of the keys it reads; keys not in its table do nothing.
class ControlKeys {
public:
    explicit ControlKeys(SceneContext& scene) : scene_(scene) {}

    // Carries out the key of the type's table, if it has one. Conversion errors travel out.
    void Apply(QObject* control, const QString& type, const QString& key, const QString& value);

    // Whether the type's table has the key (both lower case).
    static bool Knows(const QString& type, const QString& key);
    // Tells the examiner what the value of the key means, if the type's table has the key.
    static void Examine(KeyExaminer& examiner, const QString& type, const QString& key, const QString& value);

private:
    SceneContext& scene_;
};

}  // namespace player
