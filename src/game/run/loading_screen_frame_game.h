// The interface frame of the loading screen, filled from the mission's loading record: its
// headline, the current step line, the progress of the steps done, the picture the online
// flows chose (0 the safe room, 1..5 the deployment destinations) and its note as the footer.
#pragma once

#include "game/rules/game_state.h"
#include "render/ui_frame.h"

namespace vn {

Ui3DGLFrame loadingScreenFrame(const MissionRuntimeState& mission, float clock);

}  // namespace vn
