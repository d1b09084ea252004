// Clicks of the online safe room: what a top-bar button does, the base builder (panel and room),
// and the PvP queue's join or leave. Hit areas come from the shared canvas layout. The panel stack has
// already given each handler its press (the panel is shown and holds the point), so they look
// only for the control under it.
#include <algorithm>
#include <array>
#include <cmath>

#include "game/arena_requests.h"
#include "game/builder_requests.h"
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/market/online_market_game.h"
#include "game/safe_room_panel_controls.h"
#include "game/social/online_social_requests_game.h"
#include "game/social/social_button_rules.h"
#include "game/rules/gameplay_input.h"
#include "game/rules/online_status.h"
#include "game/rules/pack_close.h"
#include "game/rules/pointer_hits.h"
#include "game/rules/room_hud_controls.h"
#include "game/rules/builder_keys.h"
#include "game/rules/builder_panel_controls.h"
#include "game/rules/controls.h"
#include "game/rules/safe_room_builder.h"
#include "game/rules/service_error_words.h"
#include "game/rules/session_event_claim.h"
#include "game/rules/ui_rules.h"
#include "game/service/online_pvp_match.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"

namespace vn {

// Most top-bar buttons start from a clean screen: no inventory, builder or chat entry.
void closeOpenPanels(Game& g) {
    closePack(g.core, g.drag);
    closeBuilder(g.safeRoomUi);
    g.online.chatEntryOpen = false;
    g.syncTextInput();
}

// The builder's decor choice within the stock known.
static void clampBuilderDecor(Game& g) {
    const int stock = static_cast<int>(g.onlineClient.decorStock.size());
    g.safeRoomUi.builderDecorIndex = std::clamp(g.safeRoomUi.builderDecorIndex, 0, std::max(stock - 1, 0));
}

void closePanelsAndOverlay(Game& g) {
    closeOpenPanels(g);
    g.online.openOverlay = PANEL_OVERLAY_NONE;
}

namespace {

const char* const MODULE_KEYS[8] = {"locker", "workbench", "deployment", "upgrade",
                                    "fabricator", "research", "medbay", "power_core"};
const char* const MODULE_NAMES[8] = {"LOCKER", "WORKBENCH", "DEPLOYMENT", "UPGRADE",
                                     "FABRICATOR", "RESEARCH", "MED BAY", "POWER CORE"};

inline constexpr float DECOR_REMOVE_REACH = 0.82f;
inline constexpr float DECOR_PICK_REACH = 0.85f;

// An overlay opens with the keys' focus on its first control.
void openOverlay(Game& g, int overlay) {
    g.online.openOverlay = overlay;
    // The keys' focus starts on the first control that takes a press: not on a dim READY outside
    // a party, where it would read as lit.
    g.online.overlayFocus = nearestControlTakingPress(g.safeRoomOverlayControls(), 0);
}

// Opens the overlay unless it is the open one, which closes; true when it opened.
bool toggleOverlay(Game& g, int overlay) {
    const bool opening = g.online.openOverlay != overlay;
    if (opening) {
        openOverlay(g, overlay);
    } else {
        g.online.openOverlay = PANEL_OVERLAY_NONE;
    }
    return opening;
}

int clampedModule(int selection) { return std::clamp(selection, 0, 7); }

// A top-bar button's read through the request queue: what it opens shows the lists known at once
// and takes the answer's when it comes. Pressed again while its read is out, it sends nothing; a
// newer button's read takes the wait over and the older answer only updates the lists.
void readForTopBar(Game& g, int panelId, unsigned reads, std::function<bool(OnlineClient&)> ask,
                   std::function<void(SocialAnswer)> answered, OnlineWaitFor what = OnlineWaitFor::overlayRead) {
    UiControl button;  // a HUD button, not on a control list
    button.argument = panelId;
    sendOpeningRead(g, WaitChannel::reads, button, SocialRequest{what, reads, std::move(ask), std::move(answered)});
}

// The overlay's failure words, while it is still the one open.
std::function<void(SocialAnswer)> sayOverlayFailure(Game& g, int overlay, std::string failWords) {
    return [&g, overlay, failWords = std::move(failWords)](SocialAnswer a) {
        if (a.ok || !a.shown || g.online.openOverlay != overlay) return;
        g.setOnlineStatus(failWords + reasonInWords(g.onlineClient.lastError));
    };
}

// Both lists of the social overlay.
bool readSocialLists(OnlineClient& worker) {
    return readBothLists(worker, &OnlineClient::refreshFriends, &OnlineClient::refreshPlayers);
}

}  // namespace

// The pack opens at once on what the game holds and shows the service's inventory once it is in.
// It shares the GEAR button's read: opened again while that is out, it sends nothing.
void Game::readPackOnService() {
    readForTopBar(
        *this, HUD_BUTTON_GEAR, READ_INVENTORY, [](OnlineClient& worker) { return worker.refreshInventory(); },
        [this](SocialAnswer a) {
            if (online.statusText == onlineWaitWords(OnlineWaitFor::packOpen)) setOnlineStatus("");
            if (a.ok) {
                applyOnlineLoadoutToProfile();
            } else {
                setBannerLine(core, packSyncErrorLine(onlineClient.lastError), PACK_SYNC_ERROR_SECONDS);
            }
        },
        OnlineWaitFor::packOpen);
}

void Game::pressTopBarButton(int panelId) {
    switch (panelId) {
        case HUD_BUTTON_GEAR:
            closePanelsAndOverlay(*this);
            readPackOnService();
            core.inventoryOpen = true;
            safeRoomUi.stationPanel = PANEL_CHARACTER;
            safeRoomUi.panelFocus = 0;
            drag.inventoryFocus = AREA_PACK;
            core.inventorySelection = 0;
            break;
        case HUD_BUTTON_BASE: {
            // A visitor's button reads HOME: it takes the player back to the own room from here.
            if (!onlineClient.visitIsOwner) {
                beginOnlineSafeRoomVisit(onlineClient.characterId);
                break;
            }
            const bool opening = !safeRoomUi.builderActive;
            closeOpenPanels(*this);
            safeRoomUi.builderActive = opening;
            online.openOverlay = PANEL_OVERLAY_NONE;
            if (opening) {
                safeRoomUi.builderMode = BUILDER_TOOL_DECOR;
                endBuilderPlacement(safeRoomUi);
                clampBuilderDecor(*this);
                setOnlineStatus("BUILD MODE // DECOR");
                readForTopBar(*this, panelId, READ_ROOM_LAYOUT,
                              [](OnlineClient& worker) { return worker.refreshSafeRoomCustomization(0); },
                              [this](SocialAnswer a) {
                                  clampBuilderDecor(*this);
                                  if (!a.ok && a.shown && safeRoomUi.builderActive) {
                                      setOnlineStatus("CUSTOMIZATION WARN: " + reasonInWords(onlineClient.lastError));
                                  }
                              });
            } else {
                setOnlineStatus("BASE BUILDER CLOSED");
            }
            break;
        }
        case HUD_BUTTON_MARKET:
            closePanelsAndOverlay(*this);
            openOnlineMarket(serviceDeskOf(*this), topBarPress(HUD_BUTTON_MARKET));  // its button shows the wait, pressed or by key
            break;
        case PANEL_OVERLAY_RECORDS:
            closeOpenPanels(*this);
            if (toggleOverlay(*this, PANEL_OVERLAY_RECORDS)) {
                readForTopBar(*this, panelId, READ_RECORDS, [](OnlineClient& worker) { return worker.refreshRecords(); },
                              sayOverlayFailure(*this, PANEL_OVERLAY_RECORDS, "RECORD ERROR: "));
                online.overlayScroll[OVERLAY_SCROLL_RECORDS_PAGE] = 0;
            }
            break;
        case PANEL_OVERLAY_SHOP:
            closeOpenPanels(*this);
            if (toggleOverlay(*this, PANEL_OVERLAY_SHOP)) {
                readForTopBar(*this, panelId, READ_RECORDS, [](OnlineClient& worker) { return worker.refreshRecords(); },
                              sayOverlayFailure(*this, PANEL_OVERLAY_SHOP, "SHOP ERROR: "));
                online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER] = 0;
                online.overlayScroll[OVERLAY_SCROLL_SHOP_PAGE] = 0;
            }
            break;
        case PANEL_OVERLAY_SOCIAL:
            closeOpenPanels(*this);
            if (toggleOverlay(*this, PANEL_OVERLAY_SOCIAL)) {
                online.overlayTab = 0;
                // The opening read is the lists' read: the poller does not read them again at once.
                online.pollerReadByGame[POLLER_FRIENDS].store(true);
                online.pollerReadByGame[POLLER_PLAYERS].store(true);
                readForTopBar(*this, panelId, READ_FRIENDS | READ_PLAYERS, readSocialLists,
                              sayOverlayFailure(*this, PANEL_OVERLAY_SOCIAL, "FRIEND ERROR: "));
            }
            break;
        case PANEL_OVERLAY_PARTY:
            closeOpenPanels(*this);
            if (toggleOverlay(*this, PANEL_OVERLAY_PARTY)) {
                readForTopBar(*this, panelId, READ_PARTY, [](OnlineClient& worker) { return worker.refreshParty(); },
                              sayOverlayFailure(*this, PANEL_OVERLAY_PARTY, "PARTY ERROR: "));
                online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
            }
            break;
        case PANEL_OVERLAY_CHANNELS:
            closeOpenPanels(*this);
            if (toggleOverlay(*this, PANEL_OVERLAY_CHANNELS)) {
                online.channelPage = channelPageFor(onlineClient.channel);
                // The opening read is the list's read: the poller does not read it again at once.
                online.pollerReadByGame[POLLER_CHANNELS].store(true);
                readForTopBar(*this, panelId, READ_CHANNELS | READ_PRESENCE, [](OnlineClient& worker) { return worker.refreshChannels(); },
                              sayOverlayFailure(*this, PANEL_OVERLAY_CHANNELS, "CHANNEL ERROR: "));
            }
            break;
        case PANEL_OVERLAY_PVP:
            closeOpenPanels(*this);
            // The arena opens on the status known; one the service cannot give closes it again.
            openOverlay(*this, PANEL_OVERLAY_PVP);
            readForTopBar(*this, panelId, READ_PVP, [](OnlineClient& worker) { return worker.refreshPvpStatus(); },
                          [this](SocialAnswer a) {
                              if (!a.shown || online.openOverlay != PANEL_OVERLAY_PVP) return;
                              if (a.ok) {
                                  setOnlineStatus("PVP ARENA // " + onlineClient.pvp.seasonName);
                                  return;
                              }
                              online.openOverlay = PANEL_OVERLAY_NONE;
                              setOnlineStatus(pvpErrorStatus(onlineClient.lastError));
                          });
            break;
        default:  // HUD_BUTTON_SETTINGS, back to the world afterwards
            closeOpenPanels(*this);
            setUi(UiScreen::Settings);
            break;
    }
}

