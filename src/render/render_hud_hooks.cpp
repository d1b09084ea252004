// Hook points of the HUDs drawn last over each world. Their drawing comes with the in-run,
// lunar and safe-room HUD work; until then the hooks draw nothing and change no GL state.
#include "render/renderer3d_gl.h"

namespace vn {

// The in-run HUD and its lunar layer live in run_hud.cpp and lunar_hud.cpp, the safe-room HUD
// in safe_room_hud.cpp.

}  // namespace vn
