// The two ends of online play in the world: the first entry after an operative is chosen (which
// lands in the own safe room) and leaving a visit for the operative screen.
#pragma once

#include <cstdint>
#include <string>

#include "game/service/online_visit_context.h"

namespace vn {

inline constexpr float VISIT_LEAVE_FAILED_BANNER_S = 2.6f;

// Presence, then the lists the safe room shows (channels, chat, party, inventory, look, records).
// False only when presence fails: the lists' failures show on the next poll.
bool readWorldEntry(OnlineClient& client, const std::string& chatScope);

// What the operative bay shows once the room is left: presence, party, inventory, look and the
// operatives. Their failures show on the bay's next read.
void readBayAfterRoom(OnlineClient& client);

// Presence first, then the lists the world shows, then the own safe room. now is the game's
// clock in milliseconds.
void enterOnlineWorld(OnlineVisit& visit, std::uint64_t now);

// Leaves the running visit. A refused leave keeps the player in the room, the poller and the
// realtime link running, and says so on the banner, with the reason on the status line.
void finishOnlineSafeRoomVisit(OnlineVisit& visit);
// The two ends of that leave once the service answered: the room let go of (its poller and link
// stop, the bay shows), or kept, with the reason in the client's last error.
void showBayAfterRoomLeft(OnlineVisit& visit);
void sayRoomNotLeft(OnlineVisit& visit);

}  // namespace vn