// Confirms or cancels the placement in progress.
static void answerPlacementClick(Game& g, std::uint8_t button) {
    SafeRoomUiState& ui = g.safeRoomUi;
    OnlineClient& client = g.onlineClient;
    if (button == SDL_BUTTON_RIGHT) {
        endBuilderPlacement(ui);
        g.setOnlineStatus("PLACEMENT CANCELLED");
        return;
    }
    if (!ui.builderPlacementValid) {
        g.setOnlineStatus("INVALID POSITION // KEEP OBJECT INSIDE ROOM");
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
            refused = !sendBuilderPress(g, {OnlineWaitFor::decorPlace, ControlAction::none, 0,
                                 {[=](OnlineClient& c) { return c.placeSafeRoomDecor(decor.decorId, tx, ty, rotation, color); },
                                  true},
                                 "PLACED // " + decor.name, "PLACE ERROR // ", nullptr});
        } else {
            g.setOnlineStatus("DECOR OUT OF STOCK");
        }
    } else if (ui.builderPlaceKind == PLACE_MOVE_MODULE) {
        const int m = clampedModule(ui.builderSelection);
        refused = !sendBuilderPress(g, {OnlineWaitFor::moduleMove, ControlAction::none, 0,
                             {[=](OnlineClient& c) { return c.moveSafeRoomModule(MODULE_KEYS[m], tx, ty, rotation); }},
                             std::string("MOVED // ") + MODULE_NAMES[m], "MOVE ERROR // ", nullptr});
    } else if (ui.builderPlaceKind == PLACE_MOVE_DECOR && ui.builderPickedDecorId != 0) {
        const std::int64_t picked = ui.builderPickedDecorId;
        refused = !sendBuilderPress(g, {OnlineWaitFor::decorMove, ControlAction::none, 0,
                             {[=](OnlineClient& c) { return c.moveSafeRoomDecor(picked, tx, ty, rotation, color); }, true},
                             "DECOR MOVED", "MOVE ERROR // ", nullptr});
        if (!refused) ui.builderPickedDecorId = 0;
    }
    if (!refused) endBuilderPlacement(ui);
}

