// Clicks of the online safe room: what a top-bar button does, the base builder (panel and room),
// and the PvP queue's join or leave. Hit areas come from the shared canvas layout. The panel stack has
// already given each handler its press (the panel is shown and holds the point), so they look
// only for the control under it.
#include <algorithm>
#include <array>
#include <cmath>

#include "game/requests/arena_requests_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/room/room_visits_game.h"
#include "game/service/online_mirror.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/room/builder_requests_game.h"
#include "game/room/builder_keys_game.h"
#include "game/game.h"
#include "game/room/station_context_game.h"
#include "game/inventory/inventory_game.h"
#include "game/requests/service_desk_game.h"
#include "game/room/safe_room_panel_controls_game.h"
#include "game/market/online_market_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/rules/online/social_button_rules.h"
#include "game/rules/world/pvp_queue_wait.h"
#include "game/rules/world/gameplay_input.h"
#include "game/rules/online/online_status.h"
#include "game/rules/items/pack_close.h"
#include "game/rules/items/pointer_hits.h"
#include "game/room/room_hud_controls.h"
#include "game/rules/safe_room/builder_keys.h"
#include "game/room/builder_panel_controls.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/safe_room_builder.h"
#include "game/rules/service_error_words.h"
#include "game/rules/safe_room/session_event_claim.h"
#include "game/rules/screens/ui_rules.h"
#include "game/service/online_pvp_match.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"

