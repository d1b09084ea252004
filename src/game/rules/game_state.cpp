// Start values of the state groups that need code: the run core's first room and reserved
// record vectors, the reference views, and the poller snapshot's move.
#include "game/rules/game_state.h"

#include <utility>

namespace vn {

// Supplies the state groups' start values and the few operations that plain members cannot give
// them. A new core builds its first room and reserves its record vectors, and the controller then
// binds its views to groups that others own. Poll results travel between snapshots by a move that
// empties the source. The banner and menu-text helpers work directly on the group passed in.
void setBannerLine(GameplayCoreState& core, const std::string& text, float seconds) {
    core.statusText = text;
    core.statusTimer = seconds;
}

// Returns the stored string itself, so edits through the reference change the online state. Chat
// and None leave the switch and share the final return.
std::string& menuFieldText(OnlineRuntimeState& online, MenuTextField field) {
    switch (field) {
        case MenuTextField::Email: return online.emailInput;
        case MenuTextField::Password: return online.passwordInput;
        case MenuTextField::Callsign: return online.characterNameInput;
        case MenuTextField::Chat:
        case MenuTextField::None: break;
    }
    return online.chatInput;
}

const std::string& menuFieldText(const OnlineRuntimeState& online, MenuTextField field) {
    // The cast is sound only while the other overload just selects a member: writing there would
    // modify an object the caller holds as const.
    return menuFieldText(const_cast<OnlineRuntimeState&>(online), field);
}

Profile initialGameProfile() {
    // The profile record's own defaults are the new-game profile: level 1, module levels 1
    // (fabricator 0), route mask 1, three firearms equipped, no exotic, the kinetic shield not
    // equipped and the knife equipped.
    return Profile{};
}

GameplayCoreState::GameplayCoreState() {
    world.buildWarehouseRoom(WarehouseRoom::InsertionBay, 0, false);
    // In tiles of 32 units this is (42.5, 25.5), the centre of column 42, row 25.
    world.extractionPoint = Vec2{1360.0f, 816.0f};
    bullets.reserve(BULLETS_RESERVE);
    enemyProjectiles.reserve(ENEMY_PROJECTILES_RESERVE);
    burstEffects.reserve(BURST_EFFECTS_RESERVE);
    pickups.reserve(PICKUPS_RESERVE);
    fx.reserve(FX_RESERVE);
    impactMarks.reserve(IMPACT_MARKS_RESERVE);
    lights.reserve(LIGHTS_RESERVE);
    soundPulses.reserve(SOUND_PULSES_RESERVE);
}

// Holds references only, so each group must outlive the controller. core and run name the same
// object. The views bind to the constructor's parameters, not to the members above them, and their
// braces follow the field order of each view struct.
GameplayCoreController::GameplayCoreController(GameplayCoreState& coreState, FrontendState& frontendState,
                                               DragState& dragState, OnlineRuntimeState& onlineState,
                                               SafeRoomUiState& safeRoomUiState, MissionRuntimeState& missionState,
                                               PvpRuntimeState& pvpState, CombatLoadoutState& combatState)
    : core(coreState),
      run(coreState),
      frontend(frontendState),
      drag(dragState),
      online(onlineState),
      safeRoomUi(safeRoomUiState),
      mission(missionState),
      pvp(pvpState),
      combatLoadout(combatState),
      enemyView{coreState},
      runView{coreState, missionState},
      safeRoomView{coreState, safeRoomUiState, missionState},
      onlineView{onlineState},
      weaponView{coreState, combatState, onlineState},
      grenadeView{coreState, combatState, missionState},
      goreView{coreState, combatState, missionState, onlineState},
      bulletView{coreState, onlineState},
      inventoryView{coreState, dragState, safeRoomUiState} {}

// Repeats the constructor's reserves, since a vector that has been replaced need not have kept its
// capacity. Growing one here moves its elements, so pointers and iterators into it do not survive
// the call.
void GameplayCoreController::reserveHotContainers() {
    // reserve() never shrinks, so a vector that already has the room keeps it.
    core.fx.reserve(FX_RESERVE);
    core.lights.reserve(LIGHTS_RESERVE);
    core.soundPulses.reserve(SOUND_PULSES_RESERVE);
    core.pickups.reserve(PICKUPS_RESERVE);
    core.bullets.reserve(BULLETS_RESERVE);
    core.enemyProjectiles.reserve(ENEMY_PROJECTILES_RESERVE);
    core.impactMarks.reserve(IMPACT_MARKS_RESERVE);
    core.burstEffects.reserve(BURST_EFFECTS_RESERVE);
}

// Replaces the target's whole content without merging, so results still unread there are lost. The
// move constructor runs through here as well: a field added to the snapshot but not to this list
// would silently stay behind in the source.
OnlineRuntimeState::SafeRoomPollSnapshot& OnlineRuntimeState::SafeRoomPollSnapshot::operator=(
    SafeRoomPollSnapshot&& other) noexcept {
    if (this == &other) return *this;
    // Exchange rather than a plain move, which would leave flags and numbers standing in the
    // source. Once hasChat, say, is handed over as true, the source reads false and cannot report
    // the same chat twice.
    hasHeartbeat = std::exchange(other.hasHeartbeat, false);
    hasChannels = std::exchange(other.hasChannels, false);
    hasChat = std::exchange(other.hasChat, false);
    hasPlayers = std::exchange(other.hasPlayers, false);
    hasFriends = std::exchange(other.hasFriends, false);
    hasParty = std::exchange(other.hasParty, false);
    hasMission = std::exchange(other.hasMission, false);
    channel = std::exchange(other.channel, 0);
    onlineCount = std::exchange(other.onlineCount, 0);
    partyId = std::exchange(other.partyId, 0);
    partyLeaderId = std::exchange(other.partyLeaderId, 0);
    channels = std::exchange(other.channels, {});
    chat = std::exchange(other.chat, {});
    players = std::exchange(other.players, {});
    friends = std::exchange(other.friends, {});
    safeRoomRequests = std::exchange(other.safeRoomRequests, {});
    partyMembers = std::exchange(other.partyMembers, {});
    partyInvites = std::exchange(other.partyInvites, {});
    mission = std::exchange(other.mission, OnlineMissionState{});
    missionMembers = std::exchange(other.missionMembers, {});
    readAfter = std::exchange(other.readAfter, {});
    paintSaved = std::exchange(other.paintSaved, false);
    paintSavedCount = std::exchange(other.paintSavedCount, 0);
    paintError = std::exchange(other.paintError, {});
    pollerError = std::exchange(other.pollerError, {});
    partyReadError = std::exchange(other.partyReadError, {});
    missionReadError = std::exchange(other.missionReadError, {});
    sessionRefused = std::exchange(other.sessionRefused, false);
    return *this;
}

}  // namespace vn
