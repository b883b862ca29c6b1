/*
 * Shared behaviour of file-dialog objects. construct turns the new object into a broadcaster.
 * browse checks its optional filter array. With valid filters, browse queues an onCancel broadcast
 * and answers true, and no dialog is shown. Invalid filters make it answer false with nothing
 * queued.
 */
#include "FileDialogs.h"

#include "ArrayObject.h"
#include "AsBroadcaster.h"
#include "Avm.h"
#include "ScriptThrow.h"

namespace swf {

namespace FileDialogs {

namespace {

// A filter's own text field; none when it is missing, its getter throws or it is empty.
std::optional<QString> ownText(Avm& avm, Object& filter, const QString& name)
{
    if (!filter.find(name, avm.caseSensitive()))
        return std::nullopt;
    Value value;
    try {
        // A getter that throws makes the filter invalid instead of letting the exception leave
        // browse.
        value = avm.getMember(Value(&filter), name);
    } catch (const ScriptThrow&) {
        return std::nullopt;
    }
    QString text = avm.toString(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool validFilter(Avm& avm, const Value& value)
{
    Object* filter = value.object();
    if (!filter || !ownText(avm, *filter, QStringLiteral("description")) || !ownText(avm, *filter, QStringLiteral("extension")))
        return false;
    const Value macType = avm.getMember(value, QStringLiteral("macType"));
    // The conversion is done only for its side effect. A throw from it is not caught here and
    // leaves browse.
    if (!macType.isUndefined())
        avm.toString(macType);   // may throw, as the Flash Player's conversion does
    return true;
}

} // namespace

bool validFilters(Avm& avm, const std::vector<Value>& args)
{
    // No argument counts as valid. A non-array or an empty array is invalid.
    if (args.empty())
        return true;
    auto* filters = dynamic_cast<ArrayObject*>(args[0].object());
    if (!filters || filters->length() <= 0)
        return false;
    // Charges the script one instruction per filter up front, so a long filter array uses up the
    // script's step budget.
    avm.countInstructions(filters->length());
    for (const Value& filter : filters->items()) {
        if (!validFilter(avm, filter))
            return false;
    }
    return true;
}

Value construct(Avm& avm, const Value& self, const std::vector<Value>&)
{
    if (Object* object = self.object())
        makeBroadcaster(avm, object);
    return Value();
}

Value browse(Avm& avm, const Value& self, const std::vector<Value>& args)
{
    if (!validFilters(avm, args))
        return Value(false);
    cancelLater(avm, self);
    return Value(true);
}

void cancelLater(Avm& avm, const Value& owner)
{
    // The broadcast is deferred, so onCancel reaches listeners after browse has returned, not
    // during the call.
    avm.deferredEvents().queue({owner}, [&avm, owner] { broadcast(avm, owner, QStringLiteral("onCancel"), {owner}); });
}

} // namespace FileDialogs

} // namespace swf
