#include "SelectionObject.h"

#include "AsBroadcaster.h"
#include "Avm.h"
#include "ClipObject.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "MovieDefinition.h"
#include "NativeClass.h"
#include "TextFieldObject.h"

#include <algorithm>

namespace swf {

namespace {

using Args = std::vector<Value>;

// The object with the focus is kept on the Selection object, where the collector sees it.
const QString kFocus = QStringLiteral("__focus");

// A clip with a handler of a button's mouse events acts as a button.
bool handlesButtonEvents(Avm& avm, MovieClip& clip)
{
    static const char* const events[] = {"onPress", "onRelease", "onReleaseOutside", "onRollOver", "onRollOut", "onDragOver", "onDragOut"};
    const Value object(clip.object());
    return std::any_of(std::begin(events), std::end(events),
                       [&](const char* event) { return avm.getMember(object, QLatin1String(event)).isObject(); });
}

// Text fields and buttons take the focus, and clips that act as buttons; another clip only while
// its focusEnabled is true.
bool takesFocus(Avm& avm, MovieClip& clip)
{
    if (dynamic_cast<TextFieldObject*>(clip.object()))
        return true;
    const Character* character = clip.movie().character(clip.characterId());
    if (character && (character->tagCode == TagCode::DefineButton || character->tagCode == TagCode::DefineButton2))
        return true;
    return handlesButtonEvents(avm, clip) || avm.toBoolean(avm.getMember(Value(clip.object()), QStringLiteral("focusEnabled")));
}

// The focused object, while it still reaches a clip.
Value focusOf(Avm& avm, const Value& selection)
{
    const Value focus = avm.getMember(selection, kFocus);
    return focus.object() && focus.object()->asClip() ? focus : Value::null();
}

// Moves the focus to a clip that takes it, or nowhere for null or undefined; listeners hear of
// every change.
Value setFocus(Avm& avm, const Value& selection, const Value& target)
{
    MovieClip* clip = target.isNullish() ? nullptr : targetClip(avm, target);
    if (!target.isNullish() && !(clip && takesFocus(avm, *clip)))
        return Value(false);
    const Value old = focusOf(avm, selection);
    const Value focus = clip ? Value(clip->object()) : Value::null();
    if (auto* field = dynamic_cast<TextFieldObject*>(focus.object()))
        field->select(0, field->content().size());   // a field given the focus has its text selected
    if (focus.object() != old.object()) {
        selection.object()->setHidden(kFocus, focus);
        broadcast(avm, selection, QStringLiteral("onSetFocus"), {old, focus});
    }
    return Value(true);
}

TextFieldObject* focusedField(Avm& avm, const Value& selection)
{
    return selection.object() ? dynamic_cast<TextFieldObject*>(focusOf(avm, selection).object()) : nullptr;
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
    // The indices of the focused text field's selection; -1 without one.
    using Index = qsizetype (*)(const TextFieldObject::Selection&);
    const std::pair<const char*, Index> indices[] = {
        {"getBeginIndex", [](const TextFieldObject::Selection& s) { return s.begin(); }},
        {"getEndIndex", [](const TextFieldObject::Selection& s) { return s.end(); }},
        {"getCaretIndex", [](const TextFieldObject::Selection& s) { return s.caret; }},
    };
    for (const auto& [name, index] : indices) {
        method(selection, name, avm, [index](Avm& a, const Value& self, const Args&) {
            TextFieldObject* field = focusedField(a, self);
            return Value(field ? int(index(field->selection())) : -1);
        });
    }
    // setSelection(begin, end): the caret goes to the end given.
    method(selection, "setSelection", avm, [](Avm& a, const Value& self, const Args& args) {
        if (TextFieldObject* field = focusedField(a, self); field && args.size() >= 2)
            field->select(a.toInt32(args[0]), a.toInt32(args[1]));
        return Value();
    });
    makeBroadcaster(avm, selection);
}

} // namespace swf
