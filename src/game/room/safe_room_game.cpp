// The game's members over the safe-room rules: each builds the context (the floor plan over the
// profile and the online layout), calls the rule and plays the sounds it hands back.
#include <vector>

#include "game/game.h"
#include "game/room/economy_game.h"
#include "game/room/safe_room_game.h"
#include "game/room/station_context_game.h"
#include "game/room/station_requests_game.h"
#include "game/rules/safe_room/safe_room_builder.h"
#include "game/rules/safe_room/safe_room_entry.h"
#include "game/rules/safe_room/safe_room_frame_rules.h"
#include "game/rules/safe_room/safe_room_interaction.h"
#include "game/rules/safe_room/safe_room_walk.h"
#include "game/service/online_safe_room_interaction.h"
#include "game/rules/online/online_status.h"

namespace vn {
namespace {

// The rules only append cues to a list; the sounds play here, in the order they were added, once
// the rule has returned.
void playCues(AudioSystem& audio, const std::vector<SoundCue>& sounds) {
    for (const SoundCue& cue : sounds) audio.play(cue.id, cue.volume, 0.0f, cue.pitch);
}

}  // namespace

// Extra rooms exist only on a visit with a session token, the player's own online room included. A
// level left in the client after a visit therefore adds no floor.
int safeRoomExtraRooms(const OnlineClient& client) {
    const bool visiting = !client.token.empty() && client.visitActive;
    return visiting ? clampedExpansionLevel(client.expansionLevel) : 0;
}

// The visited room's modules are passed only when the online room is active and belongs to someone
// else; a null pointer stands for the player's own levels. That pointer leads into client, so a
// layout must not outlive it. The callers here build a fresh one for each call.
SafeRoomLayout safeRoomLayout(const OnlineClient& client, const OnlineRuntimeState& online, const Profile& profile) {
    const bool othersRoom = online.onlineSafeRoomActive && client.visitActive && !client.visitIsOwner;
    return SafeRoomLayout{client.moduleLayout, profile, safeRoomExtraRooms(client),
                          othersRoom ? &client.visitModules : nullptr};
}

void updateBuilderGhost(const Renderer3DGL& renderer, SafeRoomUiState& ui, const SafeRoomLayout& layout, float windowX,
                        float windowY) {
    // Filled in by screenToGround; onGround goes along with it so that the rule can tell a hit
    // from a miss.
    Vec2 ground;
    const bool onGround = renderer.screenToGround(windowX, windowY, ground.x, ground.y);
    updateBuilderGhost(ui, layout, onGround, ground);
}

OnlineModulePlacement Game::safeRoomModulePlacement(int module) const {
    // The vn:: prefix is needed here and in the members below: inside Game the bare name finds the
    // member itself, which hides the free function.
    return vn::safeRoomModulePlacement(safeRoomLayout(onlineClient, online, core.profile), module);
}

int Game::safeRoomFocus() const { return vn::safeRoomFocus(safeRoomLayout(onlineClient, online, core.profile), core.playerPos); }

bool Game::safeRoomCanStand(Vec2 pos) const { return vn::safeRoomCanStand(safeRoomLayout(onlineClient, online, core.profile), pos); }

bool Game::safeRoomModulePlacementValid(int module, float x, float y) const {
    return vn::safeRoomModulePlacementValid(safeRoomLayout(onlineClient, online, core.profile), module, x, y);
}

void Game::updateSafeRoom(float dt, const bool* keys, float mouseX, float mouseY) {
    const SafeRoomLayout layout = safeRoomLayout(onlineClient, online, core.profile);
    std::vector<SoundCue> sounds;
    // The walk carries the layout and the sound list for this one step. Its last value is true
    // while the inventory, the skill screen or the chat entry is open.
    SafeRoomWalk walk{core, mission, camera, layout, sounds,
                      core.inventoryOpen || combatLoadout.skillScreenOpen || online.chatEntryOpen};
    vn::updateSafeRoom(walk, dt, safeRoomMoveKeys(frontend.settings, keys), {mouseX, mouseY});
    playCues(audio, sounds);
    // The deploy's handshake has the session link meanwhile: the room's link rests.
    if (online.onlineSafeRoomActive && waitOn(waits, WaitChannel::mission).what != OnlineWaitFor::missionLink) updateOnlineSafeRoomRealtime(dt);
}

void Game::prepareSafeRoom(const std::string& title) {
    const SafeRoomLayout layout = safeRoomLayout(onlineClient, online, core.profile);
    SafeRoomEntry entry{core,   mission, drag, safeRoomUi, combatLoadout, camera, playerDowned, layout,
                        online.onlineSafeRoomActive, signedInWithCharacter(onlineClient), [this] { return persistProfile(); }};
    // Has to be set before the entry is handed to the rule on the next line. It is true only in
    // another player's online room.
    entry.visitor = online.onlineSafeRoomActive && onlineClient.visitActive && !onlineClient.visitIsOwner;
    vn::prepareSafeRoom(entry, title);
    // The lunar and PvP modes are switched off explicitly, so entering from any scene ends with
    // the safe-room mode alone set here.
    audio.setLunarBossMode(false);
    audio.setLunarMode(false);
    audio.setSafeRoomMode(true);
    audio.setPvpMode(false, false);
}

// Offline the rule does everything itself. Online it returns the steps that need the screen or the
// service, and they are carried out here; each is tested on its own, so one interaction can both
// set a status and start a read.
void Game::interactSafeRoom() {
    const SafeRoomLayout layout = safeRoomLayout(onlineClient, online, core.profile);
    std::vector<SoundCue> sounds;
    SafeRoomInteraction ctx{core,   drag,  safeRoomUi, mission, layout, sounds, [this] { return bankLooseScrap(); },
                            playerDowned, [this](KeyAction action) { return keyName(action); }};
    if (online.onlineSafeRoomActive) {
        const SafeRoomOnlineSteps steps = interactSafeRoomOnline(ctx, onlineClient);
        if (steps.openSecureStorage) {
            // Page 0 and slot -1 open the storage at its start with nothing chosen, whatever was
            // left from the last time.
            online.storageListPage = 0;
            online.storageSlot = -1;
            setUi(UiScreen::SecureStorage);
        }
        if (steps.status) vn::setOnlineStatus(online, *steps.status);
        if (steps.read) readStationOnService(stationContextOf(*this), *steps.read);
        if (steps.useDeploymentPad) useDeploymentPadOnService(stationContextOf(*this));
    } else {
        vn::interactSafeRoom(ctx);
    }
    // Reached by both branches, so sounds queued online and offline are played the same way.
    playCues(audio, sounds);
}

}  // namespace vn
