/*
 * Registers flash.net.FileReferenceList with the constructor and browse method it shares with
 * FileReference through FileDialogs.
 */
#include "FileReferenceListClass.h"

#include "Avm.h"
#include "FileDialogs.h"
#include "NativeClass.h"

namespace swf {

void installFileReferenceList(Avm& avm)
{
    Object* proto = avm.newObject();
    definePackagedClass(avm, package(avm, QStringLiteral("flash.net")), "FileReferenceList", proto, FileDialogs::construct);
    method(proto, "browse", avm, FileDialogs::browse);
}

} // namespace swf
