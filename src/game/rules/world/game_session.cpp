#include "game/rules/world/game_session.h"

#include "game/rules/downed_give_up.h"
#include "game/rules/items/pack_close.h"

#include <algorithm>
#include <system_error>

namespace vn {
namespace {

void showUi(SessionContext& ctx, UiScreen screen, int selection) {
    if (ctx.hooks.setUi) {
        ctx.hooks.setUi(screen, selection);
    } else {
        ctx.frontend.ui = screen;
        ctx.frontend.uiSelection = selection;
    }
}

void frontendAudio(SessionContext& ctx, bool on) {
    if (ctx.hooks.setFrontendAudio) ctx.hooks.setFrontendAudio(on);
}

void syncText(SessionContext& ctx) {
    if (ctx.hooks.syncTextInput) ctx.hooks.syncTextInput();
}

void prepareSafeRoom(SessionContext& ctx, const char* title) {
    if (ctx.hooks.prepareSafeRoom) ctx.hooks.prepareSafeRoom(title);
}

bool saveOnDisk(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) && !error;
}

}  // namespace

void openOfflinePlay(SessionContext& ctx) {
    ctx.frontend.hasActiveGame = saveOnDisk(ctx.savePath);
    showUi(ctx, UiScreen::ContinueRun, ctx.frontend.hasActiveGame ? OFFLINE_CONTINUE_ENTRY : OFFLINE_NEW_RUN_ENTRY);
}

void leaveOfflineGame(SessionContext& ctx) {
    ctx.core.profile = Profile{};
    ctx.core.runPack.clear();
    ctx.frontend.hasActiveGame = false;
}

void beginNewGame(SessionContext& ctx) {
    ctx.core.profile = Profile{};
    if (ctx.signedInWithCharacter && ctx.hooks.saveProgression && ctx.hooks.saveProgression()) {
        ctx.online.progressionDirty = false;
    }
    ctx.frontend.hasActiveGame = true;
    prepareSafeRoom(ctx, "NEW PROFILE - PREPARE YOUR FIRST EXTRACTION");
    ctx.frontend.ui = UiScreen::InWorld;
    ctx.frontend.uiSelection = 0;
    ctx.frontend.bindingCaptureAction = -1;
    frontendAudio(ctx, false);
    syncText(ctx);
}

void loadSavedGame(SessionContext& ctx) {
    Profile loaded;
    if (!loadProfile(loaded, ctx.savePath)) {
        ctx.frontend.hasActiveGame = false;
        ctx.frontend.ui = UiScreen::Title;
        ctx.frontend.uiSelection = TITLE_PLAY_OFFLINE_ENTRY;
        return;
    }
    ctx.core.profile = std::move(loaded);
    ctx.frontend.hasActiveGame = true;
    ctx.core.runPack.clear();
    ctx.playerDowned = false;
    ctx.core.bunkerTransfer = BunkerTransfer{0, 0, 0, true};
    prepareSafeRoom(ctx, "PROFILE LOADED - CHECK LOADOUT AND DEPLOY");
    showUi(ctx, UiScreen::InWorld, 0);
}

void abandonToTitle(SessionContext& ctx) {
    // The match is left with the service, or it goes on without the player and is still held here.
    // A match already decided is only gone home from: there is nothing left to leave.
    if (ctx.pvp.pvpMatchActive) {
        if (ctx.hooks.finishOnlinePvpMatch) ctx.hooks.finishOnlinePvpMatch(!pvpMatchDecided(ctx.pvp));
        return;
    }
    if (ctx.online.onlineMissionActive) {
        if (ctx.hooks.finishOnlineMission) ctx.hooks.finishOnlineMission("left", true);
        return;
    }
    // An operative's game is never the offline one: the account signs out, and the offline save
    // stays apart from the operative's profile.
    if (ctx.signedIn) {
        if (ctx.hooks.signOut) ctx.hooks.signOut();
        return;
    }
    // Nothing of the run is kept: the profile goes back to what the save holds.
    ctx.core.runPack.clear();
    closePack(ctx.core, ctx.drag);
    ctx.playerDowned = false;
    ctx.frontend.bindingCaptureAction = -1;
    loadProfile(ctx.core.profile, ctx.savePath);
    ctx.frontend.hasActiveGame = saveOnDisk(ctx.savePath);
    ctx.frontend.ui = UiScreen::Title;
    ctx.frontend.bindingCaptureAction = -1;
    ctx.frontend.uiSelection = TITLE_PLAY_OFFLINE_ENTRY;
    frontendAudio(ctx, true);
    syncText(ctx);
}

void confirm(SessionContext& ctx) {
    if (!ctx.playerDowned) return;
    // An eliminated player waits for the server's respawn: there is nothing to give up.
    if (ctx.pvp.pvpMatchActive) return;
    if (ctx.online.onlineMissionActive) {
        const bool givenUp = pressDownedGiveUp(ctx.core, ctx.online) == DownedGiveUpPress::givenUp;
        if (givenUp && ctx.hooks.finishOnlineMission) ctx.hooks.finishOnlineMission("dead", true);
        return;
    }
    MissionRuntimeState& mission = ctx.mission;
    if (mission.travelPhase != 0) return;  // already on the way
    closePack(ctx.core, ctx.drag);
    ctx.core.playerVel = Vec2{};
    mission.travelPhase = 1;
    mission.travelProgress = 0.0f;
    mission.travelKind = static_cast<std::int32_t>(TravelTarget::Base);
    mission.travelFlags = 0;
    mission.loadingActive = true;
    mission.loadingNote.clear();
    mission.loadingStepText = "RETURNING TO BASE";
    mission.loadingText = "SAFE ROOM";
    mission.loadingStepTotal = BASE_RETURN_LOADING_STEPS;
    mission.loadingStepsDone = 0;
    if (ctx.hooks.renderLoadingScreen) ctx.hooks.renderLoadingScreen();
    if (ctx.hooks.play) ctx.hooks.play(Sfx::relayActivate, 0.78f, 0.0f, 0.94f);
}

void stepBannerClock(GameplayCoreState& core, float dt) { core.statusTimer = std::max(core.statusTimer - dt, 0.0f); }

}  // namespace vn
