#pragma once

#include "Codes.h"
#include "ExecContext.h"
#include "FunctionObject.h"
#include "Value.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

namespace swf {

// A block of bytecode read once: each action is decoded the first time the program counter
// reaches its offset and kept, with the operands of the frequent actions ready to use. A damaged
// action keeps the error its reading raised, to raise when it runs, so running the decoded block
// behaves exactly as reading the bytes each time would.
class ActionBlock {
public:
    // A Push operand: a value known from the bytes, or a register or constant read when it runs.
    struct Operand {
        enum class Kind : quint8 { Literal, Register, Constant };
        Kind kind = Kind::Literal;
        quint16 index = 0;
        Value value;
    };
    // What only some actions have, kept apart so that the common action stays small.
    struct Details {
        QString error;                   // not empty: the action is damaged and fails when it runs
        std::vector<Operand> operands;   // Push: the operands read before any damage
        ConstantPool constants;          // ConstantPool
        ScriptFunction function;         // DefineFunction, DefineFunction2: all but what it captures
    };
    struct Action {
        ActionCode op = ActionCode::End;
        int length = 0;          // of the payload
        int number = 0;          // Jump and If: the offset; StoreRegister: the register; DefineFunction: the body's size
        qsizetype payload = 0;   // where the payload starts
        qsizetype next = 0;      // the offset of the action after it
        std::unique_ptr<Details> details;

        Details& made() { return details ? *details : *(details = std::make_unique<Details>()); }
        bool damaged() const { return details && !details->error.isEmpty(); }
        const QString& error() const { return details->error; }
        // A damaged Push pushes the operands before the damage first.
        bool failsBeforeRunning() const { return damaged() && op != ActionCode::Push; }
    };

    // Texts of the bytes decode by the rules of this version.
    ActionBlock(const QByteArray& code, int version);

    const QByteArray& code() const { return m_code; }
    // The action at an offset, decoded on the first visit; an offset outside the code fails as
    // a read past its end. References stay valid while the block lives, also when later visits
    // decode more actions.
    const Action& at(qsizetype pc)
    {
        const Action* action = pc >= 0 && pc < m_code.size() ? m_actionAt[static_cast<std::size_t>(pc)] : nullptr;
        return action ? *action : decodeAt(pc);
    }

private:
    const Action& decodeAt(qsizetype pc);
    Action decode(qsizetype pc) const;
    void decodePayload(Action& action) const;
    void decodePush(Action& action) const;
    void decodeConstantPool(Action& action) const;
    void decodeFunction(Action& action, bool version2) const;
    QString text(QByteArrayView bytes) const;

    QByteArray m_code;
    int m_version;
    std::vector<const Action*> m_actionAt;   // by offset: the action, null before its first visit
    std::deque<Action> m_actions;
};

} // namespace swf
