/*
 * Builds the key rows that several object types share, and looks rows up by type and then by key.
 * ApplyKeyRow and ExamineKeyRow do nothing when either the type or the key is missing. Each row's
 * apply checks the control's class itself, so a row given the wrong kind of object does nothing.
 * The four size-limit rows share one builder that changes a single field of the control's geometry
 * constraints.
 */
#include "KeyRows.h"

#include "ActionBearing.h"
#include "AnchorKey.h"
#include "ControlGeometry.h"
#include "FontKey.h"
#include "NumberText.h"
#include "TextUtils.h"
#include "ThemeObject.h"

#include <QWidget>

namespace player {

namespace {

// `limit` points to one member of Constraints, for example `&Constraints::maxWidth`. The whole
// record is read, that one field is set and the record is written back, so the other three limits
// keep their values.
KeyRow ConstraintRow(int ControlGeometry::Constraints::*limit)
{
    return OnWidget([limit](SceneContext&, QWidget* control, const QString& value) {
        ControlGeometry* geometry = ControlGeometry::Of(control);
        ControlGeometry::Constraints constraints = geometry->GetConstraints();
        constraints.*limit = StrToInt(value);
        geometry->SetConstraints(constraints);
    }, NumberValue());
}

}  // namespace

void ApplyKeyRow(const KeyTables& tables, SceneContext& scene, QObject* control, const QString& type,
                 const QString& key, const QString& value)
{
    const auto table = tables.find(type);
    if (table == tables.end())
        return;
    const auto row = table->second.find(key);
    if (row != table->second.end())
        row->second.apply(scene, control, value);
}

void ExamineKeyRow(const KeyTables& tables, KeyExaminer& examiner, const QString& type, const QString& key,
                   const QString& value)
{
    const auto table = tables.find(type);
    if (table == tables.end())
        return;
    const auto row = table->second.find(key);
    // Plain-text rows have an empty `examine`, so it is tested before it is called.
    if (row != table->second.end() && row->second.examine)
        row->second.examine(examiner, value);
}

KeyRow OnWidget(std::function<void(SceneContext&, QWidget*, const QString&)> apply, Examine examine)
{
    return {[apply](SceneContext& scene, QObject* object, const QString& value) {
                // Objects that are not widgets make the row do nothing.
                if (auto* control = qobject_cast<QWidget*>(object))
                    apply(scene, control, value);
            },
            std::move(examine)};
}

KeyRow AnchorRow()
{
    return OnWidget([](SceneContext&, QWidget* control, const QString& value) { ApplyAnchor(control, value); },
                    [](KeyExaminer& examiner, const QString& value) { examiner.Converts([&value] { AnchorEdges(value); }); });
}

KeyRow ActionRow(bool isTemplate)
{
    return {[](SceneContext&, QObject* control, const QString& value) {
                // Controls that lack the ActionBearing base ignore the key.
                if (auto* bearing = dynamic_cast<ActionBearing*>(control))
                    bearing->ActionText = value;
            },
            ActionValue(isTemplate)};
}

KeyRow HintRow()
{
    return OnWidget([](SceneContext&, QWidget* control, const QString& value) { control->setToolTip(value); });
}

KeyRow FontRow()
{
    return OnWidget([](SceneContext&, QWidget* control, const QString& value) { ApplyFontKey(control, value); },
                    FontValue());
}

KeyRow SkinRow()
{
    return OnWidget([](SceneContext&, QWidget* control, const QString& value) {
        // With 'metal*theme.ini' item 1 is 'metal'. With '*theme.ini' it is empty, and the control
        // keeps its current theme object.
        const QString object = PickItem(value, 1);
        if (!object.isEmpty())
            SetThemeObject(control, object);
    });
}

KeyRow MinWidthRow()
{
    return ConstraintRow(&ControlGeometry::Constraints::minWidth);
}

KeyRow MaxWidthRow()
{
    return ConstraintRow(&ControlGeometry::Constraints::maxWidth);
}

KeyRow MinHeightRow()
{
    return ConstraintRow(&ControlGeometry::Constraints::minHeight);
}

KeyRow MaxHeightRow()
{
    return ConstraintRow(&ControlGeometry::Constraints::maxHeight);
}

}  // namespace player
