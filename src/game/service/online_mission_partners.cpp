/*
 * Turns the session's player list into what a co-op mission needs from it: targets for enemies, a
 * yes or no on running those enemies, and the operative count with its header text. Each function
 * works from its arguments alone and keeps nothing between calls. Ids below 1 and the player's own
 * id are skipped wherever others are gathered.
 */
#include "game/service/online_mission_partners.h"

#include <algorithm>
#include <set>

#include "game/rules/combat/combat_step.h"
#include "game/service/online_mission_rules.h"

namespace vn {

bool sessionPlayerStanding(const RealtimePlayerState& player) { return player.hp > 0 && player.state != "downed"; }

std::vector<MissionOperative> sessionPartners(const std::vector<RealtimePlayerState>& players, std::int64_t selfId,
                                              int room) {
    std::vector<MissionOperative> partners;
    // The wanted room is mapped the way rooms are sent, so room 11 matches players reported in
    // room 0.
    const int roomIndex = realtimeRoomIndex(room);
    for (const RealtimePlayerState& p : players) {
        if (p.playerId < 1 || p.playerId == selfId || p.roomIndex != roomIndex) continue;
        Vec2 aim = normalize(Vec2{p.aimX, p.aimY});
        // A report without a usable aim faces right, so the partner still has a direction.
        if (length(aim) < 0.01f) aim = Vec2{1.0f, 0.0f};
        // A downed partner stays in the list, marked as not standing.
        partners.push_back(MissionOperative{p.playerId, WatchedOperative{Vec2{p.x, p.y}, aim, true, 0},
                                            sessionPlayerStanding(p)});
    }
    return partners;
}

bool runsEnemiesWhileDowned(bool onlineMissionActive, const RealtimeClient& realtime, std::int64_t selfId,
                            bool roomInHand) {
    const EnemyAuthority authority{onlineMissionActive, realtime.socketFd, realtime.authorityId, selfId, {}, roomInHand};
    return onlineMissionActive && runsEnemySide(authority);
}

int instanceOperativeCount(std::int64_t selfId, int partySize, const std::vector<RealtimePlayerState>& players,
                           const std::vector<OnlineMissionMember>& members) {
    // A set, because the same operative is often in both lists: players 8, 9 and members 8, 10
    // give three others, so four operatives with this one.
    std::set<std::int64_t> others;
    for (const RealtimePlayerState& p : players) {
        if (p.playerId >= 1 && p.playerId != selfId) others.insert(p.playerId);
    }
    for (const OnlineMissionMember& m : members) {
        if (m.id >= 1 && m.id != selfId) others.insert(m.id);
    }
    return std::max(partySize, 1 + static_cast<int>(others.size()));
}

std::string coopHeaderLine(std::int64_t instanceId, int operatives, const char* difficultyWord) {
    return "ONLINE CO-OP // INSTANCE #" + std::to_string(instanceId) + " // " + std::to_string(operatives) +
           (operatives == 1 ? " OPERATIVE // " : " OPERATIVES // ") + difficultyWord;
}

}  // namespace vn
