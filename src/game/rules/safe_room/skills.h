// The skill tree: 36 ranked skills in four trees of nine and eight major skills, two a tree;
// the points a level gives, and the purchase rules with their save to the service. Arguments
// out of range are clamped, never refused; a failed save undoes exactly the one purchase.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/profile.h"
#include "game/rules/items/economy_action.h"

namespace vn {

struct SkillDef {
    const char* name;
    const char* effect;
    int maxRank;
    int treePoints;  // ranks already spent in the same tree before this skill may be bought
};

extern const std::array<SkillDef, 36> SKILL_DEFS;
extern const std::array<const char*, 8> MAJOR_NAMES;
extern const std::array<const char*, 8> MAJOR_EFFECTS;

int skillPointsAvailable(const Profile& profile);
int majorPointsAvailable(const Profile& profile);
int treeRanks(const Profile& profile, int tree);
// Tree ranks a major needs: 10 for the first of a tree, 24 for the second.
int majorTreeRequirement(int which);

// Saves the progression to the service, filling error on failure. An empty function means the
// player is not signed in, and a purchase then simply stands.
using ProgressionSaver = std::function<bool(std::string& error)>;

ActionReport buySkill(Profile& profile, int tree, int slot, const ProgressionSaver& save);
ActionReport buyMajor(Profile& profile, int tree, int which, const ProgressionSaver& save);
// A purchase whose save the service refused is undone (a rank already gone stays gone), saying why.
ActionReport refuseSkillSave(Profile& profile, int tree, int slot, const std::string& error);
ActionReport refuseMajorSave(Profile& profile, int tree, int which, const std::string& error);

}  // namespace vn
