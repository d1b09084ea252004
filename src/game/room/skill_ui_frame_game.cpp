/*
 * Fills the skill overlay's part of a scene frame from the profile and the loadout's cursor.
 * fillSkillUi writes the header numbers and a plain control list; Game::fillSceneSkillUi calls it
 * first, then replaces that list with the one built from the station context.
 */
#include "game/room/skill_ui_frame_game.h"

#include <algorithm>
#include <string>

#include "game/game.h"
#include "game/room/skill_screen_game.h"
#include "game/room/station_context_game.h"
#include "game/rules/enemies/enemy_damage.h"
#include "game/room/skill_tree_controls.h"
#include "game/rules/safe_room/skills.h"
#include "game/rules/screens/ui_rules.h"

namespace vn {

void fillSkillUi(Scene3DGLFrame& frame, const Profile& profile, const CombatLoadoutState& loadout, SceneMode sceneMode) {
    frame.skillUiOpen = loadout.skillScreenOpen;
    if (!frame.skillUiOpen) return;
    SkillUiState3DGL& s = frame.skillUiState;
    SkillTreeState tree;
    tree.profile = &profile;
    // Clamped here because treeRanks below takes the tree directly; the entry can stay raw, as
    // skillTreeControls clamps it.
    tree.tree = std::clamp(loadout.skillCursor[0], 0, SKILL_TREE_COUNT - 1);
    tree.entry = loadout.skillCursor[1];
    tree.focus = loadout.skillFocus;
    tree.inSafeRoom = sceneMode == SceneMode::SafeRoom;
    s.skillPoints = std::max(0, skillPointsAvailable(profile));
    s.majorPoints = std::max(0, majorPointsAvailable(profile));
    s.xp = profile.xp;
    // Level 49 still shows a cost, level 50 and above show 0, and a level below 1 is priced as
    // level 1.
    s.xpToNext = profile.level < SKILL_UI_LEVEL_CAP ? xpToLeaveLevel(std::max(1, profile.level)) : 0;
    s.treeSpent = treeRanks(profile, tree.tree);
    s.respecCost = respecPrice(profile.level);
    s.inSafeRoom = tree.inSafeRoom ? 1 : 0;
    frame.skillControls = skillTreeControls(tree);
}

void Game::fillSceneSkillUi(Scene3DGLFrame& frame) {
    fillSkillUi(frame, core.profile, combatLoadout, core.sceneMode);
    // The list the presses read, with the confirm button pending while the respec it sent is out.
    if (frame.skillUiOpen) frame.skillControls = skillTreeControls(stationContextOf(*this));
}

}  // namespace vn
