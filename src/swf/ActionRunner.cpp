#include "ActionRunner.h"

#include "Activation.h"
#include "ArgumentLists.h"
#include "ArrayObject.h"
#include "Avm.h"
#include "ByteReader.h"
#include "ClipObject.h"
#include "ClipProperties.h"
#include "FunctionObject.h"
#include "MovieClip.h"
#include "MovieLoading.h"
#include "PageNavigation.h"
#include "NativeClass.h"
#include "ScriptThrow.h"
#include "SwfError.h"
#include "SwfText.h"

#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace swf {

namespace {

bool isPath(const QString& name)
{
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c == u':' || c == u'/' || c == u'.'; });
}

MovieClip* clipOf(const Value& value)
{
    return value.object() ? value.object()->asClip() : nullptr;
}

// Character codes count whole characters: half of a surrogate pair reads as the replacement character.
QChar withoutSurrogate(QChar c)
{
    return c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
}

// The primitive of an operand of + and ==: from version 6 a Date converts by its toString, other
// objects by valueOf. Whatever the method returns counts, objects included.
Value defaultPrimitive(Avm& avm, const Value& value)
{
    Object* object = value.object();
    if (!object || avm.version() < 6 || object->className() != QLatin1String("Date"))
        return avm.toPrimitive(value);
    const Value method = avm.getMember(value, QStringLiteral("toString"));
    return method.object() && method.object()->asFunction() ? avm.call(method, value, {}) : Value();
}

// Clips compare by their paths: another clip of the same name at the same place is the same.
bool sameClipPath(const Object* a, const Object* b)
{
    const MovieClip* first = a->refersToClip() ? a->asClip() : nullptr;
    const MovieClip* second = b->refersToClip() ? b->asClip() : nullptr;
    return first && second && first->dotPath() == second->dotPath();
}

bool sameText(const QString& a, const char* b)
{
    const QLatin1String text(b);
    return a.size() == text.size() && a.compare(text, Qt::CaseInsensitive) == 0;
}

} // namespace

template <class V> void ActionRunner::push(V&& value)
{
    if (stackDepth() >= kMaxStackSize)
        throw SwfError(QStringLiteral("Damaged script: more than %1 values on the stack").arg(kMaxStackSize));
    m_stack.emplace_back(std::forward<V>(value));
}

ActionRunner::ActionRunner(Avm& avm, ExecContext& context, std::vector<Value>* sharedStack)
    : m_avm(avm), m_context(context), m_sharedStack(sharedStack), m_stack(sharedStack ? *sharedStack : avm.callStack()),
      m_stackFloor(sharedStack ? 0 : m_stack.size())
{
}

ActionRunner::~ActionRunner()
{
    if (!m_sharedStack)
        m_stack.resize(m_stackFloor);
}

Value ActionRunner::run(const QByteArray& code)
{
    m_block = m_avm.actionBlock(code);
    m_code = m_block->code();
    if (m_context.originalTimeline && m_context.originalTimeline->asClip())
        m_baseClip = m_context.originalTimeline;
    execute(0, m_code.size());
    return m_returnValue;
}

// A removed target gives way to the clip the code started on, or to _root once that is gone too.
void ActionRunner::retargetRemovedClip()
{
    m_context.timeline = m_baseClip->asClip() ? m_baseClip : m_avm.root().object();
}

// Code whose clip was removed stops once it calls on an object or scope, even a call of nothing.
void ActionRunner::stopIfClipRemoved()
{
    if (m_baseClip && !m_baseClip->asClip())
        m_finished = true;
}

// Runs actions while the program counter stays inside [start, end); returns where it left.
qsizetype ActionRunner::execute(qsizetype start, qsizetype end)
{
    if (++m_blockDepth > kMaxBlockDepth)
        throw SwfError(QStringLiteral("Damaged script: blocks nested more than %1 deep").arg(kMaxBlockDepth));
    qsizetype pc = start;
    while (!m_finished && pc >= start && pc < end) {
        m_avm.countInstruction();
        if (m_baseClip && m_context.timeline && !m_context.timeline->asClip())
            retargetRemovedClip();
        const ActionBlock::Action& action = m_block->at(pc);
        if (action.op == ActionCode::End) {
            m_finished = true;
            break;
        }
        if (action.failsBeforeRunning())
            throw SwfError(action.error());
        pc = step(action);
        if (pc < 0 || pc > m_code.size())
            m_finished = true;
    }
    --m_blockDepth;
    return pc;
}

qsizetype ActionRunner::step(const ActionBlock::Action& action)
{
    const ActionCode op = action.op;
    if (hasPayload(op))
        return stepWithPayload(action);
    if (stepStackAndValues(op) || stepArithmetic(op) || stepStrings(op) || stepObjects(op) || stepTimeline(op))
        return action.next;
    return action.next;   // unknown one-byte actions do nothing
}

bool ActionRunner::stepStackAndValues(ActionCode op)
{
    switch (op) {
    case ActionCode::Pop: pop(); return true;
    case ActionCode::PushDuplicate: { const Value v = pop(); push(v); push(v); return true; }
    case ActionCode::StackSwap: { const Value a = pop(); const Value b = pop(); push(a); push(b); return true; }
    case ActionCode::GetVariable: push(getVariable(popString())); return true;
    case ActionCode::SetVariable: { const Value v = pop(); setVariable(popString(), v); return true; }
    case ActionCode::DefineLocal: { const Value v = pop(); defineLocal(popString(), v); return true; }
    case ActionCode::DefineLocal2: {
        const QString name = popString();
        Object* locals = m_context.activation ? m_context.activation : m_context.timeline;
        const bool byPath = !m_context.activation && isPath(name);
        // Also a prototype's property counts as defined; a variable named by a path is left
        // alone unless it is undefined.
        const bool defined = byPath ? !getVariable(name).isUndefined() : locals && m_avm.lookup(locals, name);
        if (!defined)
            defineLocal(name, Value());
        return true;
    }
    case ActionCode::Trace: {
        const Value v = pop();
        m_avm.trace(v.isUndefined() ? QStringLiteral("undefined") : toString(v));
        return true;
    }
    case ActionCode::Return: m_returnValue = pop(); m_finished = true; return true;
    case ActionCode::Throw: throw ScriptThrow(pop());
    case ActionCode::GetTime: push(m_avm.elapsedMs()); return true;
    case ActionCode::RandomNumber: {
        const qint32 max = toInt32(pop());
        push(max > 0 ? QRandomGenerator::global()->bounded(max) : 0);
        return true;
    }
    case ActionCode::TypeOf: push(m_avm.typeOf(pop())); return true;
    case ActionCode::ToNumber: push(toNumber(pop())); return true;
    case ActionCode::ToString: push(toString(pop())); return true;
    case ActionCode::ToInteger: push(static_cast<double>(toInt32(pop()))); return true;
    default: break;
    }
    return false;
}

