#include "game/service/online_poller.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/panel_codes.h"
#include "game/rules/online/online_social_rules.h"
#include "game/rules/online/online_status.h"
#include "game/rules/safe_room/safe_room_frame_rules.h"
#include "game/rules/service_error_words.h"
#include "game/service/online_poll_answers.h"

namespace vn {

namespace {

using Snapshot = OnlineRuntimeState::SafeRoomPollSnapshot;

// Writes into the snapshot only while this poller runs. A stopped poller ends its request in
// flight on its own time, and what that brings belongs to a place the player has left. The stop
// is read under the mutex the stopping frame clears the snapshot under, so a write either comes
// before that clear or not at all.
template <class Write>
void publish(OnlineRuntimeState& online, const std::stop_token& stop, Write write) {
    std::lock_guard lock(online.pollerMutex);
    if (!stop.stop_requested()) write(online.pollSnapshot);
}

// Poll failures are kept for diagnosis only; an empty reason records nothing. A refused session
// is handed over though: the main thread has to end it.
void recordPollerError(OnlineRuntimeState& online, const std::stop_token& stop, const OnlineClient& client) {
    publish(online, stop, [&client](Snapshot& s) {
        if (client.sessionRefused) s.sessionRefused = true;
        if (!client.lastError.empty()) s.pollerError = client.lastError;
    });
}

// Takes a force flag. Under the mutex the start of a poller sets them under, so a stopped poller
// never takes one meant for the next.
bool takeForce(OnlineRuntimeState& online, const std::stop_token& stop, PollerFeed feed) {
    std::lock_guard lock(online.pollerMutex);
    return !stop.stop_requested() && online.pollerForce[feed].exchange(false);
}

// A feed that runs only while enabled: its force flag is consumed only then, so a request made
// while the feed is off fires once it is on again. A list the game read itself as it opened its
// overlay counts as this poll: the next one waits a whole period, and a force asked before it goes.
bool feedWanted(OnlineRuntimeState& online, const std::stop_token& stop, PollerFeed feed, PollerTime now,
                PollerTime& due, std::chrono::milliseconds period) {
    if (!online.pollerEnable[feed].load()) return false;
    // Read after the enable flag: the game marks the feed read before it turns the feed on.
    if (online.pollerReadByGame[feed].exchange(false)) {
        takeForce(online, stop, feed);
        due = now + period;
        return false;
    }
    const bool forced = takeForce(online, stop, feed);
    return forced || now >= due;
}

bool sameTile(const OnlineTileColor& a, const OnlineTileColor& b) { return a.x == b.x && a.y == b.y; }

void putBackUnlessRepainted(std::vector<OnlineTileColor>& queue, const std::vector<OnlineTileColor>& batch) {
    for (const OnlineTileColor& tile : batch) {
        const bool repainted = std::any_of(queue.begin(), queue.end(),
                                           [&tile](const OnlineTileColor& queued) { return sameTile(queued, tile); });
        if (!repainted) queue.push_back(tile);
    }
}

struct PaintBatch {
    std::vector<OnlineTileColor> tiles;
    std::uint64_t account = 0;  // paintAccount as it was taken
};

// The queued paints, unless another poller's batch is still out or this one was stopped.
PaintBatch takePaintBatch(OnlineRuntimeState& online, const std::stop_token& stop) {
    PaintBatch batch;
    std::lock_guard lock(online.paintMutex);
    if (stop.stop_requested() || online.paintBatchOut) return batch;
    batch.tiles.swap(online.paintQueue);
    batch.account = online.paintAccount;
    online.paintBatchOut = !batch.tiles.empty();
    return batch;
}

// Saves the batch; a failed one goes back into the queue behind newer paints of the same tiles,
// even from a stopped poller: a paint the player made is not lost with the room. Not once its
// account's session ended: the queue is the next account's then.
void saveTileBatch(OnlineClient& client, OnlineRuntimeState& online, const std::stop_token& stop,
                   const PaintBatch& taken) {
    const std::vector<OnlineTileColor>& batch = taken.tiles;
    const bool saved = client.saveSafeRoomTileColorBatch(batch);
    {
        std::lock_guard lock(online.paintMutex);
        if (!saved && taken.account == online.paintAccount) putBackUnlessRepainted(online.paintQueue, batch);
        online.paintBatchOut = false;
    }
    publish(online, stop, [&](Snapshot& s) {
        if (saved) {
            s.paintSaved = true;
            s.paintSavedCount += static_cast<std::int32_t>(batch.size());
            return;
        }
        s.paintError = client.lastError;
        if (client.sessionRefused) s.sessionRefused = true;
    });
}

// Why a read failed, for the status line; a failure always has a reason there.
std::string readFailure(const OnlineClient& client) {
    return client.lastError.empty() ? std::string("network_error") : client.lastError;
}

void pollPartyAndMission(OnlineClient& client, OnlineRuntimeState& online, const std::stop_token& stop) {
    const std::uint64_t partyAfter = pollReadStamp(online, POLLED_PARTY);
    const bool party = client.refreshParty();
    const std::string partyError = party ? std::string() : readFailure(client);
    const std::uint64_t missionAfter = pollReadStamp(online, POLLED_MISSION);
    const bool mission = client.refreshMission();
    const std::string missionError = mission ? std::string() : readFailure(client);
    // A refusal of either read is the session's, not the party's or the mission's.
    if ((!party && !mission) || client.sessionRefused) recordPollerError(online, stop, client);
    publish(online, stop, [&](Snapshot& s) {
        s.partyReadError = partyError;
        s.missionReadError = missionError;
        if (party) {
            s.hasParty = true;
            s.partyId = client.partyId;
            s.partyLeaderId = client.partyLeaderId;
            s.partyMembers = client.partyMembers;
            s.partyInvites = client.partyInvites;
            s.readAfter[POLLED_PARTY] = partyAfter;
        }
        if (mission) {
            s.hasMission = true;
            s.mission = client.mission;
            s.missionMembers = client.missionMembers;
            s.readAfter[POLLED_MISSION] = missionAfter;
        }
    });
}

bool showsReadTrouble(const std::string& status) {
    return status.starts_with(PARTY_UNREADABLE_STATUS) || status.starts_with(MISSION_UNREADABLE_STATUS) ||
           status.starts_with(PARTY_AND_MISSION_UNREADABLE_STATUS);
}

// While the party or the mission cannot be read the status line says so, refreshed by each failed
// read; a line another action just wrote is left to be read first. Once both read again, a line
// still saying so goes.
void reportReadTrouble(OnlineRuntimeState& online, const Snapshot& taken, std::uint64_t nowMs,
                       SafeRoomPollHandOver& result) {
    const std::string trouble = pollReadTroubleStatus(taken.partyReadError, taken.missionReadError);
    const bool lineShowsTrouble = showsReadTrouble(online.statusText);
    if (!trouble.empty()) {
        if (result.status.empty() && (!onlineStatusFresh(online, nowMs) || lineShowsTrouble)) result.status = trouble;
        return;
    }
    if (taken.hasParty && taken.hasMission && lineShowsTrouble) online.statusText.clear();
}

// Joins the stopped pollers that have ended; waits for none.
void joinEndedSafeRoomPollers(OnlineRuntimeState& online) {
    std::erase_if(online.stoppedPollers, [](StoppedSafeRoomPoller& stopped) {
        if (!stopped.finished || !stopped.finished->load()) return false;
        stopped.thread.join();
        return true;
    });
}

}  // namespace

std::string pollReadTroubleStatus(const std::string& partyError, const std::string& missionError) {
    if (!partyError.empty() && !missionError.empty()) {
        return PARTY_AND_MISSION_UNREADABLE_STATUS + reasonInWords(partyError);
    }
    if (!partyError.empty()) return PARTY_UNREADABLE_STATUS + reasonInWords(partyError);
    if (!missionError.empty()) return MISSION_UNREADABLE_STATUS + reasonInWords(missionError);
    return {};
}

SafeRoomPollerClock steadyPollerClock() {
    return SafeRoomPollerClock{[] { return std::chrono::steady_clock::now(); },
                               [](std::chrono::milliseconds span) { std::this_thread::sleep_for(span); }};
}

SafeRoomPollerDue firstPollerDue(PollerTime start) {
    return SafeRoomPollerDue{start + POLLER_TILE_PAINT_PERIOD, start, start, start, start, start, start};
}

SafeRoomPollerTask runSafeRoomPollerPass(OnlineClient& client, OnlineRuntimeState& online, SafeRoomPollerDue& due,
                                         const PollerNow& now, const std::stop_token& stop) {
    if (stop.stop_requested()) return SafeRoomPollerTask::none;
    const PollerTime passStart = now();

    if (passStart >= due.tilePaint) {
        const PaintBatch batch = takePaintBatch(online, stop);
        if (!batch.tiles.empty()) {
            saveTileBatch(client, online, stop, batch);
            due.tilePaint = now() + POLLER_TILE_PAINT_PERIOD;
            return SafeRoomPollerTask::tilePaint;
        }
        due.tilePaint = now() + POLLER_TILE_PAINT_PERIOD;
    }

    if (passStart >= due.heartbeat) {
        const std::uint64_t after = pollReadStamp(online, POLLED_PRESENCE);
        if (client.heartbeat()) {
            publish(online, stop, [&client, after](Snapshot& s) {
                s.hasHeartbeat = true;
                s.readAfter[POLLED_PRESENCE] = after;
                s.channel = client.channel;
                s.onlineCount = client.onlineCount;
            });
        } else {
            recordPollerError(online, stop, client);
        }
        due.heartbeat = now() + POLLER_HEARTBEAT_PERIOD;
        return SafeRoomPollerTask::heartbeat;
    }

    const bool partyForced = takeForce(online, stop, POLLER_PARTY_AND_MISSION);
    if (partyForced || passStart >= due.partyAndMission) {
        pollPartyAndMission(client, online, stop);
        const bool busy = client.partyId > 0 || client.mission.active;
        due.partyAndMission = now() + (busy ? POLLER_PARTY_ACTIVE_PERIOD : POLLER_PARTY_IDLE_PERIOD);
        return SafeRoomPollerTask::partyAndMission;
    }

    if (feedWanted(online, stop, POLLER_CHAT, passStart, due.chat, POLLER_CHAT_PERIOD)) {
        const std::uint64_t after = pollReadStamp(online, POLLED_CHAT);
        if (client.pollChat(onlineChatScopeKey(online.pollerChatScope.load()))) {
            publish(online, stop, [&client, after](Snapshot& s) {
                s.hasChat = true;
                s.readAfter[POLLED_CHAT] = after;
                s.chat = client.chat;
            });
        } else {
            recordPollerError(online, stop, client);
        }
        due.chat = now() + POLLER_CHAT_PERIOD;
        return SafeRoomPollerTask::chat;
    }

    if (feedWanted(online, stop, POLLER_FRIENDS, passStart, due.friends, POLLER_FRIENDS_PERIOD)) {
        const std::uint64_t after = pollReadStamp(online, POLLED_FRIENDS);
        const bool friends = client.refreshFriends();
        const bool requests = client.refreshSafeRoomRequests();
        if (friends && requests) {
            publish(online, stop, [&client, after](Snapshot& s) {
                s.hasFriends = true;
                s.readAfter[POLLED_FRIENDS] = after;
                s.friends = client.friends;
                s.safeRoomRequests = client.safeRoomRequests;
            });
        } else {
            recordPollerError(online, stop, client);
        }
        due.friends = now() + POLLER_FRIENDS_PERIOD;
        return SafeRoomPollerTask::friends;
    }

    if (feedWanted(online, stop, POLLER_PLAYERS, passStart, due.players, POLLER_PLAYERS_PERIOD)) {
        const std::uint64_t after = pollReadStamp(online, POLLED_PLAYERS);
        if (client.refreshPlayers()) {
            publish(online, stop, [&client, after](Snapshot& s) {
                s.hasPlayers = true;
                s.readAfter[POLLED_PLAYERS] = after;
                s.players = client.players;
            });
        } else {
            recordPollerError(online, stop, client);
        }
        due.players = now() + POLLER_PLAYERS_PERIOD;
        return SafeRoomPollerTask::players;
    }

    if (feedWanted(online, stop, POLLER_CHANNELS, passStart, due.channels, POLLER_CHANNELS_PERIOD)) {
        const std::uint64_t after = pollReadStamp(online, POLLED_CHANNELS);
        if (client.refreshChannels()) {
            publish(online, stop, [&client, after](Snapshot& s) {
                s.hasChannels = true;
                s.readAfter[POLLED_CHANNELS] = after;
                s.channels = client.channels;
                s.onlineCount = client.onlineCount;
            });
        } else {
            recordPollerError(online, stop, client);
        }
        due.channels = now() + POLLER_CHANNELS_PERIOD;
        return SafeRoomPollerTask::channels;
    }

    return SafeRoomPollerTask::none;
}

void steerSafeRoomPoller(OnlineRuntimeState& online, bool listsShown) {
    const bool social = listsShown && online.openOverlay == PANEL_OVERLAY_SOCIAL;
    online.pollerEnable[POLLER_CHAT].store(!online.chatPanelHidden);
    online.pollerChatScope.store(online.chatScope);
    online.pollerEnable[POLLER_FRIENDS].store(social && online.overlayTab == SOCIAL_TAB_FRIENDS);
    online.pollerEnable[POLLER_PLAYERS].store(social && online.overlayTab == SOCIAL_TAB_PLAYERS);
    online.pollerEnable[POLLER_CHANNELS].store(listsShown && online.openOverlay == PANEL_OVERLAY_CHANNELS);
}

SafeRoomPollerSession pollerSessionOf(const OnlineClient& main) {
    return SafeRoomPollerSession{main.apiUrl,        main.transferTimeoutMs,  main.token,
                                 main.characterId,   main.characterName,      main.characterLevel};
}

void runSafeRoomPoller(const std::stop_token& stop, const SafeRoomPollerSession& session, OnlineRuntimeState& online,
                       const SafeRoomPollerClock& clock) {
    OnlineClient client;
    // The same service and request bound as the main client, whatever the environment says.
    client.apiUrl = session.apiUrl;
    client.transferTimeoutMs = session.transferTimeoutMs;
    client.adoptBackgroundSession(session.token, session.characterId, session.characterName, session.level);
    // A stop gives up the request in flight: nobody reads its answer, and the end of the game
    // waits for a stopped poller to end.
    client.abandonRequest = [&stop] { return stop.stop_requested(); };
    SafeRoomPollerDue due = firstPollerDue(clock.now());
    while (!stop.stop_requested()) {
        if (runSafeRoomPollerPass(client, online, due, clock.now, stop) == SafeRoomPollerTask::none) {
            clock.sleep(POLLER_IDLE_SLEEP);
        }
    }
}

void startSafeRoomPoller(OnlineRuntimeState& online, const OnlineClient& main, SafeRoomPollerClock clock) {
    stopSafeRoomPoller(online);
    if (main.token.empty() || main.characterId < 1) return;
    SafeRoomPollerSession session = pollerSessionOf(main);
    online.pollerEnable[POLLER_CHAT].store(!online.chatPanelHidden);
    online.pollerChatScope.store(online.chatScope);
    {
        std::lock_guard lock(online.pollerMutex);
        online.pollerForce[POLLER_CHAT].store(true);
        online.pollerForce[POLLER_FRIENDS].store(true);
        online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    online.pollerFinished = finished;
    online.poller = std::jthread([&online, session = std::move(session), clock = std::move(clock),
                                  finished = std::move(finished)](const std::stop_token& stop) {
        runSafeRoomPoller(stop, session, online, clock);
        finished->store(true);
    });
}

void stopSafeRoomPoller(OnlineRuntimeState& online) {
    for (auto& flag : online.pollerEnable) flag.store(false);
    if (online.poller.joinable()) {
        online.poller.request_stop();
        online.stoppedPollers.push_back(StoppedSafeRoomPoller{std::move(online.poller), std::move(online.pollerFinished)});
    }
    joinEndedSafeRoomPollers(online);
    std::lock_guard lock(online.pollerMutex);
    online.pollSnapshot = Snapshot{};
}

bool takePolledSessionRefusal(OnlineRuntimeState& online) {
    std::lock_guard lock(online.pollerMutex);
    return std::exchange(online.pollSnapshot.sessionRefused, false);
}

bool stoppedSafeRoomPollersEnding(OnlineRuntimeState& online) {
    joinEndedSafeRoomPollers(online);
    return !online.stoppedPollers.empty();
}

void joinStoppedSafeRoomPollers(OnlineRuntimeState& online) {
    for (StoppedSafeRoomPoller& stopped : online.stoppedPollers) stopped.thread.join();
    online.stoppedPollers.clear();
}

void queueSafeRoomTilePaint(OnlineRuntimeState& online, OnlineClient& main, int x, int y, int color) {
    const bool visiting = !main.token.empty() && main.visitActive;
    const int extraRooms = visiting ? clampedExpansionLevel(main.expansionLevel) : 0;
    const OnlineTileColor tile{std::clamp(x, 1, SAFE_ROOM_PAINT_BASE_COLUMNS + SAFE_ROOM_PAINT_COLUMNS_PER_EXPANSION * extraRooms),
                               std::clamp(y, 1, SAFE_ROOM_PAINT_ROW_MAX), std::clamp(color, 0, SAFE_ROOM_PAINT_COLOR_MAX)};
    // Shown at once; the poller saves it on its next paint tick.
    main.applyLocalSafeRoomTileColor(tile.x, tile.y, tile.color);
    std::lock_guard lock(online.paintMutex);
    const auto queued = std::find_if(online.paintQueue.begin(), online.paintQueue.end(),
                                     [&tile](const OnlineTileColor& other) { return sameTile(other, tile); });
    if (queued != online.paintQueue.end()) {
        queued->color = tile.color;
    } else {
        online.paintQueue.push_back(tile);
    }
}

SafeRoomPollHandOver consumeSafeRoomPoll(OnlineRuntimeState& online, OnlineClient& main, bool builderActive,
                                         std::uint64_t nowMs) {
    Snapshot taken;
    {
        std::lock_guard lock(online.pollerMutex);
        taken = std::move(online.pollSnapshot);
        online.pollSnapshot = Snapshot{};
    }
    SafeRoomPollHandOver result;
    if (taken.sessionRefused) main.sessionRefused = true;
    // A read begun before the game took a queue answer of its kind would put the older state
    // back; the read that answer asked for, or the next poll, brings the newer one.
    const auto current = [&online, &taken](PolledKind kind) {
        return pollReadCurrent(online, kind, taken.readAfter[kind]);
    };
    if (taken.hasHeartbeat && current(POLLED_PRESENCE)) main.applyHeartbeatSnapshot(taken.channel, taken.onlineCount);
    if (taken.hasChannels && current(POLLED_CHANNELS)) {
        main.applyChannelsSnapshot(std::move(taken.channels), taken.onlineCount);
    }
    if (taken.hasChat && current(POLLED_CHAT)) main.applyChatSnapshot(std::move(taken.chat));
    if (taken.hasPlayers && current(POLLED_PLAYERS)) main.applyPlayersSnapshot(std::move(taken.players));
    std::string letIn;
    if (taken.hasFriends && current(POLLED_FRIENDS)) {
        // A knock is answered in the other player's time: the line says when the room opened.
        letIn = letInWords(knocksLetIn(main.safeRoomRequests, taken.safeRoomRequests));
        main.applyFriendsSnapshot(std::move(taken.friends), std::move(taken.safeRoomRequests));
    }
    if (taken.hasParty && current(POLLED_PARTY)) {
        main.applyPartySnapshot(taken.partyId, taken.partyLeaderId, std::move(taken.partyMembers),
                                std::move(taken.partyInvites));
    }
    if (taken.hasMission && current(POLLED_MISSION)) {
        main.applyMissionSnapshot(std::move(taken.mission), std::move(taken.missionMembers));
        result.missionApplied = true;
    }
    if (!taken.paintError.empty()) {
        result.status = "BASE SAVE RETRY // " + reasonInWords(taken.paintError);
    } else if (taken.paintSaved && builderActive) {
        result.status = "BASE SAVED // " + std::to_string(taken.paintSavedCount) + " TILE" +
                        (taken.paintSavedCount != 1 ? "S" : "");
    } else if (!letIn.empty()) {
        result.status = letIn;
    }
    reportReadTrouble(online, taken, nowMs, result);
    return result;
}

}  // namespace vn