namespace vn {

// Most top-bar buttons start from a clean screen: no inventory, builder or chat entry.
void closeOpenPanels(const RoomContext& room) {
    closePack(room.core, room.drag);
    closeBuilder(room.safeRoomUi);
    room.desk.online.chatEntryOpen = false;
    room.syncTextInput();
}

// The builder's decor choice within the stock known.
static void clampBuilderDecor(const RoomContext& room) {
    const int stock = static_cast<int>(room.desk.client.decorStock.size());
    room.safeRoomUi.builderDecorIndex = std::clamp(room.safeRoomUi.builderDecorIndex, 0, std::max(stock - 1, 0));
}

void closePanelsAndOverlay(const RoomContext& room) {
    closeOpenPanels(room);
    room.desk.online.openOverlay = PANEL_OVERLAY_NONE;
}

namespace {

const char* const MODULE_KEYS[8] = {"locker", "workbench", "deployment", "upgrade",
                                    "fabricator", "research", "medbay", "power_core"};
const char* const MODULE_NAMES[8] = {"LOCKER", "WORKBENCH", "DEPLOYMENT", "UPGRADE",
                                     "FABRICATOR", "RESEARCH", "MED BAY", "POWER CORE"};

inline constexpr float DECOR_REMOVE_REACH = 0.82f;
inline constexpr float DECOR_PICK_REACH = 0.85f;

// An overlay opens with the keys' focus on its first control.
void openOverlay(const RoomContext& room, int overlay) {
    room.desk.online.openOverlay = overlay;
    // The keys' focus starts on the first control that takes a press: not on a dim READY outside
    // a party, where it would read as lit.
    room.desk.online.overlayFocus = nearestControlTakingPress(safeRoomOverlayControls(room), 0);
}

// Opens the overlay unless it is the open one, which closes; true when it opened.
bool toggleOverlay(const RoomContext& room, int overlay) {
    const bool opening = room.desk.online.openOverlay != overlay;
    if (opening) {
        openOverlay(room, overlay);
    } else {
        room.desk.online.openOverlay = PANEL_OVERLAY_NONE;
    }
    return opening;
}

int clampedModule(int selection) { return std::clamp(selection, 0, 7); }

// The overlay's failure words, while it is still the one open.
std::function<void(SocialAnswer)> sayOverlayFailure(const RoomContext& room, int overlay, std::string failWords) {
    return [room, overlay, failWords = std::move(failWords)](SocialAnswer a) {
        if (a.ok || !a.shown || room.desk.online.openOverlay != overlay) return;
        say(room.desk, failWords + reasonInWords(room.desk.client.lastError));
    };
}

// Both lists of the social overlay.
bool readSocialLists(OnlineClient& worker) {
    return readBothLists(worker, &OnlineClient::refreshFriends, &OnlineClient::refreshPlayers);
}

// A top-bar button's read through the request queue: what it opens shows the lists known at once
// and takes the answer's when it comes. Pressed again while its read is out, it sends nothing; a
// newer button's read takes the wait over and the older answer only updates the lists.
void readForTopBar(const RoomContext& room, int panelId, unsigned reads, std::function<bool(OnlineClient&)> ask,
                   std::function<void(SocialAnswer)> answered, OnlineWaitFor what = OnlineWaitFor::overlayRead) {
    UiControl button;  // a HUD button, not on a control list
    button.argument = panelId;
    sendOpeningRead(room.desk, WaitChannel::reads, button, SocialRequest{what, reads, std::move(ask), std::move(answered)});
}

}  // namespace

// The pack opens at once on what the game holds and shows the service's inventory once it is in.
// It shares the GEAR button's read: opened again while that is out, it sends nothing.
void readPackOnService(const RoomContext& room) {
    readForTopBar(
        room, HUD_BUTTON_GEAR, READ_INVENTORY, [](OnlineClient& worker) { return worker.refreshInventory(); },
        [room](SocialAnswer a) {
            if (room.desk.online.statusText == onlineWaitWords(OnlineWaitFor::packOpen)) say(room.desk, "");
            if (a.ok) {
                mirrorOnlineProfile(room.desk.client, room.core.profile, room.safeRoomUi.workbenchSelection,
                                    room.safeRoomUi.researchSelection);
            } else {
                setBannerLine(room.core, packSyncErrorLine(room.desk.client.lastError), PACK_SYNC_ERROR_SECONDS);
            }
        },
        OnlineWaitFor::packOpen);
}

void pressTopBarButton(const RoomContext& room, int panelId) {
    OnlineRuntimeState& online = room.desk.online;
    const OnlineClient& onlineClient = room.desk.client;
    SafeRoomUiState& safeRoomUi = room.safeRoomUi;
    switch (panelId) {
        case HUD_BUTTON_GEAR:
            closePanelsAndOverlay(room);
            readPackOnService(room);
            room.core.inventoryOpen = true;
            safeRoomUi.stationPanel = PANEL_CHARACTER;
            safeRoomUi.panelFocus = 0;
            room.drag.inventoryFocus = AREA_PACK;
            room.core.inventorySelection = 0;
            break;
        case HUD_BUTTON_BASE: {
            // A visitor's button reads HOME: it takes the player back to the own room from here.
            if (!onlineClient.visitIsOwner) {
                beginOnlineSafeRoomVisit(room, onlineClient.characterId, {}, {});
                break;
            }
            const bool opening = !safeRoomUi.builderActive;
            closeOpenPanels(room);
            safeRoomUi.builderActive = opening;
            online.openOverlay = PANEL_OVERLAY_NONE;
            if (opening) {
                safeRoomUi.builderMode = BUILDER_TOOL_DECOR;
                endBuilderPlacement(safeRoomUi);
                clampBuilderDecor(room);
                say(room.desk, "BUILD MODE // DECOR");
                readForTopBar(room, panelId, READ_ROOM_LAYOUT,
                              [](OnlineClient& worker) { return worker.refreshSafeRoomCustomization(0); },
                              [room](SocialAnswer a) {
                                  clampBuilderDecor(room);
                                  if (!a.ok && a.shown && room.safeRoomUi.builderActive) {
                                      say(room.desk, "CUSTOMIZATION WARN: " + reasonInWords(room.desk.client.lastError));
                                  }
                              });
            } else {
                say(room.desk, "BASE BUILDER CLOSED");
            }
            break;
        }
        case HUD_BUTTON_MARKET:
            closePanelsAndOverlay(room);
            openOnlineMarket(room.desk, topBarPress(HUD_BUTTON_MARKET));  // its button shows the wait, pressed or by key
            break;
        case PANEL_OVERLAY_RECORDS:
            closeOpenPanels(room);
            if (toggleOverlay(room, PANEL_OVERLAY_RECORDS)) {
                readForTopBar(room, panelId, READ_RECORDS, [](OnlineClient& worker) { return worker.refreshRecords(); },
                              sayOverlayFailure(room, PANEL_OVERLAY_RECORDS, "RECORD ERROR: "));
                online.overlayScroll[OVERLAY_SCROLL_RECORDS_PAGE] = 0;
            }
            break;
        case PANEL_OVERLAY_SHOP:
            closeOpenPanels(room);
            if (toggleOverlay(room, PANEL_OVERLAY_SHOP)) {
                readForTopBar(room, panelId, READ_RECORDS, [](OnlineClient& worker) { return worker.refreshRecords(); },
                              sayOverlayFailure(room, PANEL_OVERLAY_SHOP, "SHOP ERROR: "));
                online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER] = 0;
                online.overlayScroll[OVERLAY_SCROLL_SHOP_PAGE] = 0;
            }
            break;
        case PANEL_OVERLAY_SOCIAL:
            closeOpenPanels(room);
            if (toggleOverlay(room, PANEL_OVERLAY_SOCIAL)) {
                online.overlayTab = 0;
                // The opening read is the lists' read: the poller does not read them again at once.
                online.pollerReadByGame[POLLER_FRIENDS].store(true);
                online.pollerReadByGame[POLLER_PLAYERS].store(true);
                readForTopBar(room, panelId, READ_FRIENDS | READ_PLAYERS, readSocialLists,
                              sayOverlayFailure(room, PANEL_OVERLAY_SOCIAL, "FRIEND ERROR: "));
            }
            break;
        case PANEL_OVERLAY_PARTY:
            closeOpenPanels(room);
            if (toggleOverlay(room, PANEL_OVERLAY_PARTY)) {
                readForTopBar(room, panelId, READ_PARTY, [](OnlineClient& worker) { return worker.refreshParty(); },
                              sayOverlayFailure(room, PANEL_OVERLAY_PARTY, "PARTY ERROR: "));
                online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
            }
            break;
        case PANEL_OVERLAY_CHANNELS:
            closeOpenPanels(room);
            if (toggleOverlay(room, PANEL_OVERLAY_CHANNELS)) {
                online.channelPage = channelPageFor(onlineClient.channel);
                // The opening read is the list's read: the poller does not read it again at once.
                online.pollerReadByGame[POLLER_CHANNELS].store(true);
                readForTopBar(room, panelId, READ_CHANNELS | READ_PRESENCE, [](OnlineClient& worker) { return worker.refreshChannels(); },
                              sayOverlayFailure(room, PANEL_OVERLAY_CHANNELS, "CHANNEL ERROR: "));
            }
            break;
        case PANEL_OVERLAY_PVP:
            closeOpenPanels(room);
            // The arena opens on the status known; one the service cannot give closes it again.
            openOverlay(room, PANEL_OVERLAY_PVP);
            readForTopBar(room, panelId, READ_PVP, [](OnlineClient& worker) { return worker.refreshPvpStatus(); },
                          [room](SocialAnswer a) {
                              if (!a.shown || room.desk.online.openOverlay != PANEL_OVERLAY_PVP) return;
                              if (a.ok) {
                                  say(room.desk, "PVP ARENA // " + room.desk.client.pvp.seasonName);
                                  return;
                              }
                              room.desk.online.openOverlay = PANEL_OVERLAY_NONE;
                              say(room.desk, pvpErrorStatus(room.desk.client.lastError));
                          });
            break;
        default:  // HUD_BUTTON_SETTINGS, back to the world afterwards
            closeOpenPanels(room);
            room.desk.showScreen(UiScreen::Settings, 0);
            break;
    }
}

