#include "ContextMenuClass.h"

#include "ArrayObject.h"
#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

namespace swf {

namespace {

using Args = std::vector<Value>;

// The player's own entries, in the order for..in lists them.
const char* const kBuiltInItems[] = {"save", "zoom", "quality", "play", "loop", "rewind", "forward_back", "print"};

Object* builtInItems(Avm& avm, const std::function<Value(const QString& name)>& shown)
{
    Object* items = avm.newObject();
    for (auto it = std::rbegin(kBuiltInItems); it != std::rend(kBuiltInItems); ++it)
        items->setOwn(QLatin1String(*it), shown(QLatin1String(*it)), true);
    return items;
}

// Set in reverse of the order for..in lists them.
void setMenu(Avm& avm, const Value& menu, const Value& onSelect, Object* builtIns, ArrayObject* customItems)
{
    avm.setMember(menu, QStringLiteral("onSelect"), onSelect);
    avm.setMember(menu, QStringLiteral("builtInItems"), Value(builtIns));
    avm.setMember(menu, QStringLiteral("customItems"), Value(customItems));
}

// An item's own copy(), or the item itself when it has none.
Value copyOf(Avm& avm, const Value& item)
{
    const Value copy = avm.getMember(item, QStringLiteral("copy"));
    return copy.object() && copy.object()->asFunction() ? avm.call(copy, item, {}) : item;
}

// The custom items of a copy are copies too, so changing one menu leaves the other alone.
ArrayObject* copiedItems(Avm& avm, const Value& items)
{
    ArrayObject* copies = avm.newArray();
    if (auto* array = dynamic_cast<ArrayObject*>(items.object())) {
        avm.countInstructions(array->length());   // a huge length stops the script first
        for (const Value& item : array->items())
            copies->push(copyOf(avm, item));
    }
    return copies;
}

} // namespace

void installContextMenu(Avm& avm)
{
    Object* proto = nativeClass(avm, "ContextMenu", [](Avm& a, const Value& self, const Args& args) {
        setMenu(a, self, arg(args, 0), builtInItems(a, [](const QString&) { return Value(true); }), a.newArray());
        return Value();
    });
    method(proto, "copy", avm, [proto](Avm& a, const Value& self, const Args&) {
        Object* copy = a.newObject();
        copy->setPrototype(proto);
        const Value builtIns = a.getMember(self, QStringLiteral("builtInItems"));
        setMenu(a, Value(copy), a.getMember(self, QStringLiteral("onSelect")),
                builtInItems(a, [&](const QString& name) { return a.getMember(builtIns, name); }),
                copiedItems(a, a.getMember(self, QStringLiteral("customItems"))));
        return Value(copy);
    });
    method(proto, "hideBuiltInItems", avm, [](Avm& a, const Value& self, const Args&) {
        const Value builtIns = a.getMember(self, QStringLiteral("builtInItems"));
        for (const char* name : kBuiltInItems)
            a.setMember(builtIns, QLatin1String(name), Value(false));
        return Value();
    });
}

} // namespace swf
