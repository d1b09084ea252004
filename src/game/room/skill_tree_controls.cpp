/*
 * Turns the profile and the screen's cursor into one flat list of controls in a fixed order, so an
 * index means the same control to the drawing, the pointer and the keys. skillTreeControls clamps
 * the shown tree and the chosen entry first; the row and card builders then index the skill tables
 * with no checks of their own. Whether an entry is enabled comes from the buyable tests, which
 * read the profile and change nothing.
 */
#include "game/room/skill_tree_controls.h"

#include <algorithm>
#include <string>

#include "core/skill_screen_layout.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/skills.h"
#include "game/rules/screens/ui_rules.h"

namespace vn {
namespace {

constexpr const char* TREE_TABS[SKILL_TREE_COUNT] = {"COMBAT", "SURVIVAL", "TACTICS", "MELEE"};

const char* confirmLabel(int entry) {
    if (entry < FIRST_MAJOR_ENTRY) return "INVEST 1 POINT";
    return entry < RESPEC_ENTRY ? "UNLOCK MAJOR" : "CONFIRM RESPEC";
}

UiControl skillRowControl(const Profile& profile, int tree, int row) {
    // The skills of the four trees lie in one flat array, nine to a tree, so tree 1, row 2 is
    // index 11. Both arguments must already be in range.
    const int index = tree * SKILL_ROWS_PER_TREE + row;
    const SkillDef& def = SKILL_DEFS[static_cast<std::size_t>(index)];
    const int rank = profile.skillRanks[static_cast<std::size_t>(index)];
    UiControl c = makeControl(ControlKind::listRow, SKILL_ROWS.box(row), def.name, ControlAction::selectSkillEntry,
                              row, skillRankBuyable(profile, tree, row));
    c.value = def.effect;
    c.detail = std::to_string(rank) + "/" + std::to_string(def.maxRank);
    // The requirement shows only while the tree falls short of it: with 3 ranks in the tree and 5
    // needed, a row at 0 of 2 reads "0/2 // REQ 5".
    if (treeRanks(profile, tree) < def.treePoints) c.detail += " // REQ " + std::to_string(def.treePoints);
    c.detailLit = rank >= def.maxRank;  // maxed
    return c;
}

UiControl majorCardControl(const Profile& profile, int tree, int which) {
    const auto index = static_cast<std::size_t>(tree * MAJORS_PER_TREE + which);
    const bool active = profile.majorSkills[index];
    UiControl c = makeControl(ControlKind::listRow, SKILL_MAJOR_CARDS.box(which), MAJOR_NAMES[index],
                              ControlAction::selectSkillEntry, FIRST_MAJOR_ENTRY + which,
                              majorUnlockable(profile, tree, which));
    c.value = MAJOR_EFFECTS[index];
    c.detail = active ? "ACTIVE" : "REQ " + std::to_string(majorTreeRequirement(which)) + " TREE PTS";
    c.detailLit = active;
    return c;
}

}  // namespace

bool skillRankBuyable(const Profile& profile, int tree, int row) {
    const SkillDef& def = SKILL_DEFS[static_cast<std::size_t>(tree * SKILL_ROWS_PER_TREE + row)];
    const int rank = profile.skillRanks[static_cast<std::size_t>(tree * SKILL_ROWS_PER_TREE + row)];
    return skillPointsAvailable(profile) > 0 && rank < def.maxRank && treeRanks(profile, tree) >= def.treePoints;
}

bool majorUnlockable(const Profile& profile, int tree, int which) {
    // An owned major is refused whatever points are left, so its card is disabled while its detail
    // is lit as ACTIVE.
    return !profile.majorSkills[static_cast<std::size_t>(tree * MAJORS_PER_TREE + which)] &&
           majorPointsAvailable(profile) > 0 && treeRanks(profile, tree) >= majorTreeRequirement(which);
}

// Game::respecSkills tests the room and the price again before it charges, so a change to either
// condition belongs in both places.
bool respecAffordable(const Profile& profile, bool inSafeRoom) {
    return inSafeRoom && profile.scrap >= respecPrice(profile.level);
}

int skillEntryControl(int entry) { return SKILL_TREE_COUNT + entry; }

int skillTreeFocus(int focus, int entry) {
    if (focus >= 0 && focus <= SKILL_CONFIRM_CONTROL) return focus;
    // A focus of -1 with entry 3 gives control 7. The clamp stops at the respec box, so this
    // fallback never lands on the confirm button.
    return skillEntryControl(std::clamp(entry, 0, RESPEC_ENTRY));
}

ControlList skillTreeControls(const SkillTreeState& state) {
    const Profile& profile = *state.profile;
    const int tree = std::clamp(state.tree, 0, SKILL_TREE_COUNT - 1);
    const int entry = std::clamp(state.entry, 0, RESPEC_ENTRY);
    ControlList out;
    out.reserve(SKILL_TREE_COUNT + RESPEC_ENTRY + 2);
    for (int k = 0; k < SKILL_TREE_COUNT; ++k) {
        out.push_back(makeControl(ControlKind::tab, SKILL_TREE_TABS.box(k), TREE_TABS[k], ControlAction::selectSkillTree, k));
        out.back().chosen = k == tree;
    }
    for (int row = 0; row < SKILL_ROWS_PER_TREE; ++row) out.push_back(skillRowControl(profile, tree, row));
    for (int which = 0; which < MAJORS_PER_TREE; ++which) out.push_back(majorCardControl(profile, tree, which));
    out.push_back(makeControl(ControlKind::button, SKILL_RESPEC_BOX, "NEURAL RESPEC", ControlAction::selectSkillEntry,
                              RESPEC_ENTRY, respecAffordable(profile, state.inSafeRoom)));
    // This indexes the list, so the entries must be in it by now: entry 0 is control 4 and entry
    // 11 is control 15.
    out[static_cast<std::size_t>(skillEntryControl(entry))].chosen = true;
    // Always takes a press: a purchase the rules refuse says why on the status line.
    out.push_back(makeControl(ControlKind::button, SKILL_ACTION_BUTTON, confirmLabel(entry),
                              ControlAction::confirmSkillEntry, entry));
    selectControl(out, skillTreeFocus(state.focus, entry));
    return out;
}

}  // namespace vn