bool ActionRunner::stepArithmetic(ActionCode op)
{
    if (op >= ActionCode::Add && op <= ActionCode::Less) {   // SWF 4 arithmetic and comparison on numbers
        const Value right = pop();
        const Value left = pop();
        // Subtract, Divide and Equals convert their right operand first, Add, Multiply and Less their left.
        const bool rightFirst = op == ActionCode::Subtract || op == ActionCode::Divide || op == ActionCode::Equals;
        double b = rightFirst ? toNumber(right) : 0;
        const double a = toNumber(left);
        if (!rightFirst)
            b = toNumber(right);
        switch (op) {
        case ActionCode::Add: push(a + b); break;
        case ActionCode::Subtract: push(a - b); break;
        case ActionCode::Multiply: push(a * b); break;
        case ActionCode::Divide:
            if (b == 0 && m_avm.version() < 5)
                push(QStringLiteral("#ERROR#"));
            else
                push(a / b);
            break;
        case ActionCode::Equals: push(a == b); break;
        case ActionCode::Less: push(a < b); break;
        default: break;
        }
        return true;
    }
    switch (op) {
    case ActionCode::And: { const bool b = m_avm.toBoolean(pop()); push(m_avm.toBoolean(pop()) && b); return true; }
    case ActionCode::Or: { const bool b = m_avm.toBoolean(pop()); push(m_avm.toBoolean(pop()) || b); return true; }
    case ActionCode::Not: push(!m_avm.toBoolean(pop())); return true;
    case ActionCode::Modulo: { const double b = popNumber(); push(std::fmod(popNumber(), b)); return true; }
    case ActionCode::Add2: { const Value b = pop(); push(add2(pop(), b)); return true; }
    case ActionCode::Less2: { const Value b = pop(); push(less2(pop(), b)); return true; }
    case ActionCode::Greater: { const Value b = pop(); push(less2(b, pop())); return true; }
    case ActionCode::Equals2: { const Value b = pop(); push(equals2(pop(), b)); return true; }
    case ActionCode::StrictEquals: { const Value b = pop(); push(strictEquals(pop(), b)); return true; }
    case ActionCode::Increment: push(popNumber() + 1); return true;
    case ActionCode::Decrement: push(popNumber() - 1); return true;
    default: break;
    }
    if (op >= ActionCode::BitAnd && op <= ActionCode::BitURShift) {   // bit operations on 32-bit integers
        const qint32 b = toInt32(pop());
        const qint32 a = toInt32(pop());
        switch (op) {
        case ActionCode::BitAnd: push(static_cast<double>(a & b)); break;
        case ActionCode::BitOr: push(static_cast<double>(a | b)); break;
        case ActionCode::BitXor: push(static_cast<double>(a ^ b)); break;
        case ActionCode::BitLShift: push(static_cast<double>(static_cast<qint32>(static_cast<quint32>(a) << (b & 31)))); break;
        case ActionCode::BitRShift: push(static_cast<double>(a >> (b & 31))); break;
        case ActionCode::BitURShift: push(static_cast<double>(static_cast<quint32>(a) >> (b & 31))); break;
        default: break;
        }
        return true;
    }
    return false;
}

bool ActionRunner::stepStrings(ActionCode op)
{
    switch (op) {
    case ActionCode::StringEquals: { const QString b = popString(); push(popString() == b); return true; }
    case ActionCode::StringLess: { const QString b = popString(); push(popString() < b); return true; }
    case ActionCode::StringGreater: { const QString b = popString(); push(popString() > b); return true; }
    case ActionCode::StringAdd: { const QString b = popString(); push(concat(popString(), b)); return true; }
    case ActionCode::StringLength: case ActionCode::MBStringLength: push(static_cast<int>(popString().size())); return true;
    case ActionCode::StringExtract: case ActionCode::MBStringExtract: {
        const qint64 count = toInt32(pop());
        const qint64 index = toInt32(pop());
        const QString text = popString();
        const qint64 from = std::min<qint64>(std::max<qint64>(index - 1, 0), text.size());
        push(count < 0 ? text.mid(from) : text.mid(from, count));
        return true;
    }
    case ActionCode::CharToAscii: case ActionCode::MBCharToAscii: {
        const QString text = popString();
        push(text.isEmpty() ? 0 : static_cast<int>(withoutSurrogate(text.at(0)).unicode()));
        return true;
    }
    case ActionCode::AsciiToChar: case ActionCode::MBAsciiToChar: {
        const QChar c(static_cast<char16_t>(toInt32(pop()) & 0xffff));
        push(c.isNull() ? QString() : QString(withoutSurrogate(c)));
        return true;
    }
    default: break;
    }
    return false;
}

