#pragma once

#include "KeyExaminer.h"

#include <QString>
#include <functional>
#include <map>

class QObject;
class QWidget;

namespace player {

class SceneContext;

// What one key of one object type does, and what its value means to a reader that checks the
// course (`examine`, empty for plain text); and the tables that hold the rows of each type. Keys
// not in a type's table do nothing.
struct KeyRow {
    std::function<void(SceneContext&, QObject*, const QString&)> apply;
    Examine examine = {};
};
using KeyTable = std::map<QString, KeyRow>;
using KeyTables = std::map<QString, KeyTable>;

// Carries out the key of the type's table, if it has one. Conversion errors travel out.
void ApplyKeyRow(const KeyTables& tables, SceneContext& scene, QObject* control, const QString& type,
                 const QString& key, const QString& value);

template <typename Control>
Control* As(QObject* control)
{
    return qobject_cast<Control*>(control);
}

// Tells the examiner what the value of the key of the type's table means, if it has the key.
void ExamineKeyRow(const KeyTables& tables, KeyExaminer& examiner, const QString& type, const QString& key,
                   const QString& value);

// A row for controls that are widgets (media players are not).
KeyRow OnWidget(std::function<void(SceneContext&, QWidget*, const QString&)> apply, Examine examine = {});

// A row for controls of one class.
template <typename Control>
KeyRow Typed(std::function<void(Control*, const QString&)> apply, Examine examine = {})
{
    return {[apply](SceneContext&, QObject* control, const QString& value) {
                if (auto* typed = As<Control>(control))
                    apply(typed, value);
            },
            std::move(examine)};
}

// As Typed, for rows that need the scene (references to other objects).
template <typename Control>
KeyRow TypedInScene(std::function<void(SceneContext&, Control*, const QString&)> apply, Examine examine = {})
{
    return {[apply](SceneContext& scene, QObject* control, const QString& value) {
                if (auto* typed = As<Control>(control))
                    apply(scene, typed, value);
            },
            std::move(examine)};
}

// Rows the tables of several types share.
KeyRow AnchorRow();
// The control's action text: an action string, or a template filled with the value chosen.
KeyRow ActionRow(bool isTemplate = false);
KeyRow HintRow();
KeyRow FontRow();
// 'object*file': item 1, when given, becomes the theme object.
KeyRow SkinRow();
// One limit of the control's size constraints.
KeyRow MinWidthRow();
KeyRow MaxWidthRow();
KeyRow MinHeightRow();
KeyRow MaxHeightRow();

}  // namespace player
