// Entering an online safe room: the service opens the room's instance and hands out a realtime
// ticket, the realtime link connects, the room's base state is copied into the profile and the
// room is built, with a loading screen over the steps. A visit without a realtime link is still
// a full visit; the per-frame reconnect brings the other visitors later.
#pragma once

#include <cstdint>
#include <string>

#include "core/profile.h"
#include "game/service/online_visit_context.h"

namespace vn {

inline constexpr int VISIT_HANDSHAKE_MS = 1200;
inline constexpr int VISIT_LOADING_STEPS = 7;
// Loading picture of the safe room; a co-op deploy leaves its destination's picture set.
inline constexpr int VISIT_LOADING_PICTURE = 0;

// Opens the realtime link of the client's current visit answer and waits for the handshake.
// Empty when ready, else the note that tells why the link is missing (the socket is closed).
std::string connectVisitRealtime(RealtimeClient& realtime, const OnlineClient& client);

// Visits the safe room of ownerCharacterId (the own id for the own room). A refused visit
// request leaves everything as it was, a running visit included.
void beginOnlineSafeRoomVisit(OnlineVisit& visit, std::int64_t ownerCharacterId);

// The way back to the own safe room after a PvP match or a co-op mission. When the visit does not
// start, homeTripFailed is set with the reason the visit gave, for the screen and a retry.
void returnToOwnSafeRoom(OnlineVisit& visit);

}  // namespace vn
