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
// What entering a room waits for its link within the frame: a session server that answers later
// is waited for over the next frames, up to VISIT_HANDSHAKE_MS.
inline constexpr int VISIT_HANDSHAKE_FRAME_MS = 12;
// The note of a link whose handshake goes on over the frames.
inline constexpr const char* VISIT_REALTIME_CONNECTING = "REALTIME CONNECTING";
inline constexpr int VISIT_LOADING_STEPS = 7;
// Loading picture of the safe room; a co-op deploy leaves its destination's picture set.
inline constexpr int VISIT_LOADING_PICTURE = 0;

// Opens the realtime link of the client's current visit answer and waits a frame's share for the
// handshake. Empty when ready; VISIT_REALTIME_CONNECTING when it goes on over the frames
// (continueVisitHandshake); else the note that tells why the link is missing (the socket is closed).
std::string connectVisitRealtime(RealtimeClient& realtime, const OnlineClient& client);
// A round a frame of a handshake that went on past the room's entry; the status line says when
// the link is ready, or why it is not (the socket is closed and the reconnect takes over).
// True once it is over.
bool continueVisitHandshake(OnlineVisit& visit);

// What the requests of a visit found, on whichever thread made them.
struct SafeRoomVisitReads {
    bool visited = false;  // the service let the player in
    bool layoutOk = false;
    std::string customizationWarn;  // why the layout read failed
};
// The party, the own room's levels when a visitor's stations need them, the visit itself, then
// the look and the room's layout: the visit's requests in order, stopping when it is refused.
SafeRoomVisitReads askSafeRoomVisit(OnlineClient& client, std::int64_t ownerCharacterId);
// False, with the words on the status line, when there is no character to visit with.
bool safeRoomVisitPossible(OnlineVisit& visit);
// The footer of the loading screen over a room asked for: the service holds the player's place
// in the room once asked, so the screen stays until it answers (or its time limit passes).
inline constexpr const char* ROOM_ASKED_NOTE = "THE SERVICE IS OPENING THE ROOM // THIS CANNOT BE LEFT MIDWAY";
// The trip home's footer: Esc gives the trip up for the card that tries it again.
inline constexpr const char* TRIP_HOME_NOTE = "ESC TO CANCEL THE RETURN";
// The card's reason once Esc gave up the trip home.
inline constexpr const char* TRIP_HOME_CANCELLED_WORDS = "RETURN CANCELLED // THE SERVICE HAD NOT ANSWERED";
// The loading screen over the visit, before its requests, with note as its footer.
void openSafeRoomVisitLoading(OnlineVisit& visit, const char* note = ROOM_ASKED_NOTE);
// After the requests: the realtime link, the base state and the room, or the refusal's words.
// wasActive: a visit was running when the requests were sent. A room entered comes back as the
// steps that prepare and show it.
VisitSteps completeSafeRoomVisit(OnlineVisit& visit, const SafeRoomVisitReads& reads, bool wasActive);

// The way back did not reach the room: its card stays up with the reason the status line gave.
void markTripHomeFailed(OnlineRuntimeState& online);

}  // namespace vn
