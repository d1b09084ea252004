// The stand-in for a co-op mission and the arena queue, and the presses that deploy and queue,
// on top of the wait rig: shared by the mission's waits and the whole online tour.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "coop_mission_answers.h"
#include "core/panel_codes.h"
#include "game/entry/front_screens_game.h"
#include "game/game.h"
#include "../../e2e/online_wait_rig.h"
#include "game/room/safe_room_overlays_game.h"

namespace vn::test {

// The mission shares room 9's session server, so the stand-in's peer answers both hellos.
// The mission as the service holds it, with the relays switched on so far.
inline std::string missionWaitsMission(int relayMask) {
    return std::string(R"({"ok":true,"mission":{"instance_id":9,"mission_key":"warehouse_13","seed":4242,)")
        + R"("party_size":1,"difficulty_mode":"normal","relay_mask":)" + std::to_string(relayMask)
        + R"(,"boss_defeated":false,"members":[]}})";
}
constexpr const char* MISSION_WAITS_NO_MISSION = R"({"ok":true,"mission":null})";
constexpr std::int64_t ARENA_MATCH_ID = 41;
// The operative's items: the rifle worn and 200 rounds of 5.56 (item type 3), of which a run
// start takes 120.
constexpr const char* RIFLE_ITEM =
    R"({"uuid":"it-1","type":13,"rarity":0,"quantity":1,"location":"equipped","slot":"rifle"})";
constexpr const char* CARRIED_ROUNDS = R"({"uuid":"am-1","type":3,"rarity":0,"quantity":200,"location":"inventory"})";
constexpr const char* ROUNDS_LEFT = R"({"uuid":"am-1","type":3,"rarity":0,"quantity":80,"location":"inventory"})";

inline std::string inventoryWith(const char* rounds) {
    return std::string(R"({"ok":true,"items":[)") + RIFLE_ITEM + "," + rounds + R"(],"blueprints":[]})";
}

// The stand-in with a mission that exists once created and an arena queue that holds the player
// once joined.
struct MissionWaitsRig : OnlineWaitRig {
    std::atomic<bool> missionExists{false};
    std::atomic<bool> queued{false};
    std::atomic<bool> roundsConsumed{false};
    // The relays the stand-in has switched on: its mission reads say so, as the service's do.
    std::atomic<int> relayMask{0};

    void startWithMission() {
        ASSERT_NO_FATAL_FAILURE(start());
        FakeOnlineService& service = *fx.service;
        answerCoopMissionRoutes(service, peer.endpoint());
        service.answer("presence/heartbeat", R"({"ok":true,"channel":1,"online":2})");
        service.answer("safe_room/state", R"({"ok":true,"base_level":3,"fabricator_level":1})");
        service.handle("inventory/list", [this](const FakeRequest&) {
            return FakeAnswer{200, inventoryWith(roundsConsumed ? ROUNDS_LEFT : CARRIED_ROUNDS)};
        });
        // A progression save answers with the inventory document, as the service does.
        service.handle("progression/save", [this](const FakeRequest&) {
            return FakeAnswer{200, inventoryWith(roundsConsumed ? ROUNDS_LEFT : CARRIED_ROUNDS)};
        });
        service.handle("inventory/consume_batch", [this](const FakeRequest&) {
            roundsConsumed = true;
            return FakeAnswer{200, inventoryWith(ROUNDS_LEFT)};
        });
        service.handle("mission/status", [this](const FakeRequest&) {
            return FakeAnswer{200, missionExists ? missionWaitsMission(relayMask) : MISSION_WAITS_NO_MISSION};
        });
        service.handle("mission/create", [this](const FakeRequest&) {
            missionExists = true;
            return FakeAnswer{200, coopSessionAnswer(peer.endpoint())};
        });
        service.handle("mission/leave", [this](const FakeRequest&) {
            missionExists = false;
            return FakeAnswer{200, R"({"ok":true})"};
        });
        service.handle("pvp/queue/join", [this](const FakeRequest&) {
            queued = true;
            return FakeAnswer{200, R"({"ok":true})"};
        });
        service.handle("pvp/queue/leave", [this](const FakeRequest&) {
            queued = false;
            return FakeAnswer{200, R"({"ok":true})"};
        });
        service.handle("pvp/status", [this](const FakeRequest&) {
            return FakeAnswer{200, queued ? R"({"ok":true,"queued":true})" : R"({"ok":true,"queued":false})"};
        });
    }

