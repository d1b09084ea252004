// The game's members over the run start, room loading and session rules: each builds the
// context over the state groups, the mixer, the loading screen and the online client.
#include "core/profile.h"
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/inventory/run_consume_requests_game.h"
#include "game/room/economy_game.h"
#include "game/rules/world/game_session.h"
#include "game/rules/world/run_start.h"
#include "game/run/mission_context_game.h"
#include "game/run/run_start_game.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"

namespace vn {

namespace {

// The run's ammunition consume through the request queue; the run started meanwhile takes its
// rounds once the service agrees, or keeps its pack and says why. An answer for a run that ended
// (or from a session that ended) is dropped: the run's pack is no longer there.
void sendRunAmmunitionConsume(const ServiceDesk& desk, GameplayCoreState& core,
                              const std::vector<std::pair<std::string, std::int32_t>>& items, const RunAmmoLoad& load) {
    const std::uint64_t chain =
        takeOverChannel(desk.waits, onlineRequest(OnlineWaitFor::runAmmunition, WaitChannel::runAmmo), desk.frontend.ui);
    sendRunConsume(
        desk, items,
        [&waits = desk.waits, chain] {
            return endRequest(waits, WaitChannel::runAmmo, chain);
        },
        [&core, load](bool agreed, const std::string& reason) { settleRunAmmunition(core, load, agreed, reason); });
}

RunContext runContext(Game& g) {
    RunHooks hooks;
    hooks.setRunAudioModes = [&g](bool lunar) {
        g.audio.setSafeRoomMode(false);
        g.audio.setPvpMode(false, false);
        g.audio.setLunarMode(lunar);
    };
    hooks.renderLoadingScreen = [&g] { g.renderLoadingScreen(); };
    hooks.loadingStepDone = [&g](const std::string& text) { g.loadingStepDone(text); };
    hooks.shieldMaxEnergy = [&g] { return g.shieldMaxEnergy(); };
    hooks.persistProfile = [&g] { return queueProgressionSave(missionContextOf(g)); };
    hooks.sendAmmoConsume = [&g](const std::vector<std::pair<std::string, std::int32_t>>& items,
                                 const RunAmmoLoad& load) { sendRunAmmunitionConsume(serviceDeskOf(g), g.core, items, load); };
    hooks.lastError = [&g] { return g.onlineClient.lastError; };
    hooks.populateRoomEnemies = [&g](WarehouseRoom room, unsigned long roomIndex) {
        g.populateWarehouseRoomEnemies(room, roomIndex);
    };
    hooks.populateInitialSupplies = [&g](bool place) { g.populateInitialWarehouseSupplies(place); };
    return RunContext{g.core,          g.mission,     g.combatLoadout,          g.drag, g.online,
                      g.camera,        g.playerDowned, signedInWithCharacter(g.onlineClient), g.onlineClient.mission.seed,
                      std::move(hooks)};
}

SessionContext sessionContext(Game& g) {
    SessionHooks hooks;
    // Sent through the queue: its answer clears the mark once the service stored it.
    hooks.saveProgression = [&g] {
        queueProgressionSave(missionContextOf(g));
        return false;
    };
    hooks.prepareSafeRoom = [&g](const std::string& title) { g.prepareSafeRoom(title); };
    hooks.setUi = [&g](UiScreen screen, int selection) { g.setUi(screen, selection); };
    hooks.setFrontendAudio = [&g](bool on) { g.audio.setFrontendMode(on); };
    hooks.syncTextInput = [&g] { g.syncTextInput(); };
    hooks.finishOnlineMission = [&g](const std::string& reason, bool back) { sendOnlineMissionEnd(missionContextOf(g), reason, back); };
    hooks.finishOnlinePvpMatch = [&g](bool leave) { g.finishOnlinePvpMatch(leave); };
    hooks.signOut = [&g] { g.leaveOnline(); };
    hooks.renderLoadingScreen = [&g] { g.renderLoadingScreen(); };
    hooks.play = [&g](Sfx id, float volume, float pan, float pitch) { g.audio.play(id, volume, pan, pitch); };
    SessionContext ctx{g.core,   g.frontend, g.drag,         g.mission,
                       g.online, g.pvp,      g.playerDowned, defaultSavePath(),
                       signedInWithCharacter(g.onlineClient), std::move(hooks)};
    ctx.signedIn = !g.onlineClient.token.empty();
    return ctx;
}

}  // namespace

void Game::startNewRun() {
    RunContext ctx = runContext(*this);
    vn::startNewRun(ctx);
}

void Game::loadWarehouseRoom(WarehouseRoom room, int entrySide) {
    RunContext ctx = runContext(*this);
    vn::loadWarehouseRoom(ctx, room, entrySide);
}

void Game::populateWarehouseRoomCaches(WarehouseRoom room, unsigned long roomIndex) {
    RunContext ctx = runContext(*this);
    vn::populateWarehouseRoomCaches(ctx, room, roomIndex);
}

SessionContext sessionContextOf(Game& game) { return sessionContext(game); }

void Game::beginNewGame() {
    SessionContext ctx = sessionContext(*this);
    vn::beginNewGame(ctx);
}

void Game::loadSavedGame() {
    SessionContext ctx = sessionContext(*this);
    vn::loadSavedGame(ctx);
}

void Game::abandonToTitle() {
    SessionContext ctx = sessionContext(*this);
    vn::abandonToTitle(ctx);
}

void Game::confirm() {
    SessionContext ctx = sessionContext(*this);
    vn::confirm(ctx);
}

}  // namespace vn
