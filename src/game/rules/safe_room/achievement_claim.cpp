/*
 * Reads an achievement's completed and claimed flags; claimed is decisive, so a reward already
 * taken shows as neither ready nor claimable.
 */
#include "game/rules/safe_room/achievement_claim.h"

namespace vn {

bool achievementClaimable(const OnlineAchievement& achievement) {
    return achievement.completed && !achievement.claimed;
}

std::string achievementState(const OnlineAchievement& achievement) {
    if (achievement.claimed) return "CLAIMED";
    if (achievement.completed) return "READY";
    return std::to_string(achievement.progress) + "/" + std::to_string(achievement.target);
}

}  // namespace vn