bool ActionRunner::stepObjects(ActionCode op)
{
    switch (op) {
    case ActionCode::GetMember: { const QString name = popString(); push(m_avm.getMember(pop(), name)); return true; }
    case ActionCode::SetMember: {
        const Value value = pop();
        const QString name = popString();
        m_avm.setMember(pop(), name, value);
        return true;
    }
    case ActionCode::Delete: {
        const QString name = popString();
        Object* object = pop().object();
        push(object && object->removeOwn(name, m_avm.caseSensitive()));
        return true;
    }
    case ActionCode::Delete2: push(deleteVariable(popString())); return true;
    case ActionCode::CallFunction: callFunction(); return true;
    case ActionCode::CallMethod: callMethod(); return true;
    case ActionCode::NewObject: newObject(); return true;
    case ActionCode::NewMethod: newMethod(); return true;
    case ActionCode::InitArray: push(Value(m_avm.newArray(popArgs()))); return true;
    case ActionCode::InitObject: initObject(); return true;
    case ActionCode::Enumerate: enumerate(getVariable(popString())); return true;
    case ActionCode::Enumerate2: enumerate(pop()); return true;
    case ActionCode::InstanceOf: { const Value c = pop(); push(instanceOf(pop(), c)); return true; }
    case ActionCode::CastOp: { const Value o = pop(); const Value c = pop(); push(instanceOf(o, c) ? o : Value::null()); return true; }
    case ActionCode::ImplementsOp: implementsOp(); return true;
    case ActionCode::Extends: extends(); return true;
    case ActionCode::TargetPath: {
        MovieClip* clip = clipOf(pop());   // of a clip only, not of a path
        push(clip ? Value(clip->dotPath()) : Value());
        return true;
    }
    default: break;
    }
    return false;
}

bool ActionRunner::stepTimeline(ActionCode op)
{
    MovieClip* clip = timelineClip();
    switch (op) {
    case ActionCode::NextFrame: if (clip) clip->nextFrame(); return true;
    case ActionCode::PreviousFrame: if (clip) clip->prevFrame(); return true;
    case ActionCode::Play: if (clip) clip->play(); return true;
    case ActionCode::Stop: if (clip) clip->stop(); return true;
    case ActionCode::ToggleQuality: case ActionCode::StopSounds: case ActionCode::EndDrag: return true;                 // quality, sounds, end drag
    case ActionCode::SetTarget2: setTarget(pop()); return true;
    case ActionCode::GetProperty: getProperty(); return true;
    case ActionCode::SetProperty: setProperty(); return true;
    case ActionCode::CloneSprite: cloneSprite(); return true;
    case ActionCode::RemoveSprite: {
        MovieClip* target = targetOf(pop());
        if (target && target->isRemovable())
            target->parent()->removeChild(target->depth());
        return true;
    }
    case ActionCode::StartDrag: {                                                   // StartDrag: no pointer here
        pop();
        pop();
        if (m_avm.toBoolean(pop()))
            for (int i = 0; i < 4; ++i) pop();
        return true;
    }
    default: break;
    }
    return false;
}

// The frequent actions use the operands decoded with the block, before anything else is looked at.
qsizetype ActionRunner::stepWithPayload(const ActionBlock::Action& action)
{
    const qsizetype next = action.next;
    switch (action.op) {
    case ActionCode::Push: pushValues(action); return next;
    case ActionCode::Jump: return next + action.number;
    case ActionCode::If: return m_avm.toBoolean(pop()) ? next + action.number : next;
    case ActionCode::StoreRegister:
        if (Value* slot = registerSlot(static_cast<size_t>(action.number)))
            *slot = stackDepth() == 0 ? Value() : m_stack.back();
        return next;
    case ActionCode::ConstantPool: setConstants(action); return next;
    case ActionCode::DefineFunction2:
    case ActionCode::DefineFunction: return defineFunction(action);
    default: return stepWithBytes(action);
    }
}

// The other actions with a payload read it from the bytes.
qsizetype ActionRunner::stepWithBytes(const ActionBlock::Action& action)
{
    const ActionCode op = action.op;
    const qsizetype next = action.next;
    ByteReader payload(m_code.constData() + action.payload, action.length);
    MovieClip* clip = timelineClip();
    const int version = m_avm.version();
    switch (op) {
    case ActionCode::GotoFrame: {
        const int frame = payload.u16() + 1;
        if (clip && frame <= clip->totalFrames())   // unlike the method, the action ignores frames past the end
            clip->gotoFrame(frame, false);
        break;
    }
    case ActionCode::GetUrl: {                                                                                         // GetURL
        const QString url = decodeText(payload.cString(), version);
        getUrl(url, decodeText(payload.cString(), version), 0);
        break;
    }
    case ActionCode::WaitForFrame: {
        const int frame = payload.u16();
        return waitForFrame(frame, payload.u8(), next);
    }
    case ActionCode::WaitForFrame2: {
        const qint32 frame = static_cast<qint32>(static_cast<quint32>(toInt32(pop())) - 1u);
        return waitForFrame(frame, payload.u8(), next);
    }
    case ActionCode::SetTarget: setTarget(Value(decodeText(payload.cString(), version))); break;
    case ActionCode::GotoLabel: if (clip) clip->gotoLabel(decodeText(payload.cString(), version), false); break;         // GoToLabel
    case ActionCode::Try: return runTry(payload, next);
    case ActionCode::With: { const int size = payload.u16(); return runWith(next, size); }
    case ActionCode::GetUrl2: {                                                                                         // GetURL2
        const int flags = payload.u8();
        const QString target = popString();
        getUrl(popString(), target, flags);
        break;
    }
    case ActionCode::Call:
        callFrame(pop());
        stopIfClipRemoved();
        break;
    case ActionCode::GotoFrame2: {
        const int flags = payload.u8();
        const int bias = (flags & 0x02) ? payload.u16() : 0;
        gotoFrameExpression(pop(), flags & 0x01, bias);
        break;
    }
    default: break;
    }
    return next;
}

// The whole file is loaded at once, so every frame index a timeline can have counts as loaded
// (up to the format's 16000); later ones skip the next skipCount actions.
qsizetype ActionRunner::waitForFrame(qint32 frameIndex, int skipCount, qsizetype next)
{
    constexpr qint32 kLastFrameIndex = 16000;
    if (frameIndex <= kLastFrameIndex)
        return next;
    for (int i = 0; i < skipCount && next < m_code.size(); ++i) {
        ByteReader head(m_code.constData() + next, m_code.size() - next);
        if (hasPayload(static_cast<ActionCode>(head.u8())))
            head.skip(head.u16());
        next += head.position();
    }
    return next;
}

