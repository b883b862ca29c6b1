#include "KeyObject.h"

#include "AsBroadcaster.h"
#include "Avm.h"
#include "NativeClass.h"

namespace swf {

void installKey(Avm& avm)
{
    Object* key = globalObject(avm, "Key");
    const std::pair<const char*, int> codes[] = {
        {"ALT", 18}, {"BACKSPACE", 8}, {"CAPSLOCK", 20}, {"CONTROL", 17}, {"DELETEKEY", 46}, {"DOWN", 40},
        {"END", 35}, {"ENTER", 13}, {"ESCAPE", 27}, {"HOME", 36}, {"INSERT", 45}, {"LEFT", 37}, {"PGDN", 34},
        {"PGUP", 33}, {"RIGHT", 39}, {"SHIFT", 16}, {"SPACE", 32}, {"TAB", 9}, {"UP", 38}};
    for (const auto& [name, code] : codes)
        key->setHidden(QLatin1String(name), Value(code));
    const auto none = [](Avm&, const Value&, const std::vector<Value>&) { return Value(false); };
    method(key, "isDown", avm, none);
    method(key, "isToggled", avm, none);
    const auto noCode = [](Avm&, const Value&, const std::vector<Value>&) { return Value(0); };
    method(key, "getAscii", avm, noCode);
    method(key, "getCode", avm, noCode);
    makeBroadcaster(avm, key);
}

} // namespace swf
