/*
 * Keeps class registrations in order of registration. A new registration first removes any earlier
 * one of the same name. Lookups scan from the newest registration back.
 */
#include "ClassRegistry.h"

#include <algorithm>

namespace swf {

void ClassRegistry::registerClass(const QString& name, bool caseSensitive, Object* constructor)
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Removal uses the new call's case rule: registering "Foo" without case removes an earlier
    // "foo".
    std::erase_if(m_classes, [&](const Registration& registration) { return registration.name.compare(name, cs) == 0; });
    if (constructor)
        m_classes.push_back({name, cs, constructor});
}

Object* ClassRegistry::constructorOf(const QStringList& exportNames) const
{
    // A reverse scan lets the latest registration win. Each name is compared under its own case
    // rule.
    for (auto registration = m_classes.rbegin(); registration != m_classes.rend(); ++registration) {
        if (exportNames.contains(registration->name, registration->cs))
            return registration->constructor;
    }
    return nullptr;
}

void ClassRegistry::appendReferences(std::vector<Object*>& found) const
{
    for (const Registration& registration : m_classes)
        found.push_back(registration.constructor);
}

} // namespace swf
