#pragma once

#include "ActionBlock.h"
#include "Codes.h"
#include "ExecContext.h"
#include "Value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace swf {

class Avm;
class ByteReader;
class MovieClip;
class Object;

// Runs one block of bytecode (a frame script, an event handler or a function body) on a stack of
// its own. Unknown actions are skipped by their length; reads past the code end the block.
class ActionRunner {
public:
    // Scripts of frames and events share the runtime's stack; function bodies get their own: the
    // part of the runtime's call stack above what their callers left there.
    ActionRunner(Avm& avm, ExecContext& context, std::vector<Value>* sharedStack = nullptr);
    ~ActionRunner();
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    Value run(const QByteArray& code);

private:
    qsizetype execute(qsizetype start, qsizetype end);
    qsizetype step(const ActionBlock::Action& action);
    bool stepStackAndValues(ActionCode op);
    bool stepArithmetic(ActionCode op);
    bool stepStrings(ActionCode op);
    bool stepObjects(ActionCode op);
    bool stepTimeline(ActionCode op);
    qsizetype stepWithPayload(const ActionBlock::Action& action);
    qsizetype stepWithBytes(const ActionBlock::Action& action);
    qsizetype waitForFrame(qint32 frameIndex, int skipCount, qsizetype next);

    // Stack.
    std::size_t stackDepth() const { return m_stack.size() - m_stackFloor; }
    Value pop();
    template <class V> void push(V&& value);   // anything a value is made of, made in place
    std::vector<Value> popArgs();
    double popNumber();
    QString popString();
    QString concat(const QString& a, const QString& b);

    Value* registerSlot(size_t index);

    // Variables and targets.
    Value getVariable(const QString& name);
    MovieClip* levelOfName(const QString& name) const;
    void setVariable(const QString& name, const Value& value);
    Value getSpecial(const QString& name);
    static qsizetype memberSeparator(const QString& path);
    template <class Try> auto firstInScope(bool withGlobal, Try tryScope) -> decltype(tryScope(nullptr));
    std::optional<std::pair<Value, Object*>> lookupInScope(const QString& name, bool withGlobal);
    template <class Try> auto firstFromPathBase(const QString& path, Try tryBase) -> decltype(tryBase(nullptr));
    std::pair<Value, QString> pathOwner(const QString& name);
    bool isSpecialSegment(const QString& part) const;
    Value resolvePath(const QString& path, Object* base = nullptr);
    Value pathStep(const Value& current, const QString& part, bool first);
    void defineLocal(const QString& name, const Value& value);
    bool deleteVariable(const QString& name);
    MovieClip* timelineClip() const;
    MovieClip* targetOf(const Value& target);
    void setTarget(const Value& target);

    // Actions with more than a line of logic.
    void pushValues(const ActionBlock::Action& action);
    void setConstants(const ActionBlock::Action& action);
    qsizetype defineFunction(const ActionBlock::Action& action);
    qsizetype runWith(qsizetype next, qsizetype size);
    qsizetype runTry(ByteReader& payload, qsizetype next);
    void gotoFrameExpression(const Value& frame, bool play, int bias);
    void getUrl(const QString& url, const QString& target, int flags);
    MovieClip* rootClip() const;
    void callFrame(const Value& frame);
    void enumerate(const Value& value);
    static void appendChildNames(const MovieClip& clip, std::vector<QString>& names);
    void callFunction();
    void stopIfClipRemoved();
    void retargetRemovedClip();
    std::pair<Value, Value> findFunction(const QString& name);
    void callMethod();
    Value callSuperConstructor(const std::vector<Value>& args);
    void newObject();
    void newMethod();
    void initObject();
    void extends();
    void implementsOp();
    bool instanceOf(const Value& value, const Value& constructor);
    static bool implements(Object* prototype, Object* wanted, int depth);
    void cloneSprite();
    qint32 popPropertyIndex();
    void getProperty();
    void setProperty();
    Value equals2(const Value& a, const Value& b);
    Value less2(const Value& a, const Value& b);
    Value add2(const Value& a, const Value& b);
    bool strictEquals(const Value& a, const Value& b) const;
    qint32 toInt32(const Value& value);
    double toNumber(const Value& value);
    QString toString(const Value& value);

    Avm& m_avm;
    ExecContext& m_context;
    std::shared_ptr<ActionBlock> m_block;
    QByteArrayView m_code;   // the block's bytes
    const bool m_sharedStack;
    std::vector<Value>& m_stack;
    const std::size_t m_stackFloor;   // values below belong to the callers
    bool m_targetLost = false;   // the last SetTarget named no clip
    Object* m_baseClip = nullptr;   // the clip the code started on; a function ends at its next call once it is gone
    static constexpr int kMaxBlockDepth = 64;   // With and Try blocks inside each other
    static constexpr std::size_t kMaxStackSize = 1 << 20;
    int m_blockDepth = 0;
    bool m_finished = false;
    Value m_returnValue;
};

} // namespace swf
