#pragma once

#include "CommandCall.h"

namespace player {

class SceneContext;

// The commands of images and grids.
CommandTable PictureCommands();

// Images keep their size while their window closes or changes state, and fit again afterwards.
void SuspendImageScaling(SceneContext& scene);
void ResumeImageScaling(SceneContext& scene);

}  // namespace player
