#include "SelectionObject.h"

#include "AsBroadcaster.h"
#include "Avm.h"
#include "ClipObject.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

namespace swf {

namespace {

using Args = std::vector<Value>;

// The object with the focus is kept on the Selection object, where the collector sees it.
const QString kFocus = QStringLiteral("__focus");

Value focusOf(Avm& avm, const Value& selection)
{
    const Value focus = avm.getMember(selection, kFocus);
    return focus.object() && focus.object()->asClip() ? focus : Value::null();
}

// Moves the focus to a clip, or nowhere for null; listeners hear of every change.
Value setFocus(Avm& avm, const Value& selection, const Value& target)
{
    MovieClip* clip = targetClip(avm, target);
    if (!clip && !target.isNull())
        return Value(false);
    const Value old = focusOf(avm, selection);
    const Value focus = clip ? Value(clip->object()) : Value::null();
    if (focus.object() != old.object()) {
        selection.object()->setHidden(kFocus, focus);
        broadcast(avm, selection, QStringLiteral("onSetFocus"), {old, focus});
    }
    return Value(true);
}

} // namespace

void installSelection(Avm& avm)
{
    Object* selection = globalObject(avm, "Selection");
    selection->setHidden(kFocus, Value::null());
    method(selection, "getFocus", avm, [](Avm& a, const Value& self, const Args&) {
        const Value focus = focusOf(a, self);
        return focus.isNull() ? focus : Value(focus.object()->asClip()->dotPath());
    });
    method(selection, "setFocus", avm, [](Avm& a, const Value& self, const Args& args) {
        return self.object() ? setFocus(a, self, arg(args, 0)) : Value(false);
    });
    // No text is selected until typing reaches the runtime.
    const auto noIndex = [](Avm&, const Value&, const Args&) { return Value(-1); };
    for (const char* name : {"getBeginIndex", "getEndIndex", "getCaretIndex"})
        method(selection, name, avm, noIndex);
    method(selection, "setSelection", avm, [](Avm&, const Value&, const Args&) { return Value(); });
    makeBroadcaster(avm, selection);
}

} // namespace swf