Value ActionRunner::pop()
{
    if (stackDepth() == 0)
        return Value();
    Value value = std::move(m_stack.back());
    m_stack.pop_back();
    return value;
}

// Count, then the values; the first value popped is the first argument.
std::vector<Value> ActionRunner::popArgs()
{
    const double count = popNumber();
    std::vector<Value> args = ArgumentLists::take();
    // Clamped while still a double: a huge count must not overflow the conversion.
    const auto n = static_cast<qsizetype>(std::isfinite(count) ? std::clamp(count, 0.0, double(stackDepth())) : 0.0);
    for (qsizetype i = 0; i < n; ++i)
        args.push_back(pop());
    return args;
}

double ActionRunner::popNumber()
{
    return toNumber(pop());
}

QString ActionRunner::concat(const QString& a, const QString& b)
{
    m_avm.chargeText(a.size() + b.size());
    return a + b;
}

QString ActionRunner::popString()
{
    Value value = pop();
    return value.isString() ? value.takeString() : toString(value);
}

double ActionRunner::toNumber(const Value& value)
{
    return m_avm.toNumber(value);
}

QString ActionRunner::toString(const Value& value)
{
    return m_avm.toString(value);
}

qint32 ActionRunner::toInt32(const Value& value)
{
    return m_avm.toInt32(value);
}

// A Push failing on a damaged operand has pushed the operands before it.
void ActionRunner::pushValues(const ActionBlock::Action& action)
{
    using Kind = ActionBlock::Operand::Kind;
    if (!action.details)
        return;
    for (const ActionBlock::Operand& operand : action.details->operands) {
        switch (operand.kind) {
        case Kind::Literal: push(operand.value); break;
        case Kind::Register: {
            const Value* slot = registerSlot(operand.index);
            push(slot ? *slot : Value());
            break;
        }
        case Kind::Constant: {
            const std::vector<QString>* constants = m_context.constants.get();
            push(constants && operand.index < constants->size() ? Value((*constants)[operand.index]) : Value());
            break;
        }
        }
    }
    if (action.damaged())
        throw SwfError(action.error());
}

// The pool is shared by every run of the action and the functions defined under it: nothing
// changes a pool once made.
void ActionRunner::setConstants(const ActionBlock::Action& action)
{
    m_context.constants = action.details->constants;
}

// A function's registers past its own count are those of the frame script that runs it.
Value* ActionRunner::registerSlot(size_t index)
{
    if (index < m_context.registers.size())
        return &m_context.registers[index];
    RegisterFile* frame = m_context.frameRegisters;
    return frame && index < frame->size() ? &(*frame)[index] : nullptr;
}

// _global, _root and _level0 when no variable of that name hides them; from version 7 on
// only in exactly this case.
Value ActionRunner::getSpecial(const QString& name)
{
    const Qt::CaseSensitivity cs = m_avm.caseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto is = [&](const char* special) { return name.compare(QLatin1String(special), cs) == 0; };
    if (is("_global") && m_avm.version() >= 6)
        return Value(m_avm.global());
    if (is("_root"))
        return Value(rootClip()->object());
    if (MovieClip* level = levelOfName(name))
        return Value(level->object());
    return Value();
}

MovieClip* ActionRunner::levelOfName(const QString& name) const
{
    const std::optional<qint32> number = m_avm.levelNumberOfName(name);
    return number ? m_avm.level(*number) : nullptr;
}

Value ActionRunner::getVariable(const QString& name)
{
    if (isPath(name)) {
        const qsizetype separator = memberSeparator(name);
        if (separator < 0)
            return Value();   // a path without a variable part names no variable
        const QString member = name.mid(separator + 1);
        if (separator == 0)
            return m_avm.getMember(Value(m_context.timeline), member);
        const auto found = firstFromPathBase(name, [&](Object* base) {
            const Value owner = resolvePath(name.left(separator), base);
            return owner.isObject() ? m_avm.lookup(owner.object(), member) : std::nullopt;
        });
        return found.value_or(Value());
    }
    if (sameText(name, "this"))
        return m_context.thisValue;
    if (auto found = lookupInScope(name, true))
        return std::move(found->first);
    return getSpecial(name);
}

void ActionRunner::setVariable(const QString& name, const Value& value)
{
    if (sameText(name, "this")) {   // "this" may be set, for the rest of the running script
        m_context.thisValue = value;
        return;
    }
    if (isPath(name)) {
        if (const auto [owner, member] = pathOwner(name); owner.isObject())
            m_avm.setMember(owner, member, value);
        return;
    }
    for (auto it = m_context.scope.rbegin(); it != m_context.scope.rend(); ++it) {
        if ((*it)->getOwn(name, m_avm.caseSensitive())) {
            m_avm.setMember(Value(*it), name, value);
            return;
        }
    }
    if (m_context.timeline)
        m_avm.setMember(Value(m_context.timeline), name, value);
}

// The object that holds the member a path ends in ("a.b" for "a.b.c"), and the member's name;
// a primitive or undefined when the path leads to no object.
std::pair<Value, QString> ActionRunner::pathOwner(const QString& name)
{
    qsizetype separator = memberSeparator(name);
    if (separator < 0)
        separator = name.lastIndexOf(QLatin1Char('/'));
    const QString member = name.mid(separator + 1);
    Value primitive;
    const auto owner = firstFromPathBase(name, [&](Object* base) -> std::optional<Value> {
        Value candidate = separator == 0 ? Value(m_context.timeline) : resolvePath(name.left(separator), base);
        if (candidate.isObject())
            return candidate;
        if (primitive.isNullish())
            primitive = std::move(candidate);
        return std::nullopt;
    });
    return {owner.value_or(primitive), member};
}

