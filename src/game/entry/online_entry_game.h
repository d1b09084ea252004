// Sign-in, the operative bay's calls, and leaving online play (LOG OUT, QUIT, the room's LEAVE):
// each sent through the request queue on the entry's or the leave's channel, and its answer.
#pragma once

#include <cstdint>
#include <string>

#include "game/entry/entry_context_game.h"

namespace vn {

void signInAnswered(const EntryContext& ctx, std::uint64_t chain, OnlineClientAnswer answer);
// DELETE on the bay: the first press arms the delete of the highlighted operative, a second one in
// time sends it.
void pressOperativeDelete(const EntryContext& ctx);
void operativeDeleteAnswered(const EntryContext& ctx, std::uint64_t chain, OnlineClientAnswer answer);
void createOnlineCharacterAndEnter(const EntryContext& ctx);
void operativeCreateAnswered(const EntryContext& ctx, std::uint64_t chain, OnlineClientAnswer answer);
// Whether to remember the typed e-mail, written to the player's data folder.
void saveRememberedOnlineEmail(const OnlineRuntimeState& online);
// LOG OUT: the room left, then the session, through the request queue; a room the service
// keeps keeps the player, with the reason.
void leaveOnline(const EntryContext& ctx);
// A mission ended for LOG OUT: the sign-out follows unless the mission was kept.
void missionLeftForSignOut(const EntryContext& ctx, std::uint64_t chain);
// LOG OUT's mission end sent (endMissionForSignOut): when it did not go out, the sign-out goes on here.
void signOutUnlessMissionEndSent(const EntryContext& ctx, std::uint64_t chain);
// A LOG OUT the service did not answer in time: the game signs out here all the same and opens
// the sign-in screen with the words; the service keeps what it holds for the next sign-in.
void signOutUnanswered(const EntryContext& ctx, const std::string& words);
// LOG OUT's, QUIT's or LEAVE's leave, sent by the control pressed, waited for on the leave channel.
void sendOnlineLeave(const EntryContext& ctx, OnlineWaitFor what, ControlAction pressed, const OnlineLeavePlan& plan);
void onlineLeaveAnswered(const EntryContext& ctx, std::uint64_t chain, const std::string& token,
                         OnlineLeaveAnswer answer);
// Signed out here: the room's poller and link stop, and the title shows.
void endOnlinePlayHere(const EntryContext& ctx);
// The pause menu's QUIT: leaves what the service holds (match, mission, room, session) and
// stops the game once that is done or the transfer timeout is up; a mission or room the
// service did not let go of keeps the game running with the reason.
void quitFromPlay(const EntryContext& ctx, bool& running);
// Back to the account screen once the service refused the session (after a run in progress).
void endRefusedOnlineSession(const EntryContext& ctx);

}  // namespace vn
