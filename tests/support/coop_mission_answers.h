// Answers of the loopback service for a co-op mission of instance 41, shared by the tests and the
// review shots that deploy one.
#pragma once

#include <string>

#include "fake_online_service.h"

namespace vn::test {

// What mission/create and mission/join answer: the session server's ticket and endpoint.
inline std::string coopSessionAnswer(const std::string& endpoint) {
    return R"({"ok":true,"realtime_ticket":"tk-41","realtime_endpoint":")" + endpoint + R"("})";
}

// The routes a deployed mission calls, from joining to leaving, apart from its status and its
// creation, which each caller scripts.
inline void answerCoopMissionRoutes(FakeOnlineService& service, const std::string& endpoint) {
    service.answer("mission/join", coopSessionAnswer(endpoint));
    service.answer("safe_room/state", R"({"ok":true,"base_level":3})");
    service.answer("progression/save", R"({"ok":true})");
    service.answer("mission/extract_loot", R"({"ok":true})");
    service.answer("mission/leave", R"({"ok":true})");
    service.answer("presence/heartbeat", R"({"ok":true})");
    service.answer("character/list", R"({"ok":true,"characters":[]})");
    service.answer("chat/read", R"({"ok":true,"messages":[]})");
}

}  // namespace vn::test
