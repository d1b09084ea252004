// The requests of signing in and of entering the world, as the worker asks them: each takes the
// game's state the job was sent with, makes the same requests in the same order as the game made
// them itself, and hands the client back whole for the frame thread to take over.
#pragma once

#include <cstdint>
#include <string>

#include "game/service/online_request_queue.h"
#include "game/service/online_visit_start.h"

namespace vn {

// The login and the operatives' looks, within the client's login budget.
OnlineClientAnswer askSignIn(OnlineClient& worker, const std::string& email, const std::string& password);

// readWorldEntry on the game's state.
OnlineClientAnswer askWorldEntry(OnlineClient& worker, const OnlineClient& game, const std::string& chatScope);

struct OnlineVisitAnswer {
    SafeRoomVisitReads reads;
    OnlineClient state;
};
// The requests of a visit to ownerCharacterId's room.
OnlineVisitAnswer askRoomVisit(OnlineClient& worker, const OnlineClient& game, std::int64_t ownerCharacterId);

// The operative bay's character calls: a new operative (chosen once made) or one deleted, the
// operatives' list as the service sends it back.
OnlineClientAnswer askCreateOperative(OnlineClient& worker, const OnlineClient& game, const std::string& name);
OnlineClientAnswer askDeleteOperative(OnlineClient& worker, const OnlineClient& game, std::int64_t id,
                                      const std::string& name);
// Takes over what a character call read: the list and its slots, the operative chosen as the
// answer left it (a new one chosen, a deleted one let go) and the last error.
void takeCharacterCallState(OnlineClient& into, const OnlineClient& from);

// The worker's sign-out: the reason when the service never heard it, else empty.
std::string askSignOut(OnlineClient& worker);
// Asks the service to end session's sign-in, if it has one; nothing comes back to apply.
void sendSignOut(OnlineRequestQueue& queue, const OnlineClient& session);

}  // namespace vn
