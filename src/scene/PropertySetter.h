#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace player {

class KeyExaminer;
class SceneContext;

// Turns the keys of one section of the struct file into the state of its object: first the keys
// every control understands (from the last key to the first), then the keys of the object's type
// in file order.
class PropertySetter {
public:
    explicit PropertySetter(SceneContext& scene) : scene_(scene) {}

    // Conversion errors travel out at the key that fails; the remaining keys are not applied.
    void SetProperty(QObject* control, const QString& name, const QString& type);

    // Whether every control reads the key (lower case), and what its value means.
    static bool IsCommonKey(const QString& key);
    static void ExamineCommonKey(KeyExaminer& examiner, const QString& type, const QString& key, const QString& value);

private:
    void ApplyCommonKeys(QWidget* control, const QString& name, const QStringList& keys);
    bool HasKeyTable(const QString& type) const;

    SceneContext& scene_;
};

}  // namespace player
