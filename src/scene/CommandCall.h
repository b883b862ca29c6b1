#pragma once

#include "ActionRequest.h"
#include "Family.h"
#include "KeyExaminer.h"
#include "SceneContext.h"

#include <QHash>
#include <QString>
#include <QList>
#include <functional>
#include <type_traits>

namespace player {

struct RCommand;

// One command of an action string as the catalogue carries it out: its first two arguments as
// read and the request that brought it (the pop-up anchor of the control that sent it).
struct CommandCall {
    SceneContext& scene;
    const RCommand& command;
    const QString& arg0;
    const QString& arg1;
    const ActionRequest& incoming;

    // The object arg0 names, looked up in its family; a miss is reported by the finder.
    template <typename Control>
    Control* Find(Family family) const
    {
        return qobject_cast<Control*>(scene.FindInFamily(arg0, family));
    }
};

// What one argument of a command is, for a reader that checks action strings without running
// them (the course checker). Text is not checked.
struct CommandArg {
    enum class Kind { Text, Object, Number, File, Scene };
    Kind kind = Kind::Text;
    QList<Family> families;           // Object: the families it may name; empty for any object
    FileUse use = FileUse::Resource;  // File: how the player reads it
    bool optional = false;            // an empty argument is allowed

    static CommandArg Object(QList<Family> families) { return {Kind::Object, std::move(families)}; }
    static CommandArg Number() { return {Kind::Number, {}}; }
    static CommandArg Optional(CommandArg arg)
    {
        arg.optional = true;
        return arg;
    }
    static CommandArg File(FileUse use) { return {Kind::File, {}, use}; }
    static CommandArg Scene() { return {Kind::Scene, {}}; }
};

// A command of the catalogue: what it does, and what its first two arguments are.
struct Command {
    Command() = default;
    template <typename Run, typename = std::enable_if_t<std::is_invocable_v<Run, const CommandCall&>>>
    Command(Run run, CommandArg first = {}, CommandArg second = {})
        : run(std::move(run)), arg0(std::move(first)), arg1(std::move(second))
    {
    }
    void operator()(const CommandCall& call) const { run(call); }

    std::function<void(const CommandCall&)> run;
    CommandArg arg0;
    CommandArg arg1;
};
using CommandTable = QHash<QString, Command>;

// A command that finds the object arg0 names and calls one operation of it.
template <typename Control>
Command On(Family family, std::function<void(Control&, const CommandCall&)> operation, CommandArg arg1 = {})
{
    return {[family, operation](const CommandCall& call) {
                if (auto* control = call.Find<Control>(family))
                    operation(*control, call);
            },
            CommandArg::Object({family}), std::move(arg1)};
}

}  // namespace player