// Confirms or cancels the placement in progress.
static void answerPlacementClick(Game& g, std::uint8_t button) {
    SafeRoomUiState& ui = g.safeRoomUi;
    OnlineClient& client = g.onlineClient;
    if (button == SDL_BUTTON_RIGHT) {
        endBuilderPlacement(ui);
        setOnlineStatus(g.online, "PLACEMENT CANCELLED");
        return;
    }
    if (!ui.builderPlacementValid) {
        setOnlineStatus(g.online, "INVALID POSITION // KEEP OBJECT INSIDE ROOM");
        return;
    }
    // A save still out: this confirm sends nothing (the line says why), and the placement waits
    // for another.
    bool refused = false;
    const float tx = ui.builderGhost.x;
    const float ty = ui.builderGhost.y;
    const int rotation = ui.builderRotation;
    const int color = ui.builderColor;
    if (ui.builderPlaceKind == PLACE_DECOR) {
        const int row = ui.builderDecorIndex;
        if (row >= 0 && row < static_cast<int>(client.decorStock.size()) &&
            client.decorStock[static_cast<std::size_t>(row)].quantity > 0) {
            const OnlineDecorStock decor = client.decorStock[static_cast<std::size_t>(row)];
            refused = !sendBuilderPress(stationContextOf(g), {OnlineWaitFor::decorPlace, ControlAction::none, 0,
                                 {[=](OnlineClient& c) { return c.placeSafeRoomDecor(decor.decorId, tx, ty, rotation, color); },
                                  true},
                                 "PLACED // " + decor.name, "PLACE ERROR // ", nullptr});
        } else {
            setOnlineStatus(g.online, "DECOR OUT OF STOCK");
        }
    } else if (ui.builderPlaceKind == PLACE_MOVE_MODULE) {
        const int m = clampedModule(ui.builderSelection);
        refused = !sendBuilderPress(stationContextOf(g), {OnlineWaitFor::moduleMove, ControlAction::none, 0,
                             {[=](OnlineClient& c) { return c.moveSafeRoomModule(MODULE_KEYS[m], tx, ty, rotation); }},
                             std::string("MOVED // ") + MODULE_NAMES[m], "MOVE ERROR // ", nullptr});
    } else if (ui.builderPlaceKind == PLACE_MOVE_DECOR && ui.builderPickedDecorId != 0) {
        const std::int64_t picked = ui.builderPickedDecorId;
        refused = !sendBuilderPress(stationContextOf(g), {OnlineWaitFor::decorMove, ControlAction::none, 0,
                             {[=](OnlineClient& c) { return c.moveSafeRoomDecor(picked, tx, ty, rotation, color); }, true},
                             "DECOR MOVED", "MOVE ERROR // ", nullptr});
        if (!refused) ui.builderPickedDecorId = 0;
    }
    if (!refused) endBuilderPlacement(ui);
}