// Removes the placed decor id; the pick goes with it once the service took it away.
static void removeDecor(Game& g, std::int64_t id, ControlAction pressed) {
    sendBuilderPress(g, {OnlineWaitFor::decorRemove, pressed, 0,
                         {[id](OnlineClient& c) { return c.removeSafeRoomDecor(id); }, true},
                         "DECOR REMOVED", "REMOVE ERROR // ", [id](Game& game) {
                             if (game.safeRoomUi.builderPickedDecorId == id) game.safeRoomUi.builderPickedDecorId = 0;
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
            g.setOnlineStatus(labels[index]);
            break;
        }
        case ControlAction::chooseFloorColor: ui.builderColor = index; break;
        case ControlAction::chooseBuilderModule:
            ui.builderSelection = index;
            g.setOnlineStatus(std::string("PREVIEW // ") + MODULE_NAMES[index]);
            break;
        case ControlAction::chooseDecorRow:
            ui.builderDecorIndex = index;
            g.setOnlineStatus("PREVIEW // " + client.decorStock[static_cast<std::size_t>(index)].name);
            break;
        case ControlAction::startBuilderPlacement:
            if (ui.builderMode == BUILDER_TOOL_MODULES) {
                startPlacement(ui, PLACE_MOVE_MODULE);
                g.setOnlineStatus(std::string("MOVE ") + MODULE_NAMES[clampedModule(ui.builderSelection)] +
                                  " // LMB CONFIRM // RMB CANCEL");
            } else if (ui.builderMode == BUILDER_TOOL_DECOR) {
                const int row = ui.builderDecorIndex;
                if (row >= 0 && row < static_cast<int>(client.decorStock.size()) &&
                    client.decorStock[static_cast<std::size_t>(row)].quantity > 0) {
                    startPlacement(ui, PLACE_DECOR);
                    g.setOnlineStatus("PLACE DECOR // LMB CONFIRM // RMB CANCEL");
                } else {
                    g.setOnlineStatus("NO PLACEABLE DECOR SELECTED");
                }
            } else if (ui.builderMode == BUILDER_TOOL_SELECT) {
                startPlacement(ui, PLACE_MOVE_DECOR);
                g.setOnlineStatus("MOVE DECOR // LMB CONFIRM // RMB CANCEL");
            }
            break;
        case ControlAction::rotateBuilderPiece: g.setOnlineStatus(turnBuilderPiece(ui, false)); break;
        case ControlAction::stepBuilderSnap: g.setOnlineStatus(stepBuilderSnapSize(ui)); break;
        case ControlAction::removePickedDecor: removeDecor(g, ui.builderPickedDecorId, control.action); break;
        case ControlAction::close: closeBuilder(ui); break;
        case ControlAction::answerExpansion:
            if (answerExpansionButton(ui, index == 1) == ExpansionAnswer::Yes) {
                g.expandRoomFromBuilder(control.action, control.argument);
            } else {
                g.setOnlineStatus("EXPANSION CANCELLED");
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
            g.setOnlineStatus("SELECTED // " + picked.name + " // PRESS MOVE SELECTED");
            break;
        }
        case BUILDER_TOOL_DECOR: g.setOnlineStatus("SELECT DECOR THEN PRESS PLACE"); break;
        default: g.setOnlineStatus("SELECT MODULE THEN PRESS MOVE"); break;
    }
}

void Game::moveBuilderFocus(int step) {
    const int count = static_cast<int>(builderPanelControlsOf(*this).size());
    if (count <= 0) return;
    // From none, Down reaches the first control and Up the last; a focus past a list that grew
    // shorter walks on from its end.
    const int from = safeRoomUi.builderFocus >= 0 ? std::min(safeRoomUi.builderFocus, count - 1)
                     : step > 0                   ? count - 1
                                                  : 0;
    safeRoomUi.builderFocus = wrapIndex(from, step, count);
    audio.play(Sfx::uiMove, PANEL_FOCUS_MOVE_VOLUME, 0.0f, 1.0f);
}

void Game::pressBuilderFocus() {
    const ControlList controls = builderPanelControlsOf(*this);
    const int at = safeRoomUi.builderFocus;
    if (!builderControlTakesPress(controls, at, safeRoomUi.expansionAsked)) {
        sayPressRefusal(serviceDeskOf(*this), controls, at);
        return;
    }
    const UiControl control = controls[static_cast<std::size_t>(at)];  // a copy: the press changes the list
    answerBuilderPanel(*this, control);
    if (safeRoomUi.builderActive) safeRoomUi.builderFocus = focusAfterPress(builderPanelControlsOf(*this), control, at);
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
            const ControlList controls = builderPanelControlsOf(*this);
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

// Paints floor tiles along a drag with the left button, begun by a press in the room, while the
// builder is open, whatever its tool; the room runs 18 usable columns plus 8 for each extra room.
void Game::paintAlongBuilderDrag(float windowX, float windowY, bool leftHeld) {
    if (!safeRoomUi.builderActive || !online.onlineSafeRoomActive || !leftHeld) return;
    if (!safeRoomUi.builderPaintDrag) return;  // a drag begun on a panel paints nothing
    float gx = 0.0f;
    float gy = 0.0f;
    if (!renderer3d.screenToGround(windowX, windowY, gx, gy)) return;
    const std::array<std::int32_t, 2> tile = builderTileUnder(Vec2{gx, gy});
    const int lastColumn = 18 + 8 * safeRoomExtraRooms();
    if (tile[0] < 1 || tile[0] > lastColumn || tile[1] < 1 || tile[1] > 9) return;
    if (tile == safeRoomUi.builderHoverCell) return;
    safeRoomUi.builderHoverCell = tile;
    if ((SDL_GetModState() & SDL_KMOD_SHIFT) != 0) return;  // remembered, not painted
    queueOnlineBasePaint(tile[0], tile[1], safeRoomUi.builderColor);
}

void Game::readArenaStatus() {
    // Nothing is sent while the last read is still out.
    const OnlineRequestRecord watch = onlineRequest(OnlineWaitFor::arenaWatch, WaitChannel::arenaWatch);
    sendArenaRequest(*this, &watch, [](OnlineClient& worker) { return worker.refreshPvpStatus(); },
                     [this](bool ok) {
                         // A match found while the player stands in the room starts; one found
                         // elsewhere waits for the next read there.
                         const bool inRoom = online.onlineSafeRoomActive && core.sceneMode == SceneMode::SafeRoom;
                         if (ok && inRoom && !pvp.pvpMatchActive && pvpMatchStartable(onlineClient.pvp)) {
                             beginOnlinePvpMatch();
                         }
                     },
                     requestKindOf(watch.what));
}

void Game::joinOrLeavePvpQueue(const UiControl& pressed) {
    const bool leaving = onlineClient.pvp.queued;
    const OnlineWaitFor what = leaving ? OnlineWaitFor::arenaLeave : OnlineWaitFor::arenaJoin;
    // One queue request at a time: a second press sends nothing.
    const std::uint64_t chain = beginChannelRequest(serviceDeskOf(*this), onlineRequest(what, WaitChannel::arena, &pressed));
    if (chain == 0) return;
    setOnlineStatus(onlineWaitWords(what));
    const bool ctf = pvp.queueMode == PVP_MODE_CTF;
    sendOnlineRequest(
        onlineRequests, onlineClient,
        [game = onlineClient, leaving, ctf, ranked = pvp.queueRanked](OnlineClient& worker) {
            takeCachedState(worker, game);
            const bool ok = leaving ? worker.leavePvpQueue() : worker.joinPvpQueue(ctf ? "ctf" : "deathmatch", ranked);
            return OnlineClientAnswer{ok, worker};
        },
        [this, chain, leaving, ctf](const OnlineClientAnswer& answer) {
            endRequest(waits, WaitChannel::arena, chain);
            if (!answerForSameSession(onlineClient, answer.state)) return;
            // The queue is the account's wherever the player is now: its state is taken, and the
            // line says how it went.
            takeQueueAnswer(online, onlineClient, answer.state, READ_PVP);
            if (!answer.ok) {
                setOnlineStatus(pvpErrorStatus(onlineClient.lastError));
            } else if (leaving) {
                setOnlineStatus("PVP QUEUE LEFT");
            } else {
                setOnlineStatus(std::string("PVP QUEUED // ") + (ctf ? "CAPTURE THE FLAG" : "DEATHMATCH"));
            }
        },
        requestKindOf(what));
}

}  // namespace vn
