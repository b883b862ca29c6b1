/*
 * Validates component names and registers them per owner. The names already taken are kept in a
 * string-list dynamic property on the owner object itself, so the list lives as long as the owner.
 */
#include "ComponentNames.h"

#include "AppError.h"

#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

namespace player {

namespace {

const char* const kNamesProperty = "_sceneComponentNames";

bool IsValidIdentifier(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

}  // namespace

namespace ComponentNames {

void Claim(QObject* owner, const QString& name)
{
    // A name must start with a letter or underscore and continue only with letters, digits or
    // underscores.
    if (!IsValidIdentifier(name))
        throw AppError(AppError::Kind::Component, QStringLiteral("''%1'' is not a valid component name").arg(name));
    QStringList names = owner->property(kNamesProperty).toStringList();
    // Case is ignored, so after "Button1" a later "button1" throws, and the first name stays
    // recorded.
    if (names.contains(name, Qt::CaseInsensitive))
        throw AppError(AppError::Kind::Component, QStringLiteral("A component named %1 already exists").arg(name));
    names.append(name);
    owner->setProperty(kNamesProperty, names);
}

}  // namespace ComponentNames

}  // namespace player
