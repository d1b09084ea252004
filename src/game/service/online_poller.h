// The safe-room poller: a background thread with its own service client that saves queued floor
// paints and keeps presence, party and mission, chat, friends, players and channels fresh, leaving
// each result in the shared snapshot for the main thread to take over once a frame. The pass
// logic takes its clock as an argument, so which task runs when can be checked without waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

#include "game/rules/game_state.h"
#include "online/online_client.h"

namespace vn {

using PollerTime = std::chrono::steady_clock::time_point;
using PollerNow = std::function<PollerTime()>;

inline constexpr std::chrono::milliseconds POLLER_TILE_PAINT_PERIOD{75};
inline constexpr std::chrono::milliseconds POLLER_HEARTBEAT_PERIOD{12000};
inline constexpr std::chrono::milliseconds POLLER_PARTY_ACTIVE_PERIOD{1000};
inline constexpr std::chrono::milliseconds POLLER_PARTY_IDLE_PERIOD{2500};
inline constexpr std::chrono::milliseconds POLLER_CHAT_PERIOD{2200};
inline constexpr std::chrono::milliseconds POLLER_FRIENDS_PERIOD{8000};
inline constexpr std::chrono::milliseconds POLLER_PLAYERS_PERIOD{6000};
inline constexpr std::chrono::milliseconds POLLER_CHANNELS_PERIOD{8000};
// Sleep of a pass that did nothing; it bounds the jitter of the paint batching.
inline constexpr std::chrono::milliseconds POLLER_IDLE_SLEEP{20};

// Floor paint limits: rows 1..9, colours 0..11, columns 1..18 plus 8 per extra room.
inline constexpr int SAFE_ROOM_PAINT_ROW_MAX = 9;
inline constexpr int SAFE_ROOM_PAINT_COLOR_MAX = 11;
inline constexpr int SAFE_ROOM_PAINT_BASE_COLUMNS = 18;
inline constexpr int SAFE_ROOM_PAINT_COLUMNS_PER_EXPANSION = 8;

// The clock the poller reads and the sleep it idles with: the steady clock and a real sleep in
// the game, a clock of the test's own in tests.
struct SafeRoomPollerClock {
    PollerNow now;
    std::function<void(std::chrono::milliseconds)> sleep;
};
SafeRoomPollerClock steadyPollerClock();

// When each task is next due.
struct SafeRoomPollerDue {
    PollerTime tilePaint;
    PollerTime heartbeat;
    PollerTime partyAndMission;
    PollerTime chat;
    PollerTime friends;
    PollerTime players;
    PollerTime channels;
};
// Everything due at once except the paint tick, one period later.
SafeRoomPollerDue firstPollerDue(PollerTime start);

enum class SafeRoomPollerTask { none, tilePaint, heartbeat, partyAndMission, chat, friends, players, channels };

// One pass: the first due (or forced) task in priority order runs and its next due time is taken
// from the clock after it ran. An empty paint tick is rescheduled without using up the pass.
// Returns the task that ran, none when nothing was due. Touches only the shared members of
// online: the snapshot, the paint queue and the atomic flags. Once stop is requested it starts
// nothing, takes no force flag and hands nothing over; a failed paint batch still goes back.
SafeRoomPollerTask runSafeRoomPollerPass(OnlineClient& client, OnlineRuntimeState& online, SafeRoomPollerDue& due,
                                         const PollerNow& now, const std::stop_token& stop);

// What the thread copies from the main client: where the service is, how long a request may
// take, and the session it carries.
struct SafeRoomPollerSession {
    std::string apiUrl;
    long transferTimeoutMs = ONLINE_TRANSFER_TIMEOUT_MS;
    std::string token;
    std::int64_t characterId = 0;
    std::string characterName;
    std::int32_t level = 1;
};
SafeRoomPollerSession pollerSessionOf(const OnlineClient& main);

// The thread body: passes until stop is requested, idling after a pass that did nothing.
void runSafeRoomPoller(const std::stop_token& stop, const SafeRoomPollerSession& session, OnlineRuntimeState& online,
                       const SafeRoomPollerClock& clock);

// Main thread. Start stops a running poller first and starts none without a signed-in
// character; it asks for chat, friends and party at once.
void startSafeRoomPoller(OnlineRuntimeState& online, const OnlineClient& main, SafeRoomPollerClock clock);
// Disables the feeds, asks the thread to stop and drops what was not handed over, without waiting:
// the thread gives up its request in flight at the transport's next progress check and ends on
// its own, among the stopped pollers. Stopped pollers that have ended are joined here as well.
void stopSafeRoomPoller(OnlineRuntimeState& online);
// Takes a refusal of the session the poller met, whatever the screen: the room's hand-over
// (consumeSafeRoomPoll) runs only while the room itself is updated, and a service that forgot
// the session is to be noticed over a menu as well.
bool takePolledSessionRefusal(OnlineRuntimeState& online);
// Whether a stopped poller is still ending its request in flight; joins those that have ended.
bool stoppedSafeRoomPollersEnding(OnlineRuntimeState& online);
// Waits for every stopped poller to end: for the end of the game, never for a frame.
void joinStoppedSafeRoomPollers(OnlineRuntimeState& online);
// Clamps the paint, shows it in the main client's tiles at once and queues it, one entry a tile.
void queueSafeRoomTilePaint(OnlineRuntimeState& online, OnlineClient& main, int x, int y, int color);

// The status line while the poller's party or mission reads fail, each followed by the reason;
// the party comes first in both. Without it a broken party read hides invites for good, and a
// broken mission read leaves a party member in the room while the leader deploys.
inline constexpr const char* PARTY_UNREADABLE_STATUS = "PARTY UNREADABLE // ";
inline constexpr const char* MISSION_UNREADABLE_STATUS = "MISSION UNREADABLE // ";
inline constexpr const char* PARTY_AND_MISSION_UNREADABLE_STATUS = "PARTY AND MISSION UNREADABLE // ";
// Empty while both read.
std::string pollReadTroubleStatus(const std::string& partyError, const std::string& missionError);

struct SafeRoomPollHandOver {
    bool missionApplied = false;  // the objectives follow the new mission state
    std::string status;           // for the status line; empty leaves it alone
};
// Which feeds the poller keeps fresh for what the frame shows: chat while its panel is open
// (in the chat scope chosen), friends or players on their tab of the social overlay and the
// channel list on its overlay; the lists only while listsShown.
void steerSafeRoomPoller(OnlineRuntimeState& online, bool listsShown);
// Takes the snapshot over and installs its parts into the main client, each only while no
// queue answer of its kind was taken since its read began (online_poll_answers.h). A failing party or
// mission read is said on the status line while it lasts (see pollReadTroubleStatus), once a
// line still fresh at nowMs (the game's clock) has been read.
SafeRoomPollHandOver consumeSafeRoomPoll(OnlineRuntimeState& online, OnlineClient& main, bool builderActive,
                                         std::uint64_t nowMs);

}  // namespace vn
