#include "FileReferenceListClass.h"

#include "AsBroadcaster.h"
#include "Avm.h"
#include "FileDialogs.h"
#include "NativeClass.h"

namespace swf {

void installFileReferenceList(Avm& avm)
{
    using Args = std::vector<Value>;
    Object* proto = avm.newObject();
    definePackagedClass(avm, package(avm, QStringLiteral("flash.net")), "FileReferenceList", proto,
                        [](Avm& a, const Value& self, const Args&) {
        if (Object* object = self.object())
            makeBroadcaster(a, object);
        return Value();
    });
    method(proto, "browse", avm, FileDialogs::browse);
}

} // namespace swf
