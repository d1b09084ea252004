// Entering the online world, the visits of a safe room and the trip home, leaving the room, the
// lost room link and the world map's presence check: the answers of their requests, seen through
// wherever the player went meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/room/room_context_game.h"
#include "game/rules/world/place_change.h"
#include "game/service/online_leave_chain.h"
#include "game/service/online_entry_chain.h"

namespace vn {

// Presence and the lists, then the own room, as steps through the request queue.
void enterOnlineWorld(const RoomContext& room);
// Through the request queue; greeting, when given, leads the status line once inside. afterVisit
// runs once the answer is applied, whatever it was.
void beginOnlineSafeRoomVisit(const RoomContext& room, std::int64_t ownerCharacterId, const std::string& greeting,
                              std::function<void()> afterVisit);
// Home after a match or a mission; a failed trip stays on screen and Enter retries it. Given
// unansweredWords, a trip the service never answered lands in the bay instead, as a leave does,
// the words and the reason on the status line.
void returnToOwnSafeRoom(const RoomContext& room, const std::string& unansweredWords = {});
// Presence and the lists are in: the own room is asked for next.
void worldEntryAnswered(const RoomContext& room, std::uint64_t chain, OnlineClientAnswer answer);
void ownRoomEntryAnswered(const RoomContext& room, std::uint64_t chain, OnlineVisitAnswer answer, bool wasActive);
// greeting, when given, leads the status line once inside.
void visitAnswered(const RoomContext& room, std::uint64_t chain, OnlineVisitAnswer answer, bool wasActive,
                   const std::string& greeting);
void tripHomeAnswered(const RoomContext& room, std::uint64_t chain, OnlineVisitAnswer answer, bool wasActive,
                      const std::string& unansweredWords);
// Esc on the trip home's loading screen: the trip is given up for the card that tries it again.
// False when no such screen shows.
bool giveUpTripHome(const RoomContext& room);
// The service let go of the room, or kept it (the reason said); token is the session it was asked in.
void roomLeaveAnswered(const RoomContext& room, std::uint64_t chain, const std::string& token,
                       OnlineLeaveAnswer answer);
// The lost room link's ticket asked again through the queue; the link opens on its answer.
void sendRoomReconnect(const RoomContext& room);
// What the place being left leaves behind as the player enters another.
void leavePlaceBehind(const RoomContext& room, Place entering);
// The world map's presence check when it is due.
void sendWorldPresenceCheck(const RoomContext& room);

}  // namespace vn
