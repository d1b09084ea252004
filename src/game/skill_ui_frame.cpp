/*
 * Copies the skill screen's state into the frame to be drawn, with the cursor and points clamped
 * to what can be shown. The rows come from the same control rule that the keys and the pointer act
 * on, so their labels and enabled state agree with what a press meets.
 */
#include "game/skill_ui_frame.h"

#include <algorithm>
#include <string>

#include "game/game.h"
#include "game/rules/enemy_damage.h"
#include "game/rules/skill_tree_controls.h"
#include "game/rules/skills.h"
#include "game/rules/ui_rules.h"

namespace vn {

namespace {

// A skill row or a major card as the frame carries it, read off its control.
PanelLine3DGL entryLine(const UiControl& c) {
    PanelLine3DGL line;
    line.text = c.label;
    line.value = c.value;
    line.detail = c.detail;
    line.selected = c.selected;
    line.enabled = c.enabled;
    line.maxed = c.detailLit;
    return line;
}

}  // namespace

void fillSkillUi(Scene3DGLFrame& frame, const Profile& profile, const CombatLoadoutState& loadout, SceneMode sceneMode) {
    frame.skillUiOpen = loadout.skillScreenOpen;
    // With the screen closed the rest of the frame's skill state is left as it was, so skillUiOpen
    // has to be read first.
    if (!frame.skillUiOpen) return;
    SkillUiState3DGL& s = frame.skillUiState;
    s.tab = std::clamp(loadout.skillCursor[0], 0, SKILL_TREE_COUNT - 1);
    s.cursor = std::clamp(loadout.skillCursor[1], 0, RESPEC_ENTRY);
    s.skillPoints = std::max(0, skillPointsAvailable(profile));
    s.majorPoints = std::max(0, majorPointsAvailable(profile));
    s.xp = profile.xp;
    // From the cap up there is no next level and the figure is 0; below it, a level of 0 is read
    // as 1.
    s.xpToNext = profile.level < SKILL_UI_LEVEL_CAP ? xpToLeaveLevel(std::max(1, profile.level)) : 0;
    s.treeSpent = treeRanks(profile, s.tab);
    s.respecCost = respecPrice(profile.level);
    s.inSafeRoom = sceneMode == SceneMode::SafeRoom ? 1 : 0;

    SkillTreeState tree;
    tree.profile = &profile;
    tree.tree = s.tab;
    tree.entry = s.cursor;
    tree.inSafeRoom = s.inSafeRoom != 0;
    const ControlList controls = skillTreeControls(tree);
    // The respec entry gets no line, as its price travels in respecCost. Lines are appended, never
    // cleared here.
    for (int entry = 0; entry < RESPEC_ENTRY; ++entry) {
        auto& lines = entry < FIRST_MAJOR_ENTRY ? frame.skillLines : frame.skillLines2;
        lines.push_back(entryLine(controls[static_cast<std::size_t>(skillEntryControl(entry))]));
    }
}

void Game::fillSceneSkillUi(Scene3DGLFrame& frame) { fillSkillUi(frame, core.profile, combatLoadout, core.sceneMode); }

}  // namespace vn
