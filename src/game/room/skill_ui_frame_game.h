// The skill tree overlay of a scene frame: header numbers, the tab's nine skills and two majors.
#pragma once

#include "core/profile.h"
#include "game/rules/game_state.h"
#include "render/renderer3d_gl.h"

namespace vn {

// Experience a level needs no more once it is reached.
inline constexpr int SKILL_UI_LEVEL_CAP = 50;

// Writes nothing but the closed flag unless the skill screen is open.
void fillSkillUi(Scene3DGLFrame& frame, const Profile& profile, const CombatLoadoutState& loadout, SceneMode sceneMode);

}  // namespace vn
