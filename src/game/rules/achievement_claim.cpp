/*
 * Turns an achievement's completed and claimed flags into whether it can be claimed, a state word
 * and a refusal line.
 */
#include "game/rules/achievement_claim.h"

namespace vn {

namespace {

std::string progressText(const OnlineAchievement& a) {
    return std::to_string(a.progress) + "/" + std::to_string(a.target);
}

}  // namespace

bool achievementClaimable(const OnlineAchievement& achievement) {
    return achievement.completed && !achievement.claimed;
}

std::string achievementState(const OnlineAchievement& achievement) {
    // Asked first, since an achievement both completed and claimed would otherwise read READY.
    if (achievement.claimed) return "CLAIMED";
    if (achievement.completed) return "READY";
    return progressText(achievement);
}

std::string achievementRefusal(const OnlineAchievement& achievement) {
    if (achievement.claimed) return "ACHIEVEMENT ALREADY CLAIMED";
    if (!achievement.completed) return "ACHIEVEMENT NOT COMPLETE // " + progressText(achievement);
    return {};
}

}  // namespace vn
