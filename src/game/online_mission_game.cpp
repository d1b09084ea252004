// Co-op missions: start, realtime link, objectives, the per-frame exchange and the end. Each
// member binds the state groups, the clients and the game's outlets to the mission flow.
#include "game/game.h"
#include "game/service/online_mission_flow.h"

namespace vn {
namespace {

// Connects the game to the co-op mission flow. Each mission member builds a fresh scene from the
// game, passes it to one flow function and lets it go on return, so no scene is kept between
// calls. The scene carries the clients, the state groups, this clock and a set of hooks through
// which the flow calls back into the game. currentRealtimeWeaponAppearance needs no scene and
// reads the profile and loadout directly.
std::uint64_t sdlTicks() { return SDL_GetTicks(); }

// The hooks capture the game by reference, so neither the scene nor a copy of its hooks may
// outlive it.
CoopMissionScene coopMissionScene(Game& g) {
    CoopMissionHooks h;
    h.renderLoadingScreen = [&g] { g.renderLoadingScreen(); };
    h.loadingStepDone = [&g](const std::string& text) { g.loadingStepDone(text); };
    h.setLunarMode = [&g](bool lunar) { g.audio.setLunarMode(lunar); };
    h.startPoller = [&g] { g.startOnlineSafePoller(); };
    h.stopPoller = [&g] { g.stopOnlineSafePoller(); };
    h.consumePoller = [&g] { g.consumeOnlineSafePoller(); };
    h.syncTextInput = [&g] { g.syncTextInput(); };
    h.applyLoadoutToProfile = [&g] { g.applyOnlineLoadoutToProfile(); };
    h.applyBaseStateToProfile = [&g] { g.applyOnlineBaseStateToProfile(); };
    h.startNewRun = [&g] { g.startNewRun(); };
    h.setUi = [&g](UiScreen screen) { g.setUi(screen); };
    h.returnToOwnSafeRoom = [&g] { g.returnToOwnSafeRoom(); };
    h.authoritativeEnemyDeath = [&g](Enemy& enemy) { g.handleAuthoritativeEnemyDeath(enemy); };
    h.applyLunarTheme = [&g](WarehouseRoom room) { g.applyLunarWorldTheme(room); };
    h.syncEnemiesAndLoot = [&g] { g.syncOnlineEnemiesAndLoot(); };
    h.play = [&g](Sfx sfx, float volume, float pan, float pitch) { g.audio.play(sfx, volume, pan, pitch); };
    h.beginTravel = [&g](TravelTarget target, bool flag) { g.beginTravel(target, flag); };
    h.shieldMaxEnergy = [&g] { return g.shieldMaxEnergy(); };
    // The values are matched to the scene's members by position, so a change of order there must
    // be repeated here. The hooks are moved because the local set is not used again.
    return CoopMissionScene{g.onlineClient, g.realtime, g.core, g.mission,      g.combatLoadout, g.online,
                            g.safeRoomUi,   g.pvp,      g.drag, g.playerDowned, sdlTicks,        std::move(h)};
}

}  // namespace

void Game::beginOnlineCoopMission() {
    CoopMissionScene s = coopMissionScene(*this);
    beginCoopMission(s);
}

bool Game::ensureOnlineMissionRealtime() {
    CoopMissionScene s = coopMissionScene(*this);
    return ensureMissionRealtime(s);
}

void Game::finishOnlineMission(const std::string& state, bool returnToSafeRoom) {
    CoopMissionScene s = coopMissionScene(*this);
    finishCoopMission(s, state, returnToSafeRoom);
}

void Game::applyOnlineMissionObjectiveState() {
    CoopMissionScene s = coopMissionScene(*this);
    applyMissionObjectives(s);
}

void Game::updateOnlineMissionRealtime(float dt) {
    CoopMissionScene s = coopMissionScene(*this);
    updateMissionRealtime(s, dt);
}

void Game::currentRealtimeWeaponAppearance(int& slot, int& itemType, int& rarity, unsigned long& seed) const {
    // The last argument is true while a melee swing lasts: with an end time of 5000 it holds at
    // 4999 and no longer at 5000.
    const RealtimeWeaponAppearance shown =
        realtimeWeaponAppearance(core.profile, core.weaponSlot, combatLoadout.exoticSelected, pvp.pvpMatchActive,
                                 pvp.pvpExotic, sdlTicks() < online.meleeSwingUntilMs);
    slot = shown.slot;
    itemType = shown.itemType;
    rarity = shown.rarity;
    seed = static_cast<unsigned long>(shown.seed);
}

}  // namespace vn
