// The safe-room scene frame: room size, the operative and held weapon, the HUD numbers, the
// deployment route block, the builder state, the online base layout, the builder lists and online
// overlays, the visiting operatives and the open station panel.
// Reads the game state only; the frame is the one thing written.
#include <algorithm>
#include <cmath>

#include "core/items.h"
#include "game/game.h"
#include "game/social/party_invite_card_game.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/room/operative_look_game.h"
#include "game/room/safe_room_game.h"
#include "game/room/station_context_game.h"
#include "game/rules/safe_room/builder_keys.h"
#include "game/rules/safe_room/deployment.h"
#include "game/requests/online_status_game.h"
#include "game/rules/online/online_status.h"
#include "game/rules/items/pointer_hits.h"
#include "game/rules/world/run_frame_rules.h"
#include "game/rules/safe_room/safe_room_frame_rules.h"
#include "game/rules/items/skins.h"
#include "game/rules/combat/weapon_geometry.h"
#include "game/room/safe_room_overlay_frame_game.h"
#include "game/room/safe_room_panel_controls_game.h"

namespace vn {

namespace {

// Faster than this (units per second) the operative walks; at it, it stands.
constexpr float WALKING_SPEED = 8.0f;
// Below this length the aim gives no usable direction, and the muzzle follows the operative's
// facing.
constexpr float MIN_AIM_LENGTH = 0.01f;
constexpr float PISTOL_MUZZLE_HEIGHT = 0.6683f;
constexpr float LONG_GUN_MUZZLE_HEIGHT = 0.6642f;
constexpr int FIRST_MELEE_TYPE = toInt(ItemType::combatKnife);
constexpr int LAST_MELEE_KIND = 11;

// Counts melee kinds from the combat knife, so the melee item types must stay consecutive: the
// type 3 after the knife gives 3, one 20 after it is held at 11. A type that is no melee weapon
// also gets a kind in range, so test for that first where it matters.
int meleeKindOf(ItemType type) { return std::clamp(toInt(type) - FIRST_MELEE_TYPE, 0, LAST_MELEE_KIND); }

}  // namespace

// Fills the frame from top to bottom and leaves early near the end when no station panel is open
// or nothing is dragged. A field needed in every safe-room frame must therefore be set before the
// station panel check. The tints, decor and modules are appended without a clear, so the frame has
// to arrive with those lists empty.
void Game::buildSafeRoom3DFrame(Scene3DGLFrame& frame) {
    const Profile& profile = core.profile;
    const bool onlineMode = online.onlineSafeRoomActive;
    // True in the player's own online room as well as in another's; visitIsOwner tells the two
    // apart.
    const bool visiting = !onlineClient.token.empty() && onlineClient.visitActive;
    const bool admin = onlineClient.isAdmin;

    // Room and player.
    frame.worldKind = WORLD_KIND_SAFE_ROOM;
    // Outside a visit the room has its base size, whatever level the client still holds.
    // safeRoomExtraRooms applies the same rule to the floor plan, and the two must agree or the
    // drawn room and the walkable one differ.
    const int expansion = visiting ? clampedExpansionLevel(onlineClient.expansionLevel) : 0;
    frame.safeRoomLevel = expansion;
    frame.gridWidth = safeRoomGridWidth(expansion);
    frame.gridHeight = SAFE_ROOM_GRID_HEIGHT;

    // The scene measures in tiles, so world positions are divided by the tile size, and the flat
    // map's y becomes the scene's Z.
    frame.playerX = core.playerPos.x / World::TILE_SIZE;
    frame.playerZ = core.playerPos.y / World::TILE_SIZE;
    frame.aimX = core.aimDir.x;
    frame.aimZ = core.aimDir.y;
    const float speed = length(core.playerVel);
    frame.moving = speed > WALKING_SPEED;
    frame.walkFrame = frame.moving ? walkFrameOf(core.walkPhase) : 0;

    const bool character = onlineClient.characterId >= 1;
    const OnlineCustomizationState& style = onlineClient.customization;
    // A character id below 1 means no online character: the skin is 0, and name, title, look and
    // weapon skin keep the values the frame came with.
    frame.playerSkinId = character ? style.playerSkinId : 0;
    if (character) {
        frame.operativeName = onlineClient.characterName;
        frame.operativeTitle = onlineClient.records.equippedTitle;
        frame.playerLook = operativeLookOf(style);
        frame.weaponSkinId = style.weaponSkinId;
    }
    frame.weaponSlot = std::clamp(core.weaponSlot, 0, 2);
    // A skin that does not fit the held slot is dropped here, before the muzzle is worked out from
    // slot and skin below.
    if (!weaponSkinApplies(frame.weaponSkinId, frame.weaponSlot)) frame.weaponSkinId = 0;

    frame.weaponKick = core.attackAnim;
    frame.reloading = core.reloading;
    // The timer runs down, so progress is its complement: 0.5 s left of a 2 s reload gives 1 -
    // 0.25 = 0.75. The duration is tested first to avoid dividing by zero.
    frame.reloadProgress = core.reloading && core.reloadDuration > 0.0f
                               ? std::clamp(1.0f - core.reloadTimer / core.reloadDuration, 0.0f, 1.0f)
                               : 0.0f;
    frame.flashlightOn = false;

    const std::uint64_t now = nowMs();
    const std::uint64_t swingStart = online.meleeSwingStartMs;
    const std::uint64_t swingEnd = online.meleeSwingUntilMs;
    frame.meleeSwinging = profile.melee.equipped && now < swingEnd;
    if (frame.meleeSwinging) {
        // The times are unsigned, so each pair is compared before subtracting; otherwise a start
        // later than now would wrap to a huge number. A swing from 1000 to 1400 ms seen at 1100
        // gives 100 / 400 = 0.25, and a swing without length counts as complete.
        const double span = swingEnd > swingStart ? static_cast<double>(swingEnd - swingStart) : 0.0;
        const double done = now > swingStart ? static_cast<double>(now - swingStart) : 0.0;
        frame.meleeProgress = span > 0.0 ? static_cast<float>(std::min(1.0, done / span)) : 1.0f;
    } else {
        frame.meleeProgress = 0.0f;
    }
    frame.meleeKind = meleeKindOf(profile.melee.type);

    Vec2 muzzleDir = normalize(core.aimDir);
    // A near-zero aim cannot be normalized into a direction, so one of the eight facings replaces
    // it. The clamp keeps the facing within 0 to 7.
    if (length(core.aimDir) < MIN_AIM_LENGTH) muzzleDir = directionVector8(std::clamp(core.playerFacing, 0, 7));
    const Vec2 muzzle = gameplayMuzzleFromPlayer(core.playerPos, muzzleDir, frame.weaponSlot, frame.weaponSkinId);
    frame.muzzleX = muzzle.x / World::TILE_SIZE;
    frame.muzzleZ = muzzle.y / World::TILE_SIZE;
    // The laser starts with no length, ending at the muzzle itself.
    frame.aimLaserEnd = {frame.muzzleX, frame.muzzleZ};
    frame.muzzleY = frame.weaponSlot == 0 ? PISTOL_MUZZLE_HEIGHT : LONG_GUN_MUZZLE_HEIGHT;
    frame.playerLevel = profile.level;
    frame.sceneTime = clock;

    // Safe-room HUD numbers.
    frame.hudScrap = profile.scrap;
    frame.hudValue = profile.extracts;
    frame.unspentSkillPoints = unspentSkillPoints(profile);
    frame.onlineRoom = onlineMode;
    // The stations drawn and the level named are the room's: a visited room's own, not the visitor's.
    const OnlineModuleLevels room = safeRoomLevelsShown(safeRoomLayout(onlineClient, online, core.profile));
    frame.baseValue = room.fabricator;
    // High from safe room level 3 upwards.
    frame.baseLevelHigh = room.safeRoom > 2;
    frame.roomTitle = safeRoomTitle(onlineMode, onlineClient.visitIsOwner, onlineClient.visitOwnerName, room.safeRoom);
    frame.returnSummaryVisible = drag.bunkerReturnPending;
    frame.returnExtracted = core.bunkerTransfer.extracted;
    frame.returnTotals = {core.bunkerTransfer.scrapBanked, core.bunkerTransfer.itemsReturned,
                          core.bunkerTransfer.itemsLost};
    if (frame.returnSummaryVisible) frame.returnSummaryControls = returnSummaryControls(roomContextOf(*this));
    // Only the invite at the front is shown, and the controls are built just for a frame that has
    // one.
    if (!onlineClient.partyInvites.empty()) {
        frame.partyInviterName = onlineClient.partyInvites.front().inviter;
        frame.partyInviteControls = partyInviteControlsOf(socialViewOf(*this), panelOrder(), shownPanels());
    }
    // The deployment map has its own flag and controls because stationPanelOpen below does not
    // cover it.
    frame.deployPanelOpen = core.inventoryOpen && safeRoomUi.stationPanel == PANEL_DEPLOYMENT;
    frame.deployState = {mission.deploySelection, mission.deployDifficulty};
    if (frame.deployPanelOpen) frame.deploymentControls = deploymentMapControlsOf(stationContextOf(*this));

    // Deployment routes.
    for (int i = 0; i < DEPLOYMENT_DESTINATION_COUNT; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const DeploymentDestination& route = deploymentDestination(i);
        // The signal comes first because the route's availability is worked out from it.
        // Availability and unlocking also take the admin flag.
        frame.routeSignal[at] = deploymentSignalAcquired(i);
        frame.routeAvailable[at] = deploymentRouteAvailable(i, admin, frame.routeSignal[at]);
        frame.routeUnlocked[at] = deploymentRouteUnlocked(i, admin, profile);
        frame.routeCost[at] = route.unlockCost;
        frame.routeTeleporterLevel[at] = route.teleporterLevel;
    }

    // Prompt, banner, chat.
    frame.promptText = interactionPrompt();
    // The text may outlast its timer in core, so the timer decides whether a banner is shown.
    frame.bannerText = core.statusTimer > 0.0f ? core.statusText : std::string();
    fillSceneOnlineWorldUi(frame);

    // Base builder state.
    frame.builderSelection = {safeRoomUi.builderColor, safeRoomUi.builderDecorIndex, safeRoomUi.builderRotation,
                              safeRoomUi.builderSnap,  safeRoomUi.builderSelection,  safeRoomUi.builderMode};
    frame.builderItem = static_cast<std::uint64_t>(safeRoomUi.builderPickedDecorId);
    frame.builderGhost = safeRoomUi.builderPlacing;
    frame.builderTargetValid = safeRoomUi.builderPlacementValid;
    frame.builderPlaceKind = safeRoomUi.builderPlaceKind;
    frame.builderCursor = {safeRoomUi.builderGhost.x, safeRoomUi.builderGhost.y};
    frame.builderTile = safeRoomUi.builderHoverCell;
    frame.builderKeyLine = expansionKeyLine(onlineClient.expansionLevel);
    // An empty question means that no expansion is being asked about.
    frame.builderQuestion = safeRoomUi.expansionAsked ? expansionQuestion(onlineClient.expansionLevel) : std::string();
    // A wait's words stay drawn while it is out; the line after them shows its time.
    const int place = onlineStatusPlaceNow(frontend.ui, shownPanels());
    // The stored status is filtered by place and age first, then combined with the waits still
    // out.
    frame.onlineStatus = drawnOnlineStatus(waits, freshOnlineStatusAt(online, place, nowMs()));

    // Online base layout.
    if (onlineMode) {
        // Tints, decor and modules are copied into the frame in online mode only; offline the
        // lists gain nothing here.
        frame.colorTints.reserve(onlineClient.tileColors.size());
        for (const OnlineTileColor& t : onlineClient.tileColors) frame.colorTints.push_back({t.x, t.y, t.color});
        frame.baseDecor.reserve(onlineClient.decorPlacements.size());
        for (const OnlineDecorPlacement& d : onlineClient.decorPlacements) {
            frame.baseDecor.push_back({d.id, d.decorId, d.x, d.y, d.rotation, d.color, d.name});
        }
        frame.baseModules.reserve(SAFE_MODULE_COUNT);
        for (int i = 0; i < SAFE_MODULE_COUNT; ++i) {
            // Asked through the game's layout instead of the client's own module list, so another
            // player's room shows its own stations.
            const OnlineModulePlacement m = safeRoomModulePlacement(i);
            frame.baseModules.push_back({m.key, m.x, m.y, m.rotation});
        }
    }

    // Builder lists, the open online overlay, and the operatives visiting the room.
    if (onlineMode && safeRoomUi.builderActive) {
        // The builder's lists and controls need both online mode and an active builder;
        // builderActive alone does not fill them.
        fillSafeRoomBuilderPick(frame, onlineClient, safeRoomUi);
        frame.builderControls = builderPanelControlsOf(stationContextOf(*this));
    }
    if (onlineMode) {
        // The top-bar button that opened the overlay waits for its lists.
        const bool reading = waitOn(waits, WaitChannel::reads).what == OnlineWaitFor::overlayRead &&
                             waitOn(waits, WaitChannel::reads).controlArgument == online.openOverlay;
        // Reading is true only if the wait's argument is the overlay now open, so a read begun for
        // one overlay does not mark another as loading after the player switches.
        fillSafeRoomOnlineOverlay(frame, {onlineClient, online, reading});
        const RoomContext roomContext = roomContextOf(*this);
        // Both control lists come from the same room context, so the overlay and the bar above it
        // describe the same moment.
        frame.overlayControls = safeRoomOverlayControls(roomContext);
        frame.topBarControls = topBarControls(roomContext);
    }
    appendSafeRoomVisitors(frame, online.remoteActors, pvp.pvpMatchActive);

    // Skill overlay, then the station panel and the held item.
    fillSceneSkillUi(frame);
    frame.scrap = profile.scrap;
    const int station = safeRoomUi.stationPanel;
    // The deployment terminal draws its own map, not a station panel.
    frame.stationPanelOpen = core.inventoryOpen && station >= PANEL_CHARACTER && station <= PANEL_UPGRADE;
    // From here on the frame concerns an open station panel and the item dragged in it, so a drag
    // is not drawn without a panel.
    if (!frame.stationPanelOpen) return;
    switch (station) {
        case PANEL_CHARACTER:
            fillSafeRoomCharacterPanelFrame(frame);
            break;
        case PANEL_LOCKER:
            fillSafeRoomLockerPanelFrame(frame);
            break;
        case PANEL_WORKBENCH:
            fillSafeRoomWorkbenchPanelFrame(frame);
            break;
        case PANEL_FABRICATOR:
            fillSafeRoomFabricatorPanelFrame(frame);
            break;
        case PANEL_RESEARCH:
            fillSafeRoomResearchPanelFrame(frame);
            break;
        // Takes PANEL_UPGRADE, and would also take any code within the range tested above that has
        // no case of its own.
        default:
            fillSafeRoomUpgradePanelFrame(frame);
            break;
    }

    if (!drag.dragPressed) return;
    frame.dragActive = true;
    frame.dragFlag = drag.dragTargetValid;
    frame.dragPos = {drag.dragDrawPos.x, drag.dragDrawPos.y};
    const bool safeRoom = core.sceneMode == SceneMode::SafeRoom;
    const std::vector<ItemStack>* source = nullptr;
    // In the safe room the pack is the profile's, in other scenes the run's. The stash counts as a
    // source only in the safe room; any other area leaves source null.
    if (drag.dragSourceArea == AREA_PACK) source = safeRoom ? &profile.pack : &core.runPack;
    if (drag.dragSourceArea == AREA_STASH && safeRoom) source = &profile.stash;
    // The index may no longer fit the list, so it is checked before use. On this exit the drag
    // stays active with its position, but dragItem is not filled in.
    if (source == nullptr || drag.dragSourceIndex < 0 || drag.dragSourceIndex >= static_cast<int>(source->size())) {
        return;
    }
    const ItemStack& held = (*source)[static_cast<std::size_t>(drag.dragSourceIndex)];
    // A kind of -1 marks an item that is no melee weapon; without the isMeleeItem test the clamp
    // would turn it into a valid kind.
    frame.dragItem = {itemIcon(held.type), held.count, isMeleeItem(held.type) ? meleeKindOf(held.type) : -1};
}

}  // namespace vn