// Removes the placed decor id; the pick goes with it once the service took it away.
static void removeDecor(Game& g, std::int64_t id, ControlAction pressed) {
    sendBuilderPress(stationContextOf(g), {OnlineWaitFor::decorRemove, pressed, 0,
                         {[id](OnlineClient& c) { return c.removeSafeRoomDecor(id); }, true},
                         "DECOR REMOVED", "REMOVE ERROR // ", [id](const StationContext& ctx) {
                             if (ctx.safeRoomUi.builderPickedDecorId == id) ctx.safeRoomUi.builderPickedDecorId = 0;
                         }});
}

static void startPlacement(SafeRoomUiState& ui, int kind) {
    ui.builderPlacing = true;
    ui.builderPlaceKind = kind;
    ui.builderPlacementValid = false;
}

// A left click on a control of the builder panel.
static void answerBuilderPanel(Game& g, const UiControl& control) {
    SafeRoomUiState& ui = g.safeRoomUi;
    OnlineClient& client = g.onlineClient;
    const int index = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::chooseBuilderTool: {
            static const char* const labels[4] = {"BUILD TOOL // PAINT", "BUILD TOOL // DECOR",
                                                  "BUILD TOOL // MODULES", "BUILD TOOL // SELECT"};
            ui.builderMode = index;
            if (index != BUILDER_TOOL_SELECT) ui.builderPickedDecorId = 0;
            setOnlineStatus(g.online, labels[index]);
            break;
        }
        case ControlAction::chooseFloorColor: ui.builderColor = index; break;
        case ControlAction::chooseBuilderModule:
            ui.builderSelection = index;
            setOnlineStatus(g.online, std::string("PREVIEW // ") + MODULE_NAMES[index]);
            break;
        case ControlAction::chooseDecorRow:
            ui.builderDecorIndex = index;
            setOnlineStatus(g.online, "PREVIEW // " + client.decorStock[static_cast<std::size_t>(index)].name);
            break;
        case ControlAction::startBuilderPlacement:
            if (ui.builderMode == BUILDER_TOOL_MODULES) {
                startPlacement(ui, PLACE_MOVE_MODULE);
                setOnlineStatus(g.online, std::string("MOVE ") + MODULE_NAMES[clampedModule(ui.builderSelection)] +
                                  " // LMB CONFIRM // RMB CANCEL");
            } else if (ui.builderMode == BUILDER_TOOL_DECOR) {
                const int row = ui.builderDecorIndex;
                if (row >= 0 && row < static_cast<int>(client.decorStock.size()) &&
                    client.decorStock[static_cast<std::size_t>(row)].quantity > 0) {
                    startPlacement(ui, PLACE_DECOR);
                    setOnlineStatus(g.online, "PLACE DECOR // LMB CONFIRM // RMB CANCEL");
                } else {
                    setOnlineStatus(g.online, "NO PLACEABLE DECOR SELECTED");
                }
            } else if (ui.builderMode == BUILDER_TOOL_SELECT) {
                startPlacement(ui, PLACE_MOVE_DECOR);
                setOnlineStatus(g.online, "MOVE DECOR // LMB CONFIRM // RMB CANCEL");
            }
            break;
        case ControlAction::rotateBuilderPiece: setOnlineStatus(g.online, turnBuilderPiece(ui, false)); break;
        case ControlAction::stepBuilderSnap: setOnlineStatus(g.online, stepBuilderSnapSize(ui)); break;
        case ControlAction::removePickedDecor: removeDecor(g, ui.builderPickedDecorId, control.action); break;
        case ControlAction::close: closeBuilder(ui); break;
        case ControlAction::answerExpansion:
            if (answerExpansionButton(ui, index == 1) == ExpansionAnswer::Yes) {
                expandRoomFromBuilder(stationContextOf(g), control.action, control.argument);
            } else {
                setOnlineStatus(g.online, "EXPANSION CANCELLED");
            }
            break;
        default: break;
    }
}

