// One frame of an online safe-room visit: steering the poller, watching for a PvP match and a
// party deployment, keeping the realtime link up (closing a failed, refused or silent link and
// reconnecting on a growing delay), sending the local operative's state and rebuilding the
// other visitors from what the session server reports.
#pragma once

#include <cstdint>
#include <vector>

#include "game/service/online_visit_context.h"

namespace vn {

inline constexpr std::uint64_t VISIT_PVP_POLL_MS = 1000;
inline constexpr std::uint64_t VISIT_PARTY_DEPLOY_CHECK_MS = 2500;
inline constexpr std::uint64_t VISIT_RECONNECT_FIRST_DELAY_MS = 1800;
inline constexpr std::uint64_t VISIT_RECONNECT_DELAY_STEP_MS = 1200;
inline constexpr std::uint64_t VISIT_RECONNECT_DELAY_MAX_MS = 10000;
inline constexpr std::uint64_t VISIT_TICK_GAP_MS = 49;  // a tick only when more has passed
// No datagram for longer than this: the link is taken as lost and closed, so it is rebuilt.
inline constexpr std::uint64_t VISIT_REALTIME_STALL_MS = 4200;

// Delay before the reconnect attempt after `attempts` earlier ones.
std::uint64_t visitReconnectDelayMs(int attempts);

// What a player's report says of its actor, over what is drawn of the actor it already was (a
// newcomer is drawn where reported). Flashes, shown shots and teams are the caller's to set.
RemoteOnlineActor reportedRemoteActor(const RemoteOnlineActor* known, const RealtimePlayerState& p);

// The visitors after a tick: one actor per listed player except the local one, in list order,
// carrying over what is drawn of the actor it already was; attacks not yet shown are replayed.
std::vector<RemoteOnlineActor> rebuildRemoteActors(const std::vector<RemoteOnlineActor>& previous,
                                                   const std::vector<RealtimePlayerState>& players,
                                                   std::int64_t localPlayerId, RemoteAttackEffects& attacks);

// The local ready flag sent with every tick: the own party entry's flag while it is online; with
// no own entry, ready only without a party.
bool visitLocalReady(const OnlineClient& client);

// One frame; now is the game's clock in milliseconds. What it leaves to the game comes back.
VisitSteps updateOnlineSafeRoomRealtime(OnlineVisit& visit, float dt, std::uint64_t now);
// The link part of the frame alone, under the pause menu: the own state goes out and the others'
// comes in; the arena and the party's deploy wait until the player is back in the room.
VisitSteps keepOnlineSafeRoomLink(OnlineVisit& visit, float dt, std::uint64_t now);
// Once the party's deployment was joined (VisitSteps::joinPartyDeployment): the attempt counted
// and the next check put off from its end.
void partyDeploymentTried(OnlineVisit& visit);

// The room whose ticket the lost link asks again: the one visited, else the own.
std::int64_t linkTicketOwner(const OnlineClient& client);
// The link opened again once the room's ticket was asked (visited: the ask went through); the
// handshake goes on over the frames when the session server does not answer at once. True when
// the link is up.
bool reopenRoomLink(OnlineVisit& visit, bool visited);

}  // namespace vn