// The separator before the member name of a path: the last ':' or '.' that is not part of
// "..", when it comes after the last '/'; -1 when the whole path names a target.
qsizetype ActionRunner::memberSeparator(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path.at(i);
        if (c == QLatin1Char('/'))
            return -1;
        const bool dot = c == QLatin1Char('.') && (i == 0 || path.at(i - 1) != QLatin1Char('.'))
                         && (i + 1 == path.size() || path.at(i + 1) != QLatin1Char('.'));
        if (c == QLatin1Char(':') || dot)
            return i;
    }
    return -1;
}

// Offers the objects of the scope chain to tryScope, innermost first: With and function scopes,
// the timeline, then _global when asked. Gives the first answer, without building the chain.
template <class Try> auto ActionRunner::firstInScope(bool withGlobal, Try tryScope) -> decltype(tryScope(nullptr))
{
    for (auto it = m_context.scope.rbegin(); it != m_context.scope.rend(); ++it) {
        if (auto found = tryScope(*it))
            return found;
    }
    Object* const last[] = {m_context.timeline, withGlobal ? m_avm.global() : nullptr};
    for (Object* scope : last) {
        if (auto found = scope ? tryScope(scope) : decltype(tryScope(nullptr))())
            return found;
    }
    return {};
}

// Looks a name up along the scope chain. Gives the value and the scope object that has it.
std::optional<std::pair<Value, Object*>> ActionRunner::lookupInScope(const QString& name, bool withGlobal)
{
    return firstInScope(withGlobal, [&](Object* scope) {
        auto found = m_avm.lookupWithHolder(scope, name);
        if (found)
            found->second = scope;
        return found;
    });
}

// A variable path with dots is tried from each object of the scope chain until one has the
// variable; a slash path starts from the timeline only (null base).
template <class Try> auto ActionRunner::firstFromPathBase(const QString& path, Try tryBase) -> decltype(tryBase(nullptr))
{
    return path.contains(QLatin1Char('/')) ? tryBase(nullptr) : firstInScope(true, tryBase);
}

bool ActionRunner::isSpecialSegment(const QString& part) const
{
    return part == QLatin1String("..") || sameText(part, "_parent") || sameText(part, "this")
           || sameText(part, "_global") || m_avm.levelNumberOfName(part)
           || sameText(part, "_root");
}

// Walks a target path: "/a/b", "a.b", "a:b", "../a", "_root.a", "_level0/a". A path with a slash
// separates its segments by '/' and ':' only. Segments name child clips first, then members; the
// first segment of a relative path may also be any variable, or a member of base when given.
Value ActionRunner::resolvePath(const QString& path, Object* base)
{
    const bool absolute = path.startsWith(QLatin1Char('/'));
    Value current = absolute ? Value(rootClip()->object()) : Value(m_context.timeline);
    bool first = !absolute;
    QString rest = absolute ? path.mid(1) : path;
    static const QRegularExpression slashSeparators(QStringLiteral("[/:]"));
    static const QRegularExpression dotSeparators(QStringLiteral("[.:]"));
    const bool slashes = path.contains(QLatin1Char('/'));
    if (path.contains(QLatin1String("//")))
        return Value();   // an empty segment between slashes names nothing
    rest.replace(QLatin1String(".."), QString(QChar(1)));   // keep ".." whole while splitting
    const QStringList parts = rest.split(slashes ? slashSeparators : dotSeparators, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = QString(parts.at(i)).replace(QChar(1), QLatin1String(".."));
        const bool fromBase = first && base && !isSpecialSegment(part);
        current = fromBase ? pathStep(Value(base), part, false) : pathStep(current, part, first);
        first = false;
        if (!current.isObject())   // a primitive ends a path; only the last segment may name one
            return i + 1 == parts.size() ? current : Value();
    }
    return current;
}

Value ActionRunner::pathStep(const Value& current, const QString& part, bool first)
{
    MovieClip* clip = current.object() ? current.object()->asClip() : nullptr;
    if (part == QLatin1String("..") || sameText(part, "_parent"))
        return clip && clip->parent() ? Value(clip->parent()->object()) : Value();
    if (sameText(part, "_root"))
        return Value(rootClip()->object());
    if (m_avm.levelNumberOfName(part)) {
        MovieClip* level = levelOfName(part);
        return level ? Value(level->object()) : Value();
    }
    if (sameText(part, "this"))
        return first ? m_context.thisValue : current;
    if (first && sameText(part, "_global"))
        return Value(m_avm.global());
    if (clip) {
        if (MovieClip* child = clip->scriptChild(part, m_avm.caseSensitive()))
            return Value(child->object());
    }
    if (!first)
        return m_avm.getMember(current, part);
    // The first segment may name a variable, but not one of _global.
    const auto found = lookupInScope(part, false);
    return found ? found->first : Value();
}

void ActionRunner::defineLocal(const QString& name, const Value& value)
{
    if (!m_context.activation && isPath(name)) {   // outside functions a path names the variable
        setVariable(name, value);
        return;
    }
    Object* locals = m_context.activation ? m_context.activation : m_context.timeline;
    // A With object that has the variable itself (not by its prototype) keeps it.
    for (auto it = m_context.scope.rbegin(); it != m_context.scope.rend() && *it != locals; ++it) {
        if ((*it)->getOwn(name, m_avm.caseSensitive())) {
            m_avm.setMember(Value(*it), name, value);
            return;
        }
    }
    if (locals)
        m_avm.setMember(Value(locals), name, value);
}

bool ActionRunner::deleteVariable(const QString& name)
{
    if (isPath(name)) {
        const auto [owner, member] = pathOwner(name);
        if (!owner.isNullish() && !owner.isObject())   // the Flash Player's log notes the primitive
            m_avm.trace(QStringLiteral("Parameters of primitive types are no longer coerced into the required type - Object."));
        return owner.isObject() && owner.object()->removeOwn(member, m_avm.caseSensitive());
    }
    for (auto it = m_context.scope.rbegin(); it != m_context.scope.rend(); ++it) {
        if ((*it)->removeOwn(name, m_avm.caseSensitive()))
            return true;
    }
    return m_context.timeline && m_context.timeline->removeOwn(name, m_avm.caseSensitive());
}

