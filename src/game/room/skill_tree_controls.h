// The skill tree's controls for a frame: the four tree tabs, the nine skill rows of the shown
// tree, its two major cards, the respec box and the confirm button. The shown tab and the chosen
// entry are marked chosen; a press on a tab or an entry chooses it (the pointer only chooses),
// and the confirm button acts on the chosen entry. The keys walk all seventeen controls, and
// Enter on an entry buys it when it is enabled. An entry is enabled when it can be bought now.
#pragma once

#include "core/profile.h"
#include "core/ui_control.h"

namespace vn {

// The selectable entries: 0..8 the skill rows, 9 and 10 the major cards, 11 the respec box.
inline constexpr int SKILL_TREE_COUNT = 4;
inline constexpr int SKILL_ROWS_PER_TREE = 9;
inline constexpr int MAJORS_PER_TREE = 2;
inline constexpr int FIRST_MAJOR_ENTRY = SKILL_ROWS_PER_TREE;
inline constexpr int RESPEC_ENTRY = FIRST_MAJOR_ENTRY + MAJORS_PER_TREE;

// What the skill tree shows.
struct SkillTreeState {
    const Profile* profile = nullptr;
    int tree = 0;   // the shown tree, clamped to 0..3
    int entry = 0;  // the chosen entry, clamped to 0..RESPEC_ENTRY
    int focus = -1;  // the control holding the keys' focus; -1 the chosen entry's
    bool inSafeRoom = false;
};

// The tree tabs, then the entries in their order, then the confirm button: control k of the
// tabs is at index k, entry e at SKILL_TREE_COUNT + e, the confirm button last.
ControlList skillTreeControls(const SkillTreeState& state);
int skillEntryControl(int entry);
inline constexpr int SKILL_CONFIRM_CONTROL = SKILL_TREE_COUNT + RESPEC_ENTRY + 1;
// The control holding the focus: `focus` when it is in the list, else the chosen entry's.
int skillTreeFocus(int focus, int entry);

// Whether each entry can be bought now: points to spend, the tree's ranks it needs, the price.
bool skillRankBuyable(const Profile& profile, int tree, int row);
bool majorUnlockable(const Profile& profile, int tree, int which);
bool respecAffordable(const Profile& profile, bool inSafeRoom);

}  // namespace vn
