/*
 * Builds the tab-separated dump of a scene. SceneDump walks the registry's objects in order, and
 * ObjectLine writes each object's line from the helpers above it. A movie's variables and a menu's
 * items follow as extra lines under their object, and the objects the loader left over close the
 * dump.
 */
#include "SceneDump.h"

#include "DumpedState.h"
#include "ObjectRegistry.h"
#include "SceneInterpreter.h"
#include "SkFlash.h"
#include "SkPopMenu.h"

#include <QMenu>
#include <QWidget>

namespace player {

namespace {

// Families are tried in enum order and the first that holds the object names its type; "?" when no
// family holds it.
QString TypeOf(const ObjectRegistry& registry, QObject* object)
{
    for (int f = 0; f < kFamilyCount; ++f) {
        if (registry.Members(Family(f)).contains(object))
            return FamilyTypeName(Family(f));
    }
    return QStringLiteral("?");
}

// "-" covers a widget placed on the page itself, a non-widget, and a parent that is not a
// registered object, so only scene objects are ever named as parents.
QString ParentName(const SceneInterpreter& scene, const QWidget* widget)
{
    QObject* parent = widget ? widget->parentWidget() : nullptr;
    return parent && parent != scene.Page() && scene.Registry().Objects().contains(parent) ? parent->objectName()
                                                                                           : QStringLiteral("-");
}

// Menus give their title; other objects give the first of the text, caption or title properties
// that exists. Line breaks and tabs become spaces so the text cannot split the line or add a
// column.
QString TextOf(QObject* object)
{
    if (auto* menu = qobject_cast<QMenu*>(object))
        return menu->title();
    for (const char* property : {"text", "caption", "title"}) {
        const QVariant value = object->property(property);
        if (value.isValid())
            return value.toString().replace('\n', ' ').replace('\t', ' ');
    }
    return {};
}

// Controls with a state of their own add it to their line; a movie then adds a line per
// variable the host set.
QString StateFields(QObject* object)
{
    // dynamic_cast rather than qobject_cast, because DumpedState is a plain class outside the Qt
    // object system.
    auto* state = dynamic_cast<DumpedState*>(object);
    return state ? u'\t' + state->StateFields().join('\t') : QString();
}

QString FlashVariables(QObject* object)
{
    QString lines;
    if (auto* flash = qobject_cast<TSkFlash*>(object)) {
        for (const auto& [name, value] : flash->VariablesSet())
            lines += QStringLiteral("var %1 %2\n").arg(name, value);
    }
    return lines;
}

QString ObjectLine(const SceneInterpreter& scene, QObject* object)
{
    // A non-widget gets "0,0,0,0" bounds, visible "0" and enabled "1". The class column drops any
    // namespace, so "player::TSkFlash" becomes "TSkFlash".
    auto* widget = qobject_cast<QWidget*>(object);
    const QRect bounds = widget ? widget->geometry() : QRect();
    return QStringList{object->objectName(),
                       TypeOf(scene.Registry(), object),
                       QString::fromLatin1(object->metaObject()->className()).section(QStringLiteral("::"), -1),
                       ParentName(scene, widget),
                       QString::number(scene.PageIndex()),
                       QStringLiteral("%1,%2,%3,%4").arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height()),
                       widget && !widget->isHidden() ? QStringLiteral("1") : QStringLiteral("0"),
                       !widget || widget->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"),
                       TextOf(object)}
               .join('\t')
        + StateFields(object);
}

// A menu's items in menu order (a history menu as last built).
QString MenuItems(QObject* object)
{
    QString lines;
    if (auto* menu = qobject_cast<TSkPopMenu*>(object)) {
        for (const TSkItem* item : menu->Items())
            lines += QStringLiteral("item\t%1\t%2\n").arg(item->text(), item->ActionText);
    }
    return lines;
}

}  // namespace

QString SceneDump(const SceneInterpreter& scene)
{
    QString dump;
    // Each object's extra lines come right after its own line, before the next object.
    for (QObject* object : scene.Registry().Objects())
        dump += ObjectLine(scene, object) + '\n' + FlashVariables(object) + MenuItems(object);
    for (const QString& name : scene.LeftOver())
        dump += QStringLiteral("leftover ") + name + '\n';
    return dump;
}

}  // namespace player
