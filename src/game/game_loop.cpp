// One frame of the game: event dispatch, the per-mode update with the door and travel fades,
// the run step with aim and camera, and the global-world heartbeat.
#include <algorithm>
#include <cmath>

#include "game/game.h"

namespace vn {

// Takes milliseconds and gives seconds, capped at MAX_FRAME_STEP so that a long stall moves the
// timers by one bounded step. The subtraction is unsigned: ticks that ran backwards wrap to a huge
// gap and also come out as the cap.
float frameStep(std::uint64_t lastTicks, std::uint64_t nowTicks) {
    const std::uint64_t elapsed = nowTicks - lastTicks;
    return std::min(static_cast<float>(elapsed) / 1000.0f, MAX_FRAME_STEP);
}

// Level 1 gives 0.46 s and level 3 gives 0.40 s. The floor of 0.30 s holds from level 7 on, where
// the formula alone would give 0.28 s.
float travelFadeOutSeconds(int powerCoreLevel) {
    return std::max(0.30f, 0.46f - 0.03f * static_cast<float>(powerCoreLevel - 1));
}

// Starts at 0.58 s for level 1 and loses 0.04 s a level, so the 0.38 s floor is reached at level
// 6.
float travelFadeInSeconds(int powerCoreLevel) {
    return std::max(0.38f, 0.58f - 0.04f * static_cast<float>(powerCoreLevel - 1));
}

// Phase 1 raises the progress to 1 over 0.34 s, phase 2 lowers it to 0 over 0.42 s, and phase 0 is
// idle. True comes back on the one call that completes phase 1, which is when the caller swaps the
// room.
bool advanceDoorTransition(MissionRuntimeState& mission, float dt) {
    if (mission.doorPhase == 1) {
        mission.doorProgress += dt / 0.34f;
        if (mission.doorProgress < 1.0f) return false;
        mission.doorProgress = 1.0f;
        mission.doorPhase = 2;
        return true;
    }
    // Reached only on a call after the swap, because phase 1 returns on both of its paths. The
    // time spent loading the room's frame is therefore not taken from this half.
    if (mission.doorPhase == 2) {
        mission.doorProgress -= dt / 0.42f;
        if (mission.doorProgress <= 0.0f) {
            mission.doorProgress = 0.0f;
            mission.doorPhase = 0;
        }
    }
    return false;
}

// Phase 0 is what lets chooseWorldUpdate pick something other than Travel again. The loading step
// text is left as it was.
void resetTravel(MissionRuntimeState& mission) {
    mission.travelPhase = 0;
    mission.travelProgress = 0.0f;
    mission.travelKind = 0;
    mission.travelFlags = 0;
    mission.loadingActive = false;
    mission.loadingStepTotal = 1;
    mission.loadingStepsDone = 0;
}

// For kinds 1 to 3 the phase stays at 1 when the target is returned, so the caller must move it on
// or the same target comes back on the next call. At level 1 a dt of 0.023 s adds 0.05 to the
// progress, so the fade-out takes about 20 such frames.
TravelTarget advanceTravelFade(MissionRuntimeState& mission, float dt, int powerCoreLevel) {
    if (mission.travelPhase == 1) {
        mission.travelProgress += dt / travelFadeOutSeconds(powerCoreLevel);
        if (mission.travelProgress < 1.0f) return TravelTarget::None;
        mission.travelProgress = 1.0f;
        switch (mission.travelKind) {
            case 1: return TravelTarget::Mission;
            case 2: return TravelTarget::Base;
            case 3: return TravelTarget::Extraction;
            // An unknown kind has nowhere to go, so the fade turns round here without the caller's
            // help.
            default:
                mission.travelPhase = 2;
                return TravelTarget::None;
        }
    }
    if (mission.travelPhase == 2) {
        mission.travelProgress -= dt / travelFadeInSeconds(powerCoreLevel);
        if (mission.travelProgress <= 0.0f) resetTravel(mission);
    }
    return TravelTarget::None;
}

// The order of the tests is the priority. A door or travel fade holds back every kind of play, and
// the arena is tested before the open panels, so a panel never freezes a match.
WorldUpdate chooseWorldUpdate(int ui, const MissionRuntimeState& mission, const GameplayCoreState& core,
                              const PvpRuntimeState& pvp, const OnlineRuntimeState& online,
                              const CombatLoadoutState& combat, bool playerDowned) {
    if (ui != static_cast<int>(UiScreen::InWorld)) return WorldUpdate::None;
    if (mission.doorPhase != 0) return WorldUpdate::Door;
    if (mission.travelPhase != 0) return WorldUpdate::Travel;
    if (core.sceneMode == 1) return WorldUpdate::SafeRoom;
    if (pvp.pvpMatchActive) return WorldUpdate::PvpArena;
    if (core.inventoryOpen || combat.skillScreenOpen || online.chatEntryOpen || playerDowned) {
        return WorldUpdate::RunFrozen;
    }
    return WorldUpdate::Run;
}

// Adding the camera turns the pointer's view position into a world position. With the camera at
// (100, 50), the pointer at (320, 180) and the player at (400, 230), the difference is (20, 0) and
// the aim is (1, 0).
void applyRunAim(GameplayCoreState& core, Vec2 mouseView, Vec2 camera) {
    const Vec2 towards = mouseView + camera - core.playerPos;
    Vec2 aim = normalize(towards);
    // An aim too short to give a direction becomes one pointing right, so the facing and the
    // camera lead still have something to work with.
    if (length(aim) < 0.01f) aim = Vec2{1.0f, 0.0f};
    core.aimDir = aim;
    core.playerFacing = direction8(aim);
}

// Puts the player at (320, 180) in the view, led by up to 32 across and 24 down towards the aim,
// then clamps the target to the allowed camera range. A player at (400, 300) aiming right gives
// the target (112, 120).
Vec2 followCamera(Vec2 camera, Vec2 playerPos, Vec2 aimDir, float dt) {
    const Vec2 target{std::clamp(playerPos.x - 320.0f + aimDir.x * 32.0f, 0.0f, 896.0f),
                      std::clamp(playerPos.y - 180.0f + aimDir.y * 24.0f, 0.0f, 664.0f)};
    // The exponential makes the follow independent of the frame rate: two half steps leave the
    // same distance as one whole step. At 60 frames a second it covers about 16% of the gap per
    // frame, and it cannot overshoot.
    const float blend = 1.0f - std::exp(-10.5f * dt);
    return camera + (target - camera) * blend;
}

// True means a heartbeat was sent, whether or not it succeeded. The clock comes in as a function
// because it has to be read again after the requests.
bool stepGlobalHeartbeat(OnlineClient& client, OnlineRuntimeState& online, int ui, std::uint64_t (*ticks)()) {
    if (ui != static_cast<int>(UiScreen::GlobalWorld)) return false;
    if (client.token.empty() || client.characterId <= 0) return false;
    const std::uint64_t now = ticks();
    if (now - online.lastHeartbeatTick < HEARTBEAT_PERIOD_MS) return false;
    if (client.heartbeat()) {
        client.pollChat(chatScopeKey(online.chatScope));
        client.refreshParty();
        client.refreshMission();
        client.refreshInventory();
        // Read afresh so that the time spent waiting on the five requests does not count towards
        // the next period.
        online.lastHeartbeatTick = ticks();
    } else {
        setOnlineStatusText(online, "CONNECTION: " + client.lastError);
        // Stamped on failure too: each request blocks the frame, so a service that is down
        // must not be asked again on the very next frame.
        online.lastHeartbeatTick = now;
    }
    return true;
}

namespace {
std::uint64_t sdlTicks() { return SDL_GetTicks(); }
}  // namespace

// The clock, the status timer and the heartbeat run before the world is chosen because they are
// needed outside it too: the heartbeat works only on the GlobalWorld screen, where
// chooseWorldUpdate gives None.
void Game::updateFrame(float dt, const FrameInput& input) {
    clock += dt;
    core.statusTimer = std::max(core.statusTimer - dt, 0.0f);
    stepGlobalHeartbeat(onlineClient, online, frontend.ui, sdlTicks);

    switch (chooseWorldUpdate(frontend.ui, mission, core, pvp, online, combatLoadout, playerDowned)) {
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
            // Called for a frozen run as well, so an open panel stops the local step but not the
            // co-op work.
            if (online.onlineMissionActive) updateOnlineMissionRealtime(dt);
            // Open panels, the chat line and a downed operative hold the world still.
            if (!core.inventoryOpen && !combatLoadout.skillScreenOpen && !online.chatEntryOpen && !playerDowned) {
                updateRunStep(dt, input);
            }
            break;
    }
}

void Game::updateDoorTransition(float dt) {
    if (advanceDoorTransition(mission, dt)) {
        loadWarehouseRoom(static_cast<WarehouseRoom>(mission.doorTargetRoom), mission.doorEntrySide);
    }
}

void Game::updateTravel(float dt) {
    const TravelTarget action = advanceTravelFade(mission, dt, core.profile.powerCoreLevel);
    // Fills the bar and draws it one last time. It does nothing if no loading was shown or if the
    // destination's own work already ended it.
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
            // advanceTravelFade left the phase at 1, so without this the run would be started
            // again on the next frame. Full progress makes the fade-in begin from a covered
            // picture.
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
            // No fade-in is set for this target: finishOnlineMission resets the travel, which
            // takes the phase to 0. The flags are read for the argument before that reset clears
            // them.
            finishOnlineMission(mission.travelFlags != 0 ? "extracted" : "left", true);
            finishLoading();
            mission.loadingActive = false;
            mission.loadingStepTotal = 1;
            mission.loadingStepsDone = 0;
            return;
    }
}

// The order matters: the aim needs the player's new position, the camera leads along the new aim,
// and the weapons come after both. The aim itself uses the camera of the previous frame, the one
// the player was looking at.
void Game::updateRunStep(float dt, const FrameInput& input) {
    updateRuntimePlayerMovement(dt, input.keys);
    applyRunAim(core, input.mouseView, camera);
    camera = followCamera(camera, core.playerPos, core.aimDir, dt);
    updateRuntimeWeapons(dt, input.keys, input.clickFlag);
    updateRuntimeCombatSimulation(dt);
    updateRuntimePostCombat(dt);
}

}  // namespace vn
