// Entering the online world, safe-room visits and the realtime presence of the other players:
// the members build the visit's context and call its rules.
#include <SDL3/SDL.h>

#include "game/game.h"
#include "game/service/online_visit_context.h"
#include "game/service/online_visit_realtime.h"
#include "game/service/online_visit_session.h"
#include "game/service/online_visit_start.h"

namespace vn {

// Gathers the game's state and a set of callbacks into the context that the visit rules work on.
// The callbacks capture this, so a visit must not outlive its Game; the members below each build
// one as a local and drop it on return.
OnlineVisit Game::onlineVisit() {
    OnlineVisitOutlets out;
    out.renderLoading = [this] { renderLoadingScreen(); };
    out.startPoller = [this] { startOnlineSafePoller(); };
    out.stopPoller = [this] { stopOnlineSafePoller(); };
    out.consumePoller = [this] { consumeOnlineSafePoller(); };
    out.applyLoadout = [this] { applyOnlineLoadoutToProfile(); };
    out.prepareSafeRoom = [this](const std::string& label) { prepareSafeRoom(label); };
    out.syncTextInput = [this] { syncTextInput(); };
    out.leavePlaceBehind = [this](Place entering) { leavePlaceBehind(entering); };
    out.setUi = [this](UiScreen screen) { setUi(screen); };
    out.beginPvpMatch = [this] { beginOnlinePvpMatch(); };
    out.beginCoopMission = [this] { beginOnlineCoopMission(); };
    // Reads the clock at the moment of the call, in milliseconds since SDL started, so a long step
    // that asks twice sees time move on.
    out.nowMs = [] { return static_cast<std::uint64_t>(SDL_GetTicks()); };
    // The parameters are references passed straight through, so the values end up in the caller's
    // own variables.
    out.weaponAppearance = [this](int& slot, int& itemType, int& rarity, unsigned long& seed) {
        currentRealtimeWeaponAppearance(slot, itemType, rarity, seed);
    };
    out.showAttacks = [this](const RemoteAttackEffects& attacks) {
        // Effects and lights are appended, which keeps those already in the scene, while the
        // sounds are played at once.
        core.fx.insert(core.fx.end(), attacks.fx.begin(), attacks.fx.end());
        core.lights.insert(core.lights.end(), attacks.lights.begin(), attacks.lights.end());
        for (const SoundCue& cue : attacks.sounds) audio.play(cue.id, cue.volume, 0.0f, cue.pitch);
    };
    return OnlineVisit{onlineClient, realtime, online, core, combatLoadout, mission, pvp, std::move(out)};
}

void Game::enterOnlineWorld() {
    OnlineVisit visit = onlineVisit();
    // The vn:: is needed: inside the member, the bare name would find Game::enterOnlineWorld and
    // hide the free function.
    vn::enterOnlineWorld(visit, SDL_GetTicks());
}

void Game::beginOnlineSafeRoomVisit(std::int64_t ownerCharacterId) {
    OnlineVisit visit = onlineVisit();
    vn::beginOnlineSafeRoomVisit(visit, ownerCharacterId);
}

void Game::returnToOwnSafeRoom() {
    OnlineVisit visit = onlineVisit();
    vn::returnToOwnSafeRoom(visit);
}

void Game::finishOnlineSafeRoomVisit() {
    OnlineVisit visit = onlineVisit();
    vn::finishOnlineSafeRoomVisit(visit);
}

void Game::updateOnlineSafeRoomRealtime(float dt) {
    OnlineVisit visit = onlineVisit();
    // The tick is sampled once here, next to the frame's dt.
    vn::updateOnlineSafeRoomRealtime(visit, dt, SDL_GetTicks());
}

}  // namespace vn
