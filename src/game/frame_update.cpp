// The update of one frame, after frame_loop.cpp took the events and the input: the per-mode
// update with the door and travel fades, the run step with aim and camera, and the global-world
// heartbeat. Draws nothing.
#include <algorithm>
#include <cmath>

#include "game/entry/online_entry_game.h"
#include "game/game.h"
#include "game/requests/online_requests_game.h"
#include "game/run/mission_context_game.h"
#include "game/room/room_visits_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/rules/frame_step.h"
#include "game/rules/downed_give_up.h"
#include "game/rules/world/game_session.h"
#include "game/requests/online_status_game.h"
#include "game/rules/online/online_status.h"
#include "game/rules/online/spending_guard.h"
#include "game/rules/screens/ui_rules.h"
#include "game/rules/world/travel_fade.h"
#include "game/service/online_enemy_hand_over.h"
#include "game/service/online_mission_partners.h"
#include "game/service/online_visit_realtime.h"

namespace vn {
void Game::updateFrame(float dt, const FrameInput& input) {
    clock += dt;
    // The service's answers first: this frame's update and drawing already show them.
    applyServiceAnswers();
    continueRealtimeLinks(missionContextOf(*this));
    // This frame's events are all read: a spending press from now on is a new one.
    endSpendingEventPass(online);
    // The give-up window ends with the banner that asks for it: both step on this dt.
    stepBannerClock(core, dt);
    stepDownedGiveUpWindow(online, dt);
    sendWorldPresenceCheck(roomContextOf(*this));
    endRefusedOnlineSession(entryContextOf(*this));
    actOnEntrySteps();
    // The settings file is written off the frame once the settings rested; a failed write says so.
    handOverRestedSettings(settingsWriter, nowMs());
    if (takeSettingsWriteFailures(settingsWriter) > 0) vn::setOnlineStatus(online, SETTINGS_NOT_SAVED_STATUS);
    // A field chosen this frame shows its text selected before the first key.
    noteMenuTextFieldFocus();

    const bool underPauseMenu = pauseMenuShown(frontend.ui, frontend.screenOpenedFrom);
    // Asked after the session's latest word of the frame: whether this game runs its room's enemies.
    const auto runsRoomEnemies = [this] {
        return runsEnemiesWhileDowned(online.onlineMissionActive, realtime, onlineClient.characterId,
                                      enemyRoomInHand(online, mission.room));
    };
    switch (chooseWorldUpdate(frontend.ui, underPauseMenu, mission, core, pvp, online, combatLoadout, playerDowned)) {
        case WorldUpdate::None: break;
        case WorldUpdate::Door: updateDoorTransition(dt); break;
        case WorldUpdate::Travel: updateTravel(dt); break;
        case WorldUpdate::SafeRoom:
            updateSafeRoom(dt, input.keys, input.mouseView.x, input.mouseView.y);
            break;
        case WorldUpdate::PvpArena:
            updateOnlinePvpArena(dt, input.keys, input.mouseView.x, input.mouseView.y, input.clickFlag);
            break;
        case WorldUpdate::Run:
        case WorldUpdate::RunFrozen:
            // While the mission's end is out the session link rests: the service is being told it ends.
            if (online.onlineMissionActive && !channelBusy(waits, WaitChannel::mission)) updateOnlineMissionRealtime(dt);
            // Open panels, the chat line, a downed operative, a failed trip home and the mission's
            // chain waiting for the service hold the world still.
            if (!core.inventoryOpen && !combatLoadout.skillScreenOpen && !online.chatEntryOpen && !playerDowned &&
                !online.homeTripFailed && !channelBusy(waits, WaitChannel::mission)) {
                updateRunStep(dt, input);
            } else if (playerDowned && runsRoomEnemies() && !channelBusy(waits, WaitChannel::mission)) {
                // The operative is down, not the mission: the enemies this game runs fight on
                // against the partners still standing.
                updateRuntimeCombatSimulation(dt);
            }
            break;
        // Under the pause menu the others play on: the session link keeps going (a silent game is
        // dropped as lost), and the operative stands, taking no input.
        case WorldUpdate::SafeRoomUnderMenu:
            if (waitOn(waits, WaitChannel::mission).what != OnlineWaitFor::missionLink) {
                OnlineVisit visit = onlineVisit();
                actOnVisitSteps(keepOnlineSafeRoomLink(visit, dt, nowMs()));
            }
            break;
        case WorldUpdate::PvpArenaUnderMenu:
            updateOnlinePvpArena(dt, nullptr, 0.0f, 0.0f, false, PlayerInput::ignored);
            break;
        case WorldUpdate::RunUnderMenu:
            if (channelBusy(waits, WaitChannel::mission)) break;
            updateOnlineMissionRealtime(dt);
            // The enemies this game runs fight on, as they do while its operative is down.
            if (runsRoomEnemies()) {
                updateRuntimeCombatSimulation(dt);
            }
            break;
    }
    // A reload press no weapon step took this frame (a panel or the safe room was up) is not kept
    // for a later one.
    core.reloadPressed = false;
    keepCardsOnTheirRows(socialContextOf(*this));
    // A line set by this frame's presses or answers belongs where and when the frame ends: the
    // screen a press landed on, or the builder or the overlay while it stays open.
    placeOnlineStatus(online, onlineStatusPlaceNow(frontend.ui, shownPanels()), nowMs());
}

void Game::updateDoorTransition(float dt) {
    if (advanceDoorTransition(mission, dt)) {
        loadWarehouseRoom(static_cast<WarehouseRoom>(mission.doorTargetRoom), mission.doorEntrySide);
    }
}

void Game::updateTravel(float dt) {
    // The travel holds while the mission's end or the trip home waits for the service.
    if (channelBusy(waits, WaitChannel::mission)) return;
    const TravelTarget action = advanceTravelFade(mission, dt, core.profile.powerCoreLevel);
    auto finishLoading = [this] {
        if (!mission.loadingActive) return;
        mission.loadingStepsDone = mission.loadingStepTotal;
        mission.loadingStepText = "READY";
        renderLoadingScreen();
    };
    switch (action) {
        case TravelTarget::None: return;
        case TravelTarget::Mission:
            if (mission.loadingActive) {
                mission.loadingStepText = "BUILDING COMBAT ZONE";
                renderLoadingScreen();
            }
            startNewRun();
            finishLoading();
            mission.travelPhase = 2;
            mission.travelProgress = 1.0f;
            return;
        case TravelTarget::Base:
            if (mission.loadingActive) {
                mission.loadingStepText = "RESTORING SAFE ROOM";
                renderLoadingScreen();
            }
            enterBunker(mission.travelFlags != 0);
            finishLoading();
            mission.travelPhase = 2;
            mission.travelProgress = 1.0f;
            return;
        case TravelTarget::Extraction:
            loadingStepDone("SAVING PROGRESSION");
            // The loading screen stays up until the end and the trip home are answered.
            sendOnlineMissionEnd(missionContextOf(*this), mission.travelFlags != 0 ? "extracted" : "left", true);
            return;
    }
}

void Game::updateRunStep(float dt, const FrameInput& input) {
    updateRuntimePlayerMovement(dt, input.keys);
    applyRunAim(core, input.mouseView, camera);
    camera = followCamera(camera, core.playerPos, core.aimDir, dt);
    updateRuntimeWeapons(dt, input.clickFlag);
    updateRuntimeCombatSimulation(dt);
    updateRuntimePostCombat(dt);
}

}  // namespace vn
