/*
 * Decodes bytecode lazily and keeps each decoded action by its byte offset. The header's at()
 * returns a kept action or calls decodeAt, which decodes it and stores it in both m_actions and
 * m_actionAt. decode reads the header and passes the payload to decodePayload, which fills in the
 * fields of Push, Jump, If, StoreRegister, ConstantPool and both DefineFunction forms. An SwfError
 * raised after the opcode is kept in the action's details instead of escaping.
 */
#include "ActionBlock.h"

#include "ByteReader.h"
#include "SwfError.h"
#include "SwfText.h"

#include <algorithm>

namespace swf {

ActionBlock::ActionBlock(const QByteArray& code, int version)
    : m_code(code), m_version(version), m_actionAt(static_cast<std::size_t>(code.size()), nullptr)
{
}

const ActionBlock::Action& ActionBlock::decodeAt(qsizetype pc)
{
    // Offsets outside the code raise the reader's own past-the-end error here, so the store below
    // is reached only for offsets inside the code.
    if (pc < 0 || pc >= m_code.size())
        ByteReader(m_code.constData(), std::min<qsizetype>(m_code.size() - pc, 0)).u8();   // fails as reading there would
    // A deque keeps its earlier elements in place when it grows at the back, which keeps the
    // pointers in m_actionAt and the references already handed out valid.
    const Action& action = m_actions.emplace_back(decode(pc));
    m_actionAt[static_cast<std::size_t>(pc)] = &action;
    return action;
}

// The record header: the code, then for codes with a payload its length. A header or payload
// that passes the end of the code makes the action damaged.
ActionBlock::Action ActionBlock::decode(qsizetype pc) const
{
    Action action;
    ByteReader head(m_code.constData() + pc, m_code.size() - pc);
    action.op = static_cast<ActionCode>(head.u8());
    // The End action and one-byte actions stop with this value, and so does an action whose length
    // or payload is cut short.
    action.next = pc + 1;
    if (action.op == ActionCode::End)
        return action;
    // The opcode read needs no guard because decodeAt calls here only with pc inside the code;
    // from here on, errors become the action's stored error.
    try {
        action.length = hasPayload(action.op) ? head.u16() : 0;
        action.payload = pc + head.position();
        head.skip(action.length);
        // For an action at offset 10 with payload length 5, the header takes 3 bytes, so payload
        // is 13 and next is 18.
        action.next = action.payload + action.length;
        decodePayload(action);
    } catch (const SwfError& error) {
        action.made().error = error.text();
    }
    return action;
}

// The payloads of the actions that run most; the others are read when they run.
void ActionBlock::decodePayload(Action& action) const
{
    ByteReader payload(m_code.constData() + action.payload, action.length);
    switch (action.op) {
    case ActionCode::Push: decodePush(action); break;
    case ActionCode::Jump:
    // A signed offset counted from next, which the runner adds to next when it jumps.
    case ActionCode::If: action.number = payload.s16(); break;
    case ActionCode::StoreRegister: action.number = payload.u8(); break;
    case ActionCode::ConstantPool: decodeConstantPool(action); break;
    case ActionCode::DefineFunction: decodeFunction(action, false); break;
    case ActionCode::DefineFunction2: decodeFunction(action, true); break;
    // Other payloads stay unread here, and the runner reads them from the bytes when they run.
    default: break;
    }
}

// Operands up to a damaged one are kept: they are pushed before the action fails.
void ActionBlock::decodePush(Action& action) const
{
    using Kind = Operand::Kind;
    ByteReader payload(m_code.constData() + action.payload, action.length);
    while (!payload.atEnd()) {
        const int type = payload.u8();
        Operand operand;
        switch (type) {
        case 0: operand.value = text(payload.cStringView()); break;
        case 1: operand.value = static_cast<double>(payload.f32()); break;
        case 2: operand.value = Value::null(); break;
        case 3: break;
        case 4: operand = {Kind::Register, payload.u8(), Value()}; break;
        case 5: operand.value = payload.u8() != 0; break;
        case 6: operand.value = payload.f64Swapped(); break;
        case 7: operand.value = static_cast<double>(payload.s32()); break;
        case 8: operand = {Kind::Constant, payload.u8(), Value()}; break;
        case 9: operand = {Kind::Constant, payload.u16(), Value()}; break;
        default: throw SwfError(QStringLiteral("Damaged script: unknown push type %1").arg(type));
        }
        // Each operand is kept as soon as it is read whole, so an unknown type or a cut-off
        // operand leaves the earlier ones in place.
        action.made().operands.push_back(std::move(operand));
    }
}

void ActionBlock::decodeConstantPool(Action& action) const
{
    ByteReader payload(m_code.constData() + action.payload, action.length);
    const int count = payload.u16();
    auto constants = std::make_shared<std::vector<QString>>();
    for (int i = 0; i < count; ++i)
        constants->push_back(text(payload.cStringView()));
    // The pool is stored only after every string is read, so a truncated pool keeps no constants
    // at all.
    action.made().constants = std::move(constants);
}

// The function's body follows the action; number keeps its size.
void ActionBlock::decodeFunction(Action& action, bool version2) const
{
    ByteReader payload(m_code.constData() + action.payload, action.length);
    ScriptFunction& script = action.made().function;
    script.isFunction2 = version2;
    script.name = text(payload.cStringView());
    const int paramCount = payload.u16();
    if (version2) {
        script.registerCount = payload.u8();
        script.flags = payload.u16();
    }
    for (int i = 0; i < paramCount; ++i) {
        // The first form names no registers, so each of its parameters gets register 0.
        const int reg = version2 ? payload.u8() : 0;
        script.params.emplace_back(reg, text(payload.cStringView()));
    }
    const qsizetype size = payload.u16();
    // The body lies after the action rather than in its payload, so its size is checked against
    // the rest of the code.
    if (size > m_code.size() - action.next)
        throw SwfError(QStringLiteral("Damaged script: function body passes the end of the code"));
    script.code = m_code.mid(action.next, size);
    // The runner resumes at next plus this size, past the body.
    action.number = static_cast<int>(size);
}

QString ActionBlock::text(QByteArrayView bytes) const
{
    return decodeText(bytes.toByteArray(), m_version);
}

} // namespace swf
