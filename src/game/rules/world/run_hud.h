// The run HUD's derived values: the health ceiling, the objective line, the special weapon, the
// reload bar and the timed effects. Pure over the state records; the frame fill copies them.
#pragma once

#include <cstdint>
#include <string>

#include "game/rules/game_state.h"

namespace vn {

inline constexpr int PVP_MAX_HEALTH = 125;
inline constexpr std::uint64_t LEVEL_UP_EFFECT_MS = 2600;
inline constexpr int BACKPACK_CAPACITY_SHOWN = 16;
inline constexpr int WARDEN_TYPE = static_cast<int>(EnemyType::Warden);
inline constexpr int AWARE_ENGAGED = 3;

// The arena's HUD shows during a match and after it while the player still stands in the arena
// (a trip home that failed): its health ceiling, no shield, the match's goal and score box.
bool arenaHud(const PvpRuntimeState& pvp);
int hudMaxHealth(const Profile& profile, bool pvpMatch);
// The shield the HUD shows, its energy and ceiling: the equipped module's on a run; none without
// a module, nor in an arena match, which has no shield.
struct HudShield {
    float energy = 0.0f;
    float maxEnergy = 0.0f;
};
HudShield hudShield(const Profile& profile, float energy, float maxEnergy, bool pvpMatch);
// The objective line of a run: the next node to restore, then the boss, then the way out, each in
// the words of the mission's own rooms (the facility's, or the lunar outpost's on the lunar mission).
std::string objectiveLine(int powerNodesOnline, bool bossDefeated, int room, bool lunar);

// What the objective box and the info bar's objective cell say. On a run: the outpost airlock's
// hatch while it is sealed, else the facility's node line, and no counter: the cell shows the
// nodes online, "OBJ n/3". In the arena (arenaHud), which has no nodes: the match's own goal,
// first to the score limit, and the player's kills (deathmatch) or own team's captures (capture
// the flag) toward it, in place of the nodes.
struct HudObjective {
    std::string line;
    std::string counter;
};
HudObjective hudObjective(int powerNodesOnline, bool bossDefeated, const MissionRuntimeState& mission,
                          const PvpRuntimeState& pvp);
const char* specialWeaponName(int exoticIndex);
// The special weapon's charge as the HUD shows it: the pulse charge in percent, else the laser's
// or the flamer's store, truncated.
int specialWeaponCharge(int exoticIndex, const CombatLoadoutState& combat);
// Share of the running reload done, 0..1; 0 when no reload runs.
bool reloadBarVisible(const GameplayCoreState& core);
float reloadBarFill(const GameplayCoreState& core);
// Whole seconds left before endMs, at least 1 while it is ahead, else 0.
int countdownSeconds(std::uint64_t endMs, std::uint64_t nowMs);
bool levelUpActive(const FrontendState& frontend, std::uint64_t nowMs);
// How far the level-up effect has run, 0..1; 1 when none runs.
float levelUpProgress(const FrontendState& frontend, std::uint64_t nowMs);
// The pack the HUD counts: the run pack in a run scene (every run operation works on it), the
// profile's pack in the safe room.
const std::vector<ItemStack>& hudPack(const GameplayCoreState& core);

}  // namespace vn
