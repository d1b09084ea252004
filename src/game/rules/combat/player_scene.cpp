/*
 * Works out the operative's hit point cap and toxic resistance from the profile and worn gear, and
 * plays sounds only when the scene has an output bound.
 */
#include "game/rules/combat/player_scene.h"

namespace vn {

int playerMaxHp(const Profile& profile) { return 100 + 8 * static_cast<int>(profile.skillRanks[SKILL_VITALITY]); }

float toxicResistance(const Profile& profile, const VariantStats& gearStats) {
    // The base is a step, not a slope. Level 3 with one rank in each skill and 5 percent gear
    // gives 0.25 + 0.07 + 0.08 + 0.05 = 0.45; nothing caps the sum here.
    const float base = profile.medBayLevel >= 4 ? 0.6f : (profile.medBayLevel == 3 ? 0.25f : 0.0f);
    return base + 0.07f * static_cast<float>(profile.skillRanks[SKILL_TOXIN_FILTER]) +
           0.08f * static_cast<float>(profile.skillRanks[SKILL_HAZARD_HARDENING]) +
           0.01f * static_cast<float>(gearStats.bioResistPct);
}

void playPlayerSound(const PlayerScene& s, Sfx sfx, float volume, float pan, float pitch) {
    if (s.playSound) s.playSound(sfx, volume, pan, pitch);
}

}  // namespace vn
