#pragma once

#include "ActionRequest.h"

#include <QString>

namespace player {

struct Command;
struct RCommand;
class SceneContext;

// The commands a scene's dispatcher carries out itself. Any other command goes to the owner of
// the scene with the rest of its action string.
namespace ActionCatalogue {

enum class Outcome {
    Done,     // carried out; the next command runs
    Unknown,  // not in the catalogue
};

// Carries out the command when the catalogue has it. `arg0` and `arg1` are its first two
// arguments as read (an "open_file" argument already answered); `incoming` carries the pop-up
// anchor of the control that sent the action. Conversion errors travel out.
Outcome Run(SceneContext& scene, const RCommand& command, const QString& arg0, const QString& arg1,
            const ActionRequest& incoming);

// The command of that name (lower case), with what its arguments are; nullptr when the catalogue
// does not know it.
const Command* Find(const QString& name);

}  // namespace ActionCatalogue

}  // namespace player