    // The hub's DEPLOY, pressed as the player does.
    void pressDeploy() {
        game().online.lastHeartbeatTick = game().nowMs();  // the world map's check is not due meanwhile
        const int deploy = frontEntryOf(game(), UiScreen::GlobalWorld, ControlAction::deploy);
        ASSERT_GE(deploy, 0);
        press(UiScreen::GlobalWorld, deploy);
    }
    // JOIN QUEUE or LEAVE QUEUE on the arena panel over the room.
    void pressQueue() {
        game().setUi(UiScreen::InWorld);
        game().online.openOverlay = PANEL_OVERLAY_PVP;
        const ControlList controls = safeRoomOverlayControls(roomContextOf(game()));
        const auto queue = std::find_if(controls.begin(), controls.end(), [](const UiControl& c) {
            return c.action == ControlAction::joinOrLeavePvpQueue;
        });
        ASSERT_NE(queue, controls.end());
        game().actOnStep(pressSafeRoomOverlayControl(roomContextOf(game()), (queue->box.x0 + queue->box.x1) / 2.0f,
                                                         (queue->box.y0 + queue->box.y1) / 2.0f));
    }
    bool queueControlPending() {
        const ControlList controls = safeRoomOverlayControls(roomContextOf(game()));
        return std::any_of(controls.begin(), controls.end(), [](const UiControl& c) {
            return c.action == ControlAction::joinOrLeavePvpQueue && c.pending;
        });
    }
    // A match the arena status found, on the room's session server (its peer answers the hello);
    // the countdown is over.
    void enterMatch() {
        OnlinePvpState& status = game().onlineClient.pvp;
        status.matchId = ARENA_MATCH_ID;
        status.matchInstanceId = peer.instanceId;
        status.matchStatus = "active";
        status.matchMode = "deathmatch";
        status.realtimeTicket = "arena-ticket";
        status.realtimeEndpoint = peer.endpoint();
        game().beginOnlinePvpMatch();
        ASSERT_TRUE(settleOnlineRequests(game()));  // a hello answered a frame late
        ASSERT_TRUE(game().pvp.pvpMatchActive) << game().online.statusText;
        game().pvp.pvpCountdownEndMs = 0;
    }
    bool deployed() { return idle() && game().online.onlineMissionActive && game().frontend.ui == UiScreen::InWorld; }
    // The 5.56 rounds left in the run pack.
    std::int32_t roundsInRunPack() {
        std::int32_t rounds = 0;
        for (const ItemStack& stack : game().core.runPack) {
            if (stack.type == ItemType::ammo556) rounds += stack.count;
        }
        return rounds;
    }
    // The rounds the game's client holds as the service's.
    std::int32_t roundsAtService() {
        for (const OnlineInventoryItem& item : game().onlineClient.inventory) {
            if (item.uuid == "am-1") return item.quantity;
        }
        return 0;
    }
    bool home() { return idle() && game().online.onlineSafeRoomActive && !game().online.onlineMissionActive; }
    // After a press in the run with the service refusing or silent: the banner reads words within
    // the time limit plus the slack, no frame held meanwhile.
    void expectBannerInTime(const std::string& words) {
        expectWordsInTime([this] { return game().core.statusText; }, words);
    }
    // The one request on route since the from'th, sending part; its log, to compare runs by.
    std::vector<std::string> expectOneRequest(std::size_t from, const char* route, const char* part) {
        const std::vector<std::string> sent = requestLog(from, {route});
        EXPECT_EQ(sent.size(), 1u);
        if (!sent.empty()) EXPECT_NE(sent[0].find(part), std::string::npos) << sent[0];
        return sent;
    }
};

}  // namespace vn::test
