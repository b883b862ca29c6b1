/*
 * Installs Error. Its prototype holds hidden "name" and "message" defaults of "Error", so toString
 * on an Error built without a message gives "Error".
 */
#include "ErrorClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

namespace swf {

void installError(Avm& avm)
{
    Object* prototype = nativeClass(avm, "Error", [](Avm& a, const Value& self, const NativeArgs& args) {
        // Only a defined first argument sets the instance's own message, which then shadows the
        // prototype's.
        if (!arg(args, 0).isUndefined())
            a.setMember(self, QStringLiteral("message"), args[0]);
        return Value();
    });
    prototype->setHidden(QStringLiteral("name"), Value(QStringLiteral("Error")));
    prototype->setHidden(QStringLiteral("message"), Value(QStringLiteral("Error")));
    method(prototype, "toString", avm, [](Avm& a, const Value& self, const NativeArgs&) {
        return Value(a.toString(a.getMember(self, QStringLiteral("message"))));
    });
}

} // namespace swf
