#pragma once

#include <QString>

namespace player {

class KeyExaminer;
class SceneContext;
class TSkForm;

// The keys of the form object, applied in the type pass of property assignment: most set up the
// window, a few fill the scene's form settings. Keys not in the table do nothing.
class FormKeys {
public:
    explicit FormKeys(SceneContext& scene) : scene_(scene) {}

    // Carries out the key if the table has it. Conversion errors travel out.
    void Apply(TSkForm* form, const QString& key, const QString& value);

    // Whether the table has the key (lower case).
    static bool Knows(const QString& key);
    // Tells the examiner what the value of the key means, if the table has the key.
    static void Examine(KeyExaminer& examiner, const QString& key, const QString& value);

    struct Row;

private:
    SceneContext& scene_;
};

}  // namespace player