// _root of the running script: that of its timeline (a removed one's is the main movie's).
MovieClip* ActionRunner::rootClip() const
{
    MovieClip* clip = timelineClip();
    return clip ? clip->rootClip() : &m_avm.root();
}

MovieClip* ActionRunner::timelineClip() const
{
    return m_context.timeline ? m_context.timeline->asClip() : nullptr;
}

MovieClip* ActionRunner::targetOf(const Value& target)
{
    if (MovieClip* clip = clipOf(target))
        return clip;
    const QString path = toString(target);   // other objects name their target by their text
    if (path.isEmpty())
        return m_targetLost ? nullptr : timelineClip();
    return clipOf(resolvePath(path));
}

void ActionRunner::setTarget(const Value& target)
{
    m_context.timeline = m_context.originalTimeline;   // target paths start from the script's own clip
    m_targetLost = false;
    if (target.isString() && target.string().isEmpty())
        return;
    if (m_baseClip && !m_baseClip->asClip()) {   // from a clip that is gone they lead nowhere
        m_targetLost = true;
        m_context.timeline = nullptr;
        return;
    }
    MovieClip* clip = clipOf(target) ? clipOf(target) : clipOf(resolvePath(toString(target)));
    // A target that is not found leaves variables and timeline actions to the main timeline,
    // while the empty target path names no clip.
    m_targetLost = !clip;
    m_context.timeline = clip ? clip->object() : m_avm.root().object();
}

qsizetype ActionRunner::defineFunction(const ActionBlock::Action& action)
{
    ScriptFunction script = action.details->function;
    if (m_context.activation)
        m_context.activation->capture();   // the closure keeps the call's locals
    script.scope = m_context.scope;
    script.timeline = m_context.timeline;
    script.constants = m_context.constants;
    const QString name = script.name;
    FunctionObject* function = m_avm.newFunction(std::move(script));
    if (name.isEmpty())
        push(Value(function));
    else
        defineLocal(name, Value(function));
    return action.next + action.number;
}

// A string, number or boolean is wrapped in an object for the block.
qsizetype ActionRunner::runWith(qsizetype next, qsizetype size)
{
    const Value value = pop();
    Object* object = value.object();
    if (!object && !value.isNullish())
        object = wrapPrimitive(m_avm, value);
    const qsizetype end = std::min(next + size, m_code.size());
    if (!object)
        return end;
    m_context.scope.push_back(object);
    const qsizetype after = execute(next, end);
    m_context.scope.pop_back();
    return after;
}

qsizetype ActionRunner::runTry(ByteReader& payload, qsizetype next)
{
    const int flags = payload.u8();
    const qsizetype trySize = payload.u16();
    const qsizetype catchSize = payload.u16();
    const qsizetype finallySize = payload.u16();
    const bool inRegister = flags & 0x04;
    const int catchRegister = inRegister ? payload.u8() : 0;
    const QString catchName = inRegister ? QString() : decodeText(payload.cString(), m_avm.version());
    const qsizetype catchStart = next + trySize;
    const qsizetype finallyStart = catchStart + catchSize;
    const qsizetype end = std::min(finallyStart + finallySize, m_code.size());

    // A throw drops the values the try block pushed; values it popped stay popped. An exception
    // the catch block throws waits, like an uncaught one, until the finally block has run; a
    // return from the finally block drops it.
    qsizetype after = end;
    std::optional<ScriptThrow> pending;
    const int blockDepth = m_blockDepth;
    const std::size_t stackDepth = m_stack.size();
    try {
        after = execute(next, catchStart);
    } catch (const ScriptThrow& thrown) {
        m_blockDepth = blockDepth;
        if (m_stack.size() > stackDepth)
            m_stack.resize(stackDepth);
        pending = thrown;
    }
    if (pending && (flags & 0x01)) {
        if (Value* slot = inRegister ? registerSlot(catchRegister) : nullptr)
            *slot = pending->value();
        else if (!inRegister)
            setVariable(catchName, pending->value());
        pending.reset();
        try {
            after = execute(catchStart, finallyStart);
        } catch (const ScriptThrow& thrown) {
            m_blockDepth = blockDepth;
            pending = thrown;
        }
    }
    if (flags & 0x02) {
        const bool finished = m_finished;
        m_finished = false;
        execute(finallyStart, end);
        if (m_finished)
            pending.reset();
        m_finished = m_finished || finished;
    }
    if (pending)
        throw *pending;
    return (after >= next && after <= end) ? end : after;
}

void ActionRunner::gotoFrameExpression(const Value& frame, bool play, int bias)
{
    MovieClip* clip = timelineClip();
    if (frame.isNumber() || frame.type() == Value::Type::Boolean) {
        if (clip)
            clip->gotoFrame(qint64(toInt32(frame)) + bias, play);
        return;
    }
    const QString text = toString(frame);
    const qsizetype colon = std::max(text.lastIndexOf(QLatin1Char(':')), text.lastIndexOf(QLatin1Char('.')));
    if (colon >= 0) {
        clip = clipOf(resolvePath(text.left(colon)));
    }
    if (!clip)
        return;
    const QString label = colon >= 0 ? text.mid(colon + 1) : text;
    bool numeric = false;
    const int number = label.toInt(&numeric);
    if (numeric)
        clip->gotoFrame(number + bias, play);
    else if (!clip->gotoLabel(label, play) && !play)
        clip->stop();
}

