/*
 * Backs the script ContextMenuItem class. The constructor and copy() both go through setItem,
 * which writes the five item properties as ordinary members in one fixed order.
 */
#include "ContextMenuItemClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

namespace swf {

namespace {

using Args = std::vector<Value>;

// The properties in the order the constructor sets them; for..in lists them the other way round.
void setItem(Avm& avm, const Value& item, const Value& caption, const Value& onSelect, const Value& separatorBefore,
             const Value& enabled, const Value& visible)
{
    avm.setMember(item, QStringLiteral("caption"), caption);
    avm.setMember(item, QStringLiteral("onSelect"), onSelect);
    avm.setMember(item, QStringLiteral("separatorBefore"), separatorBefore);
    avm.setMember(item, QStringLiteral("enabled"), enabled);
    avm.setMember(item, QStringLiteral("visible"), visible);
}

Value flagOr(Avm& avm, const Args& args, std::size_t index, bool fallback)
{
    // Only a missing argument takes the fallback. A supplied undefined is converted by toBoolean
    // and so gives false, even for enabled and visible.
    return index < args.size() ? Value(avm.toBoolean(args[index])) : Value(fallback);
}

} // namespace

void installContextMenuItem(Avm& avm)
{
    Object* proto = nativeClass(avm, "ContextMenuItem", [](Avm& a, const Value& self, const Args& args) {
        // The defaults are separatorBefore false and enabled and visible true. Caption and
        // onSelect are passed on as given and are undefined when absent.
        setItem(a, self, arg(args, 0), arg(args, 1), flagOr(a, args, 2, false), flagOr(a, args, 3, true),
                flagOr(a, args, 4, true));
        return Value();
    });
    // The copy shares the original's caption and onSelect values and uses the same prototype, so
    // it is again a ContextMenuItem.
    method(proto, "copy", avm, [proto](Avm& a, const Value& self, const Args&) {
        Object* object = a.newObject();
        object->setPrototype(proto);
        const Value copy(object);
        auto member = [&](const char* name) { return a.getMember(self, QLatin1String(name)); };
        setItem(a, copy, member("caption"), member("onSelect"), member("separatorBefore"), member("enabled"), member("visible"));
        return copy;
    });
}

} // namespace swf
