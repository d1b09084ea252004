// The stand-in for a co-op mission and the arena queue, and the presses that deploy and queue,
// on top of the wait rig: shared by the mission's waits and the whole online tour.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

#include <SDL3/SDL.h>

#include "coop_mission_answers.h"
#include "core/panel_codes.h"
#include "game/front_screens_controls.h"
#include "game/game.h"
#include "online_wait_rig.h"

namespace vn::test {

// The mission shares room 9's session server, so the stand-in's peer answers both hellos.
constexpr const char* MISSION_WAITS_MISSION =
    R"({"ok":true,"mission":{"instance_id":9,"mission_key":"warehouse_13","seed":4242,"party_size":1,)"
    R"("difficulty_mode":"normal","relay_mask":0,"boss_defeated":false,"members":[]}})";
constexpr const char* MISSION_WAITS_NO_MISSION = R"({"ok":true,"mission":null})";
constexpr std::int64_t ARENA_MATCH_ID = 41;

// The stand-in with a mission that exists once created and an arena queue that holds the player
// once joined.
struct MissionWaitsRig : OnlineWaitRig {
    std::atomic<bool> missionExists{false};
    std::atomic<bool> queued{false};

    void startWithMission() {
        ASSERT_NO_FATAL_FAILURE(start());
        FakeOnlineService& service = *fx.service;
        answerCoopMissionRoutes(service, peer.endpoint());
        service.answer("presence/heartbeat", R"({"ok":true,"channel":1,"online":2})");
        service.answer("safe_room/state", R"({"ok":true,"base_level":3,"fabricator_level":1})");
        service.handle("mission/status", [this](const FakeRequest&) {
            return FakeAnswer{200, missionExists ? MISSION_WAITS_MISSION : MISSION_WAITS_NO_MISSION};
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
        game().online.lastHeartbeatTick = SDL_GetTicks();  // the world map's check is not due meanwhile
        const int deploy = frontEntryOf(game(), UiScreen::GlobalWorld, ControlAction::deploy);
        ASSERT_GE(deploy, 0);
        press(UiScreen::GlobalWorld, deploy);
    }
    // JOIN QUEUE or LEAVE QUEUE on the arena panel over the room.
    void pressQueue() {
        game().setUi(UiScreen::InWorld);
        game().online.openOverlay = PANEL_OVERLAY_PVP;
        const ControlList controls = game().safeRoomOverlayControls();
        const auto queue = std::find_if(controls.begin(), controls.end(), [](const UiControl& c) {
            return c.action == ControlAction::joinOrLeavePvpQueue;
        });
        ASSERT_NE(queue, controls.end());
        timed([&] {
            game().pressSafeRoomOverlayControl((queue->box.x0 + queue->box.x1) / 2.0f,
                                               (queue->box.y0 + queue->box.y1) / 2.0f);
        });
    }
    bool queueControlPending() {
        const ControlList controls = game().safeRoomOverlayControls();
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
    bool home() { return idle() && game().online.onlineSafeRoomActive && !game().online.onlineMissionActive; }
};

}  // namespace vn::test
