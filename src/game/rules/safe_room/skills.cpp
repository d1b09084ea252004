// Skill and major tables and their purchase rules.
#include "game/rules/safe_room/skills.h"

#include <algorithm>

#include "game/rules/service_error_words.h"

namespace vn {

// Rows are grouped nine to a tree, so a skill's index is tree * 9 + slot: tree 1, slot 2 is row
// 11, MEDICAL TRAINING. Profile::skillRanks uses the same index, so moving a row would hand its
// ranks to another skill.
const std::array<SkillDef, 36> SKILL_DEFS{{
    {"WEAPON MASTERY", "+3% WEAPON DAMAGE / RANK", 5, 0},
    {"DEADEYE", "+6% HEADSHOT DAMAGE / RANK", 5, 0},
    {"FIELD RELOAD", "-4% RELOAD TIME / RANK", 5, 3},
    {"CRITICAL SYSTEMS", "+2% CRIT CHANCE / RANK", 5, 5},
    {"ARMOR BREAKER", "+5% VS HEAVY / RANK", 3, 8},
    {"IMPACT TRAINING", "+10% STAGGER / RANK", 3, 10},
    {"EXECUTIONER", "+8% DAMAGE TO LOW HP / RANK", 3, 13},
    {"COMBAT RHYTHM", "KILLS EXTEND OVERKILL", 3, 16},
    {"VETERAN HANDLING", "+2% FIRE CYCLE / RANK", 3, 18},
    {"VITALITY", "+8 MAX HP / RANK", 5, 0},
    {"ARMOR MASTERY", "+3% DAMAGE REDUCTION / RANK", 5, 0},
    {"MEDICAL TRAINING", "+12% MEDKIT HEAL / RANK", 5, 3},
    {"TOXIN FILTER", "+7% TOXIC RESIST / RANK", 5, 5},
    {"CONDITIONING", "+2% MOVE SPEED / RANK", 5, 8},
    {"HAZARD HARDENING", "-8% HAZARD DAMAGE / RANK", 3, 10},
    {"ADRENAL RESPONSE", "LOW HP MOVE BONUS / RANK", 3, 13},
    {"AMMO HARNESS", "+10% AMMO CAPACITY / RANK", 3, 16},
    {"RECOVERY DRILL", "+4% REVIVE HP / RANK", 3, 18},
    {"SILENT STEP", "-6% FOOTSTEP NOISE / RANK", 5, 0},
    {"LOW PROFILE", "-5% ENEMY VIEW RANGE / RANK", 5, 0},
    {"SCAVENGER", "+6% SCRAP FOUND / RANK", 5, 3},
    {"FORTUNE", "+3% RARE LOOT CHANCE / RANK", 5, 5},
    {"PHOTONICS", "+8% FLASHLIGHT REVEAL / RANK", 5, 8},
    {"THREAT ANALYSIS", "FASTER ALERT DECAY / RANK", 3, 10},
    {"SALVAGE INSTINCT", "EXTRA DROP CHANCE / RANK", 3, 13},
    {"QUICKDRAW", "+3% FIRE+RELOAD / RANK", 3, 16},
    {"FIELD INTEL", "+5% ALL XP / RANK", 3, 18},
    {"CLOSE QUARTERS", "+5% MELEE DAMAGE / RANK", 5, 0},
    {"FAST HANDS", "-5% MELEE COOLDOWN / RANK", 5, 0},
    {"LONG REACH", "+4% MELEE REACH / RANK", 5, 3},
    {"KILLER INSTINCT", "+3% MELEE CRIT / RANK", 5, 5},
    {"HEAVY SWING", "+12% KNOCKBACK / RANK", 3, 8},
    {"SERRATED EDGE", "+6% BLEED CHANCE / RANK", 3, 10},
    {"ARMOR CRACKER", "+7% VS HEAVY / RANK", 3, 13},
    {"EXECUTION STRIKE", "+10% VS LOW HP / RANK", 3, 16},
    {"MOMENTUM", "+3% MELEE SPEED / RANK", 3, 18},
}};

// Indexed as tree * 2 + which, like Profile::majorSkills: tree 2, which 1 is entry 5, TREASURE
// HUNTER. MAJOR_EFFECTS must keep the same order.
const std::array<const char*, 8> MAJOR_NAMES{"OVERKILL", "BALLISTIC CASCADE", "SECOND WIND", "IRON WILL", "GHOST PROTOCOL", "TREASURE HUNTER", "BLOOD RUSH", "BRUTAL FINISHER"};
const std::array<const char*, 8> MAJOR_EFFECTS{"KILL: +15% DAMAGE FOR 6S", "CRITS DEAL +50% MORE", "1X/RUN SURVIVE LETHAL HIT", "BELOW 35% HP: -20% DAMAGE TAKEN", "4S HIDDEN: FIRST HIT +40%", "+1 LOOT RARITY STEP 12% CHANCE", "MELEE KILL: 5 HP + FAST RECOVERY", "MELEE CRITS + EXECUTES HIT HARDER"};

// Sums the tree's nine consecutive ranks, entries 18 to 26 for tree 2. Majors are kept apart and
// add nothing here.
int treeRanks(const Profile& profile, int tree) {
    const int t = std::clamp(tree, 0, 3);
    int sum = 0;
    for (int slot = 0; slot < 9; ++slot) sum += profile.skillRanks[static_cast<std::size_t>(t * 9 + slot)];
    return sum;
}

// Unspent points are worked out from the level and the ranks, so taking a rank back returns its
// point by itself. Level 1 gives none; level 10 with 7 ranks leaves 9 - 7 = 2.
int skillPointsAvailable(const Profile& profile) {
    int spent = 0;
    for (std::uint8_t rank : profile.skillRanks) spent += rank;
    return (profile.level - 1) - spent;
}

// Integer division gives one point per ten full levels: level 29 with one major owned leaves 2 - 1
// = 1. Skill ranks don't draw on these points.
int majorPointsAvailable(const Profile& profile) {
    const int owned = static_cast<int>(std::count(profile.majorSkills.begin(), profile.majorSkills.end(), true));
    return profile.level / 10 - owned;
}

int majorTreeRequirement(int which) { return which <= 0 ? 10 : 24; }

// Clamps tree and slot just as buySkill does, so the same raw arguments reach the rank that was
// raised.
ActionReport refuseSkillSave(Profile& profile, int tree, int slot, const std::string& error) {
    std::uint8_t& rank = profile.skillRanks[static_cast<std::size_t>(std::clamp(tree, 0, 3) * 9 + std::clamp(slot, 0, 8))];
    // The rank is unsigned: lowering it from 0 would wrap to 255.
    if (rank > 0) --rank;
    return silentReport("SKILL SAVE FAILED // POINT RESTORED // " + reasonInWords(error), 2.2f);
}

// Clearing the flag is enough to return the point, since majorPointsAvailable counts the flags
// that are set.
ActionReport refuseMajorSave(Profile& profile, int tree, int which, const std::string& error) {
    profile.majorSkills[static_cast<std::size_t>(std::clamp(tree, 0, 3) * 2 + std::clamp(which, 0, 1))] = false;
    return silentReport("MAJOR SAVE FAILED // POINT RESTORED // " + reasonInWords(error), 2.2f);
}

// The first failing test picks the message, so a maxed skill with no points left reports NO SKILL
// POINTS. The profile is untouched until all three tests pass.
ActionReport buySkill(Profile& profile, int tree, int slot, const ProgressionSaver& save) {
    const int index = std::clamp(tree, 0, 3) * 9 + std::clamp(slot, 0, 8);
    const SkillDef& def = SKILL_DEFS[static_cast<std::size_t>(index)];
    std::uint8_t& rank = profile.skillRanks[static_cast<std::size_t>(index)];
    if (skillPointsAvailable(profile) <= 0) return silentReport("NO SKILL POINTS", 1.2f);
    if (rank >= def.maxRank) return silentReport("SKILL MAXED", 1.2f);
    // Ranks in other trees don't count: EXECUTIONER, at 13, is refused with 12 ranks in its own
    // tree however many lie elsewhere.
    if (treeRanks(profile, tree) < def.treePoints) {
        return silentReport("SPEND " + std::to_string(def.treePoints) + " POINTS IN TREE FIRST", 1.5f);
    }
    // The saver is passed only the error string, not the new rank, so the profile must already
    // hold the purchase when it runs.
    ++rank;
    std::string error;
    // The test for an empty saver comes first because calling an empty std::function throws.
    if (save && !save(error)) return refuseSkillSave(profile, tree, slot, error);
    return soundReport(std::string(def.name) + " " + std::to_string(rank) + "/" + std::to_string(def.maxRank), 1.4f,
                       Sfx::uiConfirm, 0.58f, 1.0f);
}

ActionReport buyMajor(Profile& profile, int tree, int which, const ProgressionSaver& save) {
    const int t = std::clamp(tree, 0, 3);
    const int w = std::clamp(which, 0, 1);
    const auto index = static_cast<std::size_t>(t * 2 + w);
    if (profile.majorSkills[index]) return silentReport("MAJOR SKILL ALREADY ACTIVE", 1.2f);
    if (majorPointsAvailable(profile) <= 0) return silentReport("NO MAJOR POINTS", 1.3f);
    const int needed = majorTreeRequirement(w);
    // Only the tree's ranks are tested, not its other major, so with 24 ranks the second can be
    // bought before the first.
    if (treeRanks(profile, t) < needed) {
        return silentReport("SPEND " + std::to_string(needed) + " POINTS IN TREE FIRST", 1.5f);
    }
    profile.majorSkills[index] = true;
    std::string error;
    // The flag is already set here, so a failed save has to go through refuseMajorSave, or the
    // major would stay owned in the profile.
    if (save && !save(error)) return refuseMajorSave(profile, tree, which, error);
    return soundReport(std::string("MAJOR UNLOCKED // ") + MAJOR_NAMES[index], 1.8f, Sfx::uiConfirm, 0.72f, 1.0f);
}

}  // namespace vn
