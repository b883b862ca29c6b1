#pragma once

#include "ActionRequest.h"
#include "Family.h"
#include "SceneContext.h"

#include <QHash>
#include <QString>
#include <functional>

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

using Command = std::function<void(const CommandCall&)>;
using CommandTable = QHash<QString, Command>;

// A command that finds the object arg0 names and calls one operation of it.
template <typename Control>
Command On(Family family, std::function<void(Control&, const CommandCall&)> operation)
{
    return [family, operation](const CommandCall& call) {
        if (auto* control = call.Find<Control>(family))
            operation(*control, call);
    };
}

}  // namespace player