// A click in the room while the builder is open and nothing is being placed.
static void answerRoomClick(Game& g, std::uint8_t button, float sx, float sy) {
    SafeRoomUiState& ui = g.safeRoomUi;
    OnlineClient& client = g.onlineClient;
    if (button == SDL_BUTTON_RIGHT) {
        const int at = nearestDecorPlacement(client.decorPlacements, sx, sy, DECOR_REMOVE_REACH);
        if (at < 0) return;
        removeDecor(g, client.decorPlacements[static_cast<std::size_t>(at)].id, ControlAction::none);
        return;
    }
    switch (ui.builderMode) {
        case BUILDER_TOOL_PAINT:
            g.queueOnlineBasePaint(ui.builderHoverCell[0], ui.builderHoverCell[1], ui.builderColor);
            break;
        case BUILDER_TOOL_SELECT: {
            const int at = nearestDecorPlacement(client.decorPlacements, sx, sy, DECOR_PICK_REACH);
            if (at < 0) return;
            const OnlineDecorPlacement& picked = client.decorPlacements[static_cast<std::size_t>(at)];
            ui.builderPickedDecorId = picked.id;
            ui.builderRotation = picked.rotation;
            ui.builderColor = picked.color;
            setOnlineStatus(g.online, "SELECTED // " + picked.name + " // PRESS MOVE SELECTED");
            break;
        }
        case BUILDER_TOOL_DECOR: setOnlineStatus(g.online, "SELECT DECOR THEN PRESS PLACE"); break;
        default: setOnlineStatus(g.online, "SELECT MODULE THEN PRESS MOVE"); break;
    }
}

void Game::pressBuilderFocus() {
    const ControlList controls = builderPanelControlsOf(stationContextOf(*this));
    const int at = safeRoomUi.builderFocus;
    if (!builderControlTakesPress(controls, at, safeRoomUi.expansionAsked)) {
        sayPressRefusal(serviceDeskOf(*this), controls, at);
        return;
    }
    const UiControl control = controls[static_cast<std::size_t>(at)];  // a copy: the press changes the list
    answerBuilderPanel(*this, control);
    if (safeRoomUi.builderActive) safeRoomUi.builderFocus = focusAfterPress(builderPanelControlsOf(stationContextOf(*this)), control, at);
}

static bool isBuilderBox(HudPanel panel) {
    return panel == HudPanel::BuilderTools || panel == HudPanel::BuilderPreview || panel == HudPanel::PlacementBanner;
}

