#include "MouseObject.h"

#include "AsBroadcaster.h"
#include "Avm.h"
#include "NativeClass.h"

#include <memory>

namespace swf {

// show and hide answer 1 when the pointer was visible before the call, else 0.
void installMouse(Avm& avm)
{
    Object* mouse = globalObject(avm, "Mouse");
    auto visible = std::make_shared<bool>(true);
    method(mouse, "show", avm, [visible](Avm&, const Value&, const std::vector<Value>&) {
        return Value(int(std::exchange(*visible, true)));
    });
    method(mouse, "hide", avm, [visible](Avm&, const Value&, const std::vector<Value>&) {
        return Value(int(std::exchange(*visible, false)));
    });
    makeBroadcaster(avm, mouse);
}

} // namespace swf