// FSCommand calls go to the host; loads go to a level or a clip (flag 0x40 says the target is a
// clip, 0x80 that variables load). Pages for browser windows go to the host, which opens none.
void ActionRunner::getUrl(const QString& url, const QString& target, int flags)
{
    static const QString prefix = QStringLiteral("FSCommand:");
    if (url.startsWith(prefix, Qt::CaseInsensitive)) {
        m_avm.fsCommand(url.mid(prefix.size()), target);
        return;
    }
    const bool variables = flags & 0x80;
    if (const std::optional<int> level = levelNumber(target)) {
        if (variables) {
            if (MovieClip* clip = m_avm.level(*level))
                loadVariablesInto(m_avm, *clip, url, VariablesMethod(flags & 0x03));
        } else if (url.isEmpty()) {
            unloadLevel(m_avm, *level);
        } else {
            loadMovieIntoLevel(m_avm, *level, url);
        }
        return;
    }
    if (!(flags & 0xc0)) {
        MovieClip* timeline = timelineClip();
        navigateToUrl(m_avm, url, target, VariablesMethod(flags & 0x03), timeline ? timeline->object() : nullptr);
        return;
    }
    MovieClip* clip = targetOf(Value(target));
    if (!clip)
        return;
    if (variables)
        loadVariablesInto(m_avm, *clip, url, VariablesMethod(flags & 0x03));
    else if (url.isEmpty())
        unloadMovieFrom(m_avm, *clip);
    else
        loadMovieInto(m_avm, *clip, url);
}

// Runs the actions of another frame now, on the clip that owns that frame.
void ActionRunner::callFrame(const Value& frame)
{
    MovieClip* clip = timelineClip();
    QString text = frame.isNumber() ? QString::number(toInt32(frame)) : toString(frame);   // numbers wrap at 32 bits
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        clip = clipOf(resolvePath(text.left(colon)));
        text = text.mid(colon + 1);
    }
    const std::optional<int> number = clip ? clip->frameNumber(text) : std::nullopt;
    if (!number)
        return;
    for (const QByteArray& code : clip->frameActions(*number)) {
        ExecContext context;
        context.timeline = clip->object();
        context.originalTimeline = context.timeline;
        context.thisValue = Value(context.timeline);
        ActionRunner(m_avm, context).run(code);
    }
}

// The names go on the stack oldest first, an object's own before its prototype's, each name
// once (a prototype's property under an own one is not listed); the loop takes them off the top.
// A clip lists its named children after its variables, the deepest first (shapes given a name too).
void ActionRunner::enumerate(const Value& value)
{
    std::vector<QString> names;
    QSet<QString> listed;
    Object* object = value.object();
    for (int hops = 0; object && hops < 256; ++hops, object = object->prototype()) {
        if (const MovieClip* clip = hops == 0 ? object->asClip() : nullptr)
            appendChildNames(*clip, names);
        const std::vector<QString> own = object->enumerableNames();
        for (auto it = own.rbegin(); it != own.rend(); ++it) {
            if (!listed.contains(*it)) {
                listed.insert(*it);
                names.push_back(*it);
            }
        }
    }
    push(Value());
    for (const QString& name : names)
        push(name);
}

// Shallowest first, so that the deepest comes off the stack first.
void ActionRunner::appendChildNames(const MovieClip& clip, std::vector<QString>& names)
{
    for (const auto& [depth, child] : clip.children()) {
        if (!child->name().isEmpty())
            names.push_back(child->name());
    }
}

void ActionRunner::callFunction()
{
    const QString name = popString();
    std::vector<Value> args = popArgs();
    const auto [function, self] = findFunction(name);
    m_avm.setRunningTimeline(m_context.timeline);
    const bool super = m_context.activation && function.object() && function.object() == m_context.activation->madeSuper();
    push(super ? callSuperConstructor(args) : m_avm.call(function, self, std::move(args)));
    stopIfClipRemoved();
}

// super(): the constructor of the class above runs on "this", with the prototype above as its
// home. Classes linked by hand (no Extends) have only the prototype's constructor.
Value ActionRunner::callSuperConstructor(const std::vector<Value>& args)
{
    Activation* activation = m_context.activation;
    const Value super(activation->madeSuper());
    Object* above = super.object()->prototype();
    Value constructor = m_avm.getMember(super, QStringLiteral("__constructor__"));
    if (constructor.isUndefined() && above)
        constructor = m_avm.lookup(above, QStringLiteral("constructor")).value_or(Value());
    return m_avm.call(constructor, activation->self(), args, above);
}

// The function a name gives and the object it runs on: the object of the scope chain that holds
// it (a function's locals too), else the timeline.
std::pair<Value, Value> ActionRunner::findFunction(const QString& name)
{
    const Value timeline = m_context.timeline ? Value(m_context.timeline) : Value();
    if (isPath(name) || sameText(name, "this"))
        return {getVariable(name), timeline};
    if (auto found = lookupInScope(name, true))
        return {found->first, Value(found->second)};
    return {getSpecial(name), timeline};
}

void ActionRunner::callMethod()
{
    const Value nameValue = pop();
    const Value target = pop();
    std::vector<Value> args = popArgs();
    const QString name = nameValue.isUndefined() ? QString() : toString(nameValue);
    m_avm.setRunningTimeline(m_context.timeline);
    Activation* activation = m_context.activation;
    Object* super = activation ? activation->madeSuper() : nullptr;
    const bool throughSuper = super && target.object() == super;
    const Value self = throughSuper ? activation->self() : target;
    if (name.isEmpty()) {
        push(throughSuper ? callSuperConstructor(args) : m_avm.call(target, Value(), std::move(args)));
        return;
    }
    const auto found = target.object() && name != QLatin1String("__proto__") ? m_avm.lookupWithHolder(target.object(), name) : std::nullopt;
    if (found)   // a method of the object itself has the default home
        push(m_avm.call(found->first, self, std::move(args), found->second == target.object() ? nullptr : found->second));
    else
        push(m_avm.call(m_avm.getMember(target, name), self, std::move(args)));
    if (target.object())
        stopIfClipRemoved();
}

void ActionRunner::newObject()
{
    const QString name = popString();
    const std::vector<Value> args = popArgs();
    push(m_avm.construct(getVariable(name), args));
    stopIfClipRemoved();
}

void ActionRunner::newMethod()
{
    const Value nameValue = pop();
    const Value target = pop();
    const std::vector<Value> args = popArgs();
    const QString name = nameValue.isUndefined() ? QString() : toString(nameValue);
    const Value constructor = name.isEmpty() ? target : m_avm.getMember(target, name);
    push(m_avm.construct(constructor, args));
    if (target.object())
        stopIfClipRemoved();
}

