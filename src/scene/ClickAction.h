#pragma once

#include "ActionRequest.h"

#include <optional>

class QObject;

namespace player {

class SceneContext;

// The action a click (or a change of value) on a scene control sends: its action text, or its
// template filled with the value the user chose, with the pop-up anchor of buttons. Nothing when
// the control sends nothing (a list entry without value, a control without action text). A check
// box first sets the enabled state of the controls on its enable list.
std::optional<ActionRequest> ClickAction(SceneContext& scene, QObject* sender);

}  // namespace player
