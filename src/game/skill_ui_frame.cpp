#include "game/skill_ui_frame.h"

#include <algorithm>
#include <string>

#include "game/game.h"
#include "game/rules/enemy_damage.h"
#include "game/rules/skills.h"
#include "game/rules/ui_rules.h"

namespace vn {

namespace {

constexpr int SKILL_TABS = 4;
constexpr int SKILLS_PER_TREE = 9;
constexpr int MAJORS_PER_TREE = 2;
constexpr int LAST_CURSOR_ROW = 11;  // 0..8 skills, 9 and 10 the majors; 11 matches no row
constexpr int FIRST_MAJOR_ROW = 9;

PanelLine3DGL skillLine(const Profile& profile, int tab, int row, int treePoints, int cursor) {
    const int index = tab * SKILLS_PER_TREE + row;
    const SkillDef& def = SKILL_DEFS[static_cast<std::size_t>(index)];
    const int rank = profile.skillRanks[static_cast<std::size_t>(index)];
    const bool open = treePoints >= def.treePoints;
    PanelLine3DGL line;
    line.text = def.name;
    line.value = def.effect;
    line.detail = std::to_string(rank) + "/" + std::to_string(def.maxRank);
    if (!open) line.detail += " // REQ " + std::to_string(def.treePoints);
    line.selected = row == cursor;
    line.maxed = rank >= def.maxRank;
    line.enabled = open && rank < def.maxRank;
    return line;
}

PanelLine3DGL majorLine(const Profile& profile, int tab, int slot, int treePoints, int majorPoints, int cursor) {
    const int index = tab * MAJORS_PER_TREE + slot;
    const bool unlocked = profile.majorSkills[static_cast<std::size_t>(index)];
    const int needed = majorTreeRequirement(slot);
    PanelLine3DGL line;
    line.text = MAJOR_NAMES[static_cast<std::size_t>(index)];
    line.value = MAJOR_EFFECTS[static_cast<std::size_t>(index)];
    line.selected = cursor == FIRST_MAJOR_ROW + slot;
    line.maxed = unlocked;
    if (unlocked) {
        line.detail = "ACTIVE";
        line.enabled = false;
    } else {
        line.detail = "REQ " + std::to_string(needed) + " TREE PTS";
        line.enabled = treePoints >= needed && majorPoints >= 1;
    }
    return line;
}

}  // namespace

void fillSkillUi(Scene3DGLFrame& frame, const Profile& profile, const CombatLoadoutState& loadout, SceneMode sceneMode) {
    frame.skillUiOpen = loadout.skillScreenOpen;
    if (!frame.skillUiOpen) return;
    SkillUiState3DGL& s = frame.skillUiState;
    s.tab = std::clamp(loadout.skillCursor[0], 0, SKILL_TABS - 1);
    s.cursor = std::clamp(loadout.skillCursor[1], 0, LAST_CURSOR_ROW);
    s.skillPoints = std::max(0, skillPointsAvailable(profile));
    s.majorPoints = std::max(0, majorPointsAvailable(profile));
    s.xp = profile.xp;
    s.xpToNext = profile.level < SKILL_UI_LEVEL_CAP ? xpToLeaveLevel(std::max(1, profile.level)) : 0;
    s.treeSpent = treeRanks(profile, s.tab);
    s.respecCost = respecPrice(profile.level);
    s.inSafeRoom = sceneMode == SceneMode::SafeRoom ? 1 : 0;

    for (int row = 0; row < SKILLS_PER_TREE; ++row) {
        frame.skillLines.push_back(skillLine(profile, s.tab, row, s.treeSpent, s.cursor));
    }
    for (int slot = 0; slot < MAJORS_PER_TREE; ++slot) {
        frame.skillLines2.push_back(majorLine(profile, s.tab, slot, s.treeSpent, s.majorPoints, s.cursor));
    }
}

void Game::fillSceneSkillUi(Scene3DGLFrame& frame) { fillSkillUi(frame, core.profile, combatLoadout, core.sceneMode); }

}  // namespace vn
