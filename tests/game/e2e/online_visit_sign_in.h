// Signing in for an online visit on a real game object, against the loopback stand-ins of the
// service and of the session server, with the realtime link on the caller's clock. Shared by the
// visit's end-to-end test and its review shots.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game_fixture.h"
#include "loopback_session_peer.h"
#include "peer_paced_realtime.h"
#include "safe_room_walker.h"

namespace vn::test {

// The service's answer to a visit of operative 77's own room, or of RAVEN's (78), with the
// session server's ticket and endpoint.
inline std::string onlineVisitAnswer(bool own, const std::string& endpoint) {
    return std::string(R"({"ok":true,"instance_id":9,"owner_character_id":)") + (own ? "77" : "78") +
           R"(,"owner_name":")" + (own ? "KIT" : "RAVEN") + R"(","is_owner":)" + (own ? "true" : "false") +
           R"(,"base_level":3,"fabricator_level":1,"realtime_ticket":"TK9","realtime_endpoint":")" + endpoint +
           "\"," + VISIT_MODULES + "}";
}

// Answers everything signing in and entering the own room ask and makes the peer room 9's
// server for operative 77. The link's clock reads linkMs; its waits pump the peer and move the
// clock on.
inline void answerOnlineVisitEntry(GameFixture& fx, LoopbackSessionPeer& peer, std::uint64_t& linkMs) {
    FakeOnlineService& service = *fx.service;
    answerSafeRoomSignIn(service);
    service.answer("inventory/list", R"({"ok":true,"items":[{"uuid":"it-1","type":13,"rarity":0,"quantity":1,)"
                                     R"("location":"equipped","slot":"rifle"}],"blueprints":[]})");
    service.answer("presence/heartbeat", R"({"ok":true,"channel":1,"online":2})");
    service.answer("safe_room/customization", std::string(R"({"ok":true,"tiles":[],)") + VISIT_MODULES + "}");
    service.answer("safe_room/visit", onlineVisitAnswer(true, peer.endpoint()));
    service.answer("safe_room/leave", R"({"ok":true})");
    peer.instanceId = 9;
    peer.playerId = 77;
    Game& game = *fx.game;
    paceRealtimeByPeer(game.realtime, peer, linkMs);
}

// The same, signed in with operative 77 chosen.
inline ::testing::AssertionResult signInForOnlineVisit(GameFixture& fx, LoopbackSessionPeer& peer,
                                                       std::uint64_t& linkMs) {
    answerOnlineVisitEntry(fx, peer, linkMs);
    OnlineClient& client = fx.game->onlineClient;
    if (!client.login("ops@example.test", "hunter2")) return ::testing::AssertionFailure() << client.lastError;
    if (!client.selectCharacter(77)) return ::testing::AssertionFailure() << client.lastError;
    return ::testing::AssertionSuccess();
}

}  // namespace vn::test
