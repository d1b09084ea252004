// The two ends of online play in the world as the request queue's jobs read them: the first entry
// after an operative is chosen, and leaving a visit for the operative screen, with what the
// frame shows once the leave was answered.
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

// The two ends of the room's leave once the service answered: the room let go of (its poller and
// link stop, the bay shows), or kept, with the reason in the client's last error, on the banner
// and the status line, the poller and the link running on. The bay shown and what the room
// leaves behind are the steps that come back.
VisitSteps showBayAfterRoomLeft(OnlineVisit& visit);
void sayRoomNotLeft(OnlineVisit& visit);

}  // namespace vn
