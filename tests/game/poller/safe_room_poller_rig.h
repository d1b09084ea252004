// A poller pass rig: the poller's own client against a fake service that answers every route it
// polls, the shared state, and a clock that moves only when the test (or a slow handler) says.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <stop_token>
#include <string>
#include <vector>

#include "fake_online_service.h"
#include "game/service/online_poller.h"

namespace vn::test {

inline constexpr const char* POLLER_RIG_PARTY_NONE = R"({"ok":true,"party":null,"invites":[]})";
inline constexpr const char* POLLER_RIG_MISSION_NONE = R"({"ok":true,"mission":null})";

// The stand-in's answer to each route the poller reads.
inline const std::map<std::string, std::string>& pollerRigAnswers() {
    static const std::map<std::string, std::string> answers = {
        {"presence/heartbeat", R"({"ok":true,"channel":3,"online":12})"},
        {"party/status", POLLER_RIG_PARTY_NONE},
        {"mission/status", POLLER_RIG_MISSION_NONE},
        {"chat/read", R"({"ok":true,"messages":[{"id":5,"scope":"global","sender":"Ana","message":"hi"}]})"},
        {"friends/list", R"({"ok":true,"friends":[{"id":8,"name":"Bo","online":true}]})"},
        {"safe_room/requests", R"({"ok":true,"requests":[{"id":2,"kind":"knock","other_name":"Di"}]})"},
        {"social/players", R"({"ok":true,"players":[{"id":9,"name":"Cy"}]})"},
        {"channels/list", R"({"ok":true,"online":20,"channels":[{"channel":1,"players":4,"capacity":50}]})"},
        {"safe_room/tile_color_batch", R"({"ok":true})"},
    };
    return answers;
}

inline void answerEveryPolledRoute(FakeOnlineService& service) {
    for (const auto& [route, body] : pollerRigAnswers()) service.answer(route, body);
}

struct PollerPassRig {
    FakeOnlineService service;
    OnlineClient client;  // the poller's own
    OnlineClient main;    // the game's, for queueing paints
    OnlineRuntimeState online;
    std::atomic<std::int64_t> elapsedMs{0};
    PollerTime start = PollerTime{} + std::chrono::hours(1);
    PollerNow now = [this] { return start + std::chrono::milliseconds(elapsedMs.load()); };
    SafeRoomPollerDue due = firstPollerDue(start);
    std::stop_source stopSource;  // the poller's own stop, asked for by the test

    PollerPassRig() {
        client.apiUrl = service.apiUrl();
        client.adoptBackgroundSession("session-token", 42, "Vex", 3);
        main.apiUrl = service.apiUrl();
        main.token = "session-token";
        main.characterId = 42;
        answerEveryPolledRoute(service);
        for (auto& flag : online.pollerEnable) flag.store(true);
    }

    SafeRoomPollerTask pass() { return runSafeRoomPollerPass(client, online, due, now, stopSource.get_token()); }
    void at(std::int64_t ms) { elapsedMs.store(ms); }
    PollerTime after(std::int64_t ms) const { return start + std::chrono::milliseconds(ms); }

    std::vector<std::string> routes() const {
        std::vector<std::string> out;
        for (const FakeRequest& r : service.requests()) out.push_back(r.route);
        return out;
    }
};

}  // namespace vn::test
