// The skills and major skills by name: the indices of Profile::skillRanks (tree * 9 + slot) and
// Profile::majorSkills (tree * 2 + which). The stored profile and the service keep ranks by these
// numbers, so they never change.
#pragma once

#include "core/profile.h"

namespace vn {

enum SkillIndex : int {
    SKILL_WEAPON_MASTERY = 0,
    SKILL_DEADEYE = 1,
    SKILL_FIELD_RELOAD = 2,
    SKILL_CRITICAL_SYSTEMS = 3,
    SKILL_ARMOR_BREAKER = 4,
    SKILL_IMPACT_TRAINING = 5,
    SKILL_EXECUTIONER = 6,
    SKILL_COMBAT_RHYTHM = 7,
    SKILL_VETERAN_HANDLING = 8,
    SKILL_VITALITY = 9,
    SKILL_ARMOR_MASTERY = 10,
    SKILL_MEDICAL_TRAINING = 11,
    SKILL_TOXIN_FILTER = 12,
    SKILL_CONDITIONING = 13,
    SKILL_HAZARD_HARDENING = 14,
    SKILL_ADRENAL_RESPONSE = 15,
    SKILL_AMMO_HARNESS = 16,
    SKILL_RECOVERY_DRILL = 17,
    SKILL_SILENT_STEP = 18,
    SKILL_LOW_PROFILE = 19,
    SKILL_SCAVENGER = 20,
    SKILL_FORTUNE = 21,
    SKILL_PHOTONICS = 22,
    SKILL_THREAT_ANALYSIS = 23,
    SKILL_SALVAGE_INSTINCT = 24,
    SKILL_QUICKDRAW = 25,
    SKILL_FIELD_INTEL = 26,
    SKILL_CLOSE_QUARTERS = 27,
    SKILL_FAST_HANDS = 28,
    SKILL_LONG_REACH = 29,
    SKILL_KILLER_INSTINCT = 30,
    SKILL_HEAVY_SWING = 31,
    SKILL_SERRATED_EDGE = 32,
    SKILL_ARMOR_CRACKER = 33,
    SKILL_EXECUTION_STRIKE = 34,
    SKILL_MOMENTUM = 35,
};
static_assert(SKILL_MOMENTUM + 1 == SKILL_COUNT);

enum MajorSkillIndex : int {
    MAJOR_OVERKILL = 0,
    MAJOR_BALLISTIC_CASCADE = 1,
    MAJOR_SECOND_WIND = 2,
    MAJOR_IRON_WILL = 3,
    MAJOR_GHOST_PROTOCOL = 4,
    MAJOR_TREASURE_HUNTER = 5,
    MAJOR_BLOOD_RUSH = 6,
    MAJOR_BRUTAL_FINISHER = 7,
};
static_assert(MAJOR_BRUTAL_FINISHER + 1 == MAJOR_SKILL_COUNT);

}  // namespace vn
