/*
 * Keeps the scoreboard's kill and death counts by finding a player's row by id and raising it in
 * place.
 */
#include "game/rules/world/pvp_match_players.h"

namespace vn {
namespace {

// The pointer leads into the vector, so it holds only until rows are added or removed.
OnlinePvpMatchPlayer* rowOf(std::vector<OnlinePvpMatchPlayer>& players, std::int64_t id) {
    if (id <= 0) return nullptr;
    for (OnlinePvpMatchPlayer& p : players) {
        if (p.characterId == id) return &p;
    }
    return nullptr;
}

}  // namespace

void countPvpElimination(std::vector<OnlinePvpMatchPlayer>& players, std::int64_t victimId, std::int64_t killerId) {
    if (OnlinePvpMatchPlayer* victim = rowOf(players, victimId)) ++victim->deaths;
    // Falling by one's own hand is no kill.
    if (killerId == victimId) return;
    if (OnlinePvpMatchPlayer* killer = rowOf(players, killerId)) ++killer->kills;
}

}  // namespace vn
