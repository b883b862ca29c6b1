/*
 * Creates the security object, hides it on the given system object, and gives it one computed
 * property and three methods that do nothing.
 */
#include "SecurityObject.h"

#include "Avm.h"
#include "MovieDefinition.h"
#include "NativeClass.h"

namespace swf {

void installSecurity(Avm& avm, Object* system)
{
    Object* security = avm.newObject();
    system->setHidden(QStringLiteral("security"), Value(security));
    nativeProperty(security, "sandboxType", avm, [](Avm& a, const Value&, const std::vector<Value>&) {
        return Value(a.movie().usesNetwork() ? QStringLiteral("localWithNetwork") : QStringLiteral("localWithFile"));
    });
    // All three methods share this callback, which ignores its arguments and returns undefined.
    const auto nothing = [](Avm&, const Value&, const std::vector<Value>&) { return Value(); };
    method(security, "allowDomain", avm, nothing);
    method(security, "allowInsecureDomain", avm, nothing);
    method(security, "loadPolicyFile", avm, nothing);
}

} // namespace swf