bool Game::handleSafeRoomBuilderPointer(float hx, float hy, HudPanel under, std::uint8_t button, float windowX,
                                        float windowY) {
    if (!safeRoomUi.builderActive || !online.onlineSafeRoomActive) return false;
    // The builder's boxes take every press on them: a left press answers the control under it,
    // and a press between controls does nothing to the room they cover. The expansion question
    // waits for its answer: only its YES and NO act on a press, and the room takes none.
    if (isBuilderBox(under) || safeRoomUi.expansionAsked) {
        if (button == SDL_BUTTON_LEFT && isBuilderBox(under) && !safeRoomUi.builderPlacing) {
            const ControlList controls = builderPanelControlsOf(stationContextOf(*this));
            const int at = controlAt(controls, hx, hy);
            if (builderControlTakesPress(controls, at, safeRoomUi.expansionAsked)) {
                answerBuilderPanel(*this, controls[static_cast<std::size_t>(at)]);
            } else {
                sayPressRefusal(serviceDeskOf(*this), controls, at);
            }
        }
        return true;
    }
    if (safeRoomUi.builderPlacing) {
        answerPlacementClick(*this, button);
        return true;
    }
    float gx = 0.0f;
    float gy = 0.0f;
    if (!renderer3d.screenToGround(windowX, windowY, gx, gy)) return false;
    const Vec2 snapped = snapToBuilderGrid({gx, gy}, safeRoomUi.builderSnap);
    // Rounding to the snap can cross into the next tile; paint goes to the tile under the pointer.
    safeRoomUi.builderHoverCell = builderTileUnder(Vec2{gx, gy});
    safeRoomUi.builderPaintDrag = button == SDL_BUTTON_LEFT;
    answerRoomClick(*this, button, snapped.x, snapped.y);
    return true;
}

void readArenaStatus(const RoomContext& room) {
    // Nothing is sent while the last read is still out.
    const OnlineRequestRecord watch = onlineRequest(OnlineWaitFor::arenaWatch, WaitChannel::arenaWatch);
    sendArenaRequest(room.desk, &watch, [](OnlineClient& worker) { return worker.refreshPvpStatus(); },
                     [room](bool ok) {
                         const OnlinePvpState& status = room.desk.client.pvp;
                         // A wait that ended with no match to enter is said, not left to a
                         // JOIN QUEUE that silently comes back.
                         if (ok && notePvpQueueRead(room.pvp, status.queued, pvpMatchStartable(status), room.nowMs())) {
                             say(room.desk, PVP_QUEUE_ENDED_WORDS);
                         }
                         // A match found while the player stands in the room starts; one found
                         // elsewhere waits for the next read there.
                         const bool inRoom =
                             room.desk.online.onlineSafeRoomActive && room.core.sceneMode == SceneMode::SafeRoom;
                         if (ok && inRoom && !room.pvp.pvpMatchActive && pvpMatchStartable(status)) {
                             room.beginPvpMatch();
                         }
                     },
                     requestKindOf(watch.what));
}

void joinOrLeavePvpQueue(const RoomContext& room, const UiControl& pressed) {
    const bool leaving = room.desk.client.pvp.queued;
    const OnlineWaitFor what = leaving ? OnlineWaitFor::arenaLeave : OnlineWaitFor::arenaJoin;
    // One queue request at a time: a second press sends nothing.
    const std::uint64_t chain = beginChannelRequest(room.desk, onlineRequest(what, WaitChannel::arena, &pressed));
    if (chain == 0) return;
    say(room.desk, onlineWaitWords(what));
    const bool ctf = room.pvp.queueMode == PVP_MODE_CTF;
    sendOnlineRequest(
        room.desk.queue, room.desk.client,
        [game = room.desk.client, leaving, ctf, ranked = room.pvp.queueRanked](OnlineClient& worker) {
            takeCachedState(worker, game);
            const bool ok = leaving ? worker.leavePvpQueue() : worker.joinPvpQueue(ctf ? "ctf" : "deathmatch", ranked);
            return OnlineClientAnswer{ok, worker};
        },
        [room, chain, leaving, ctf](const OnlineClientAnswer& answer) {
            const ServiceDesk& desk = room.desk;
            endRequest(desk.waits, WaitChannel::arena, chain);
            if (!answerForSameSession(desk.client, answer.state)) return;
            // The queue is the account's wherever the player is now: its state is taken, and the
            // line says how it went.
            takeQueueAnswer(desk.online, desk.client, answer.state, READ_PVP);
            const OnlinePvpState& status = desk.client.pvp;
            notePvpQueueRead(room.pvp, status.queued, pvpMatchStartable(status), room.nowMs());
            if (!answer.ok) {
                say(desk, pvpErrorStatus(desk.client.lastError));
            } else if (leaving) {
                say(desk, "PVP QUEUE LEFT");
            } else {
                say(desk, std::string("PVP QUEUED // ") + (ctf ? "CAPTURE THE FLAG" : "DEATHMATCH"));
            }
        },
        requestKindOf(what));
}

}  // namespace vn