void ActionRunner::initObject()
{
    const double count = popNumber();
    if (count > double(stackDepth() / 2)) {   // more pairs than the stack holds: no object
        push(Value());
        return;
    }
    Object* object = m_avm.newObject();
    for (int i = 0; std::isfinite(count) && i < count && stackDepth() > 0; ++i) {
        const Value value = pop();
        m_avm.setMember(Value(object), popString(), value);   // "__proto__" sets the prototype
    }
    push(Value(object));
}

void ActionRunner::extends()
{
    const Value superclass = pop();
    const Value subclass = pop();
    if (!subclass.object() || !superclass.object())
        return;
    Object* prototype = m_avm.newObject();
    prototype->setPrototype(m_avm.getMember(superclass, QStringLiteral("prototype")).object());
    prototype->setHidden(QStringLiteral("__constructor__"), superclass);
    subclass.object()->setHidden(QStringLiteral("prototype"), Value(prototype));
}

// The class whose constructor is on the stack implements the interfaces below it: their
// prototypes count for instanceof on its instances.
void ActionRunner::implementsOp()
{
    const Value constructor = pop();
    const double count = popNumber();
    std::vector<Object*> interfaces;
    for (int i = 0; std::isfinite(count) && i < count && stackDepth() > 0; ++i) {
        if (Object* prototype = m_avm.getMember(pop(), QStringLiteral("prototype")).object())
            interfaces.push_back(prototype);
    }
    if (Object* prototype = m_avm.getMember(constructor, QStringLiteral("prototype")).object())
        prototype->setInterfaces(std::move(interfaces));
}

// An object is an instance when the constructor's prototype is on its prototype chain, or is
// one of the interfaces a prototype of the chain implements (or those interfaces extend).
bool ActionRunner::instanceOf(const Value& value, const Value& constructor)
{
    Object* prototype = m_avm.getMember(constructor, QStringLiteral("prototype")).object();
    Object* object = value.object();
    for (int hops = 0; object && prototype && hops < 256; ++hops) {
        object = object->prototype();
        if (object == prototype || (object && implements(object, prototype, 0)))
            return true;
    }
    return false;
}

bool ActionRunner::implements(Object* prototype, Object* wanted, int depth)
{
    constexpr int kMaxInterfaceDepth = 32;
    if (depth > kMaxInterfaceDepth)
        return false;
    for (Object* implemented : prototype->interfaces()) {
        if (implemented == wanted || implements(implemented, wanted, depth + 1))
            return true;
    }
    return false;
}

void ActionRunner::cloneSprite()
{
    const qint32 depth = toInt32(pop());   // a file depth: compilers add kDepthOffset themselves
    const QString name = popString();
    MovieClip* source = targetOf(pop());
    if (source)
        source->duplicate(name, depth);
}

// A property index that is not a number names no property.
qint32 ActionRunner::popPropertyIndex()
{
    const double index = popNumber();
    return std::isnan(index) ? -1 : toInt32(Value(index));
}

void ActionRunner::getProperty()
{
    const qint32 index = popPropertyIndex();
    MovieClip* clip = targetOf(pop());
    push(clip ? getClipProperty(*clip, index, m_avm) : Value());
}

void ActionRunner::setProperty()
{
    const Value value = pop();
    const qint32 index = popPropertyIndex();
    MovieClip* clip = targetOf(pop());
    if (clip)
        setClipProperty(*clip, index, value, m_avm);
}

// The right operand converts first. An operand whose value is still an object converts
// itself again, to text or to a number.
Value ActionRunner::add2(const Value& a, const Value& b)
{
    const Value pb = defaultPrimitive(m_avm, b);
    const Value pa = defaultPrimitive(m_avm, a);
    const Value& left = pa.isObject() ? a : pa;
    const Value& right = pb.isObject() ? b : pb;
    if (pa.isString() || pb.isString())
        return Value(concat(toString(left), toString(right)));
    const double leftNumber = toNumber(left);
    return Value(leftNumber + toNumber(right));
}

// An object whose value is still an object is never less nor greater; the right operand is
// then not converted at all.
Value ActionRunner::less2(const Value& a, const Value& b)
{
    const Value pa = m_avm.toPrimitive(a);
    if (pa.isObject() && !clipOf(pa))
        return Value(false);
    const Value pb = m_avm.toPrimitive(b);
    if (pb.isObject() && !clipOf(pb))
        return Value(false);
    if (pa.isString() && pb.isString())
        return Value(pa.string() < pb.string());
    const double na = toNumber(pa);
    const double nb = toNumber(pb);
    if (std::isnan(na) || std::isnan(nb))
        return Value();
    return Value(na < nb);
}

// An object equals a value of another type when its primitive value does (the right operand
// converts first); a clip has no primitive value.
Value ActionRunner::equals2(const Value& a, const Value& b)
{
    using T = Value::Type;
    if (a.type() == b.type())
        return Value(strictEquals(a, b));
    if (a.isObject() || b.isObject()) {
        const Value pb = b.isObject() ? defaultPrimitive(m_avm, b) : b;
        const Value pa = a.isObject() ? defaultPrimitive(m_avm, a) : a;
        if (pa.isObject() || pb.isObject())
            return Value(false);
        return equals2(pa, pb);
    }
    if (a.isNullish() || b.isNullish())
        return Value(a.isNullish() && b.isNullish());
    if (a.type() == T::Boolean || a.type() == T::String || b.type() == T::Boolean || b.type() == T::String)
        return Value(toNumber(a) == toNumber(b));
    return Value(false);
}

bool ActionRunner::strictEquals(const Value& a, const Value& b) const
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Value::Type::Undefined:
    case Value::Type::Null: return true;
    case Value::Type::Boolean: return a.boolean() == b.boolean();
    case Value::Type::Number:   // NaN equals NaN here, as in the Flash Player
        return a.number() == b.number() || (std::isnan(a.number()) && std::isnan(b.number()));
    case Value::Type::String: return a.string() == b.string();
    case Value::Type::Object: return a.object() == b.object() || sameClipPath(a.object(), b.object());
    }
    return false;
}

} // namespace swf
