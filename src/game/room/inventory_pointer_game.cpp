// The inventory under the mouse: presses on the item grids, the equipment boxes and the station
// panels' buttons, and dragging an item between pack, stash and equipment (or, in a run, into
// the discard box). Hit areas come from the shared canvas layout.
#include <algorithm>

#include "game/game.h"
#include "game/room/station_screens_game.h"
#include "game/room/station_context_game.h"
#include "game/inventory/gear_controls_game.h"
#include "game/inventory/inventory_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/deployment.h"
#include "game/rules/screens/key_hints.h"
#include "game/rules/items/pack_close.h"
#include "game/rules/items/pointer_hits.h"
#include "game/rules/service_error_words.h"
#include "game/room/safe_room_panel_controls_game.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"

namespace vn {

namespace {

// Turns mouse events on an open inventory into selections, presses and drags. A left press on an
// occupied cell or an equipment box records the source in the shared DragState, motion recomputes
// the target under the pointer, and the left release acts on it and then ends the drag, whatever
// came of it. In a run the pack is core.runPack and the release may land in the discard box; in
// the safe room pack and stash are the profile's, and a press also goes to the panel shown.
// Discards of stacks the service knows wait for its answer before the pack changes.
bool inSafeRoom(const GameplayCoreState& core) { return core.sceneMode == SceneMode::SafeRoom; }

// The container behind a grid area on the current scene; null for any other area.
const std::vector<ItemStack>* containerOf(const GameplayCoreState& core, int area) {
    if (area == AREA_PACK) return inSafeRoom(core) ? &core.profile.pack : &core.runPack;
    // The stash has a container only in the safe room; in a run this falls through to null, so
    // occupied() is false for it.
    if (area == AREA_STASH && inSafeRoom(core)) return &core.profile.stash;
    return nullptr;
}

bool occupied(const GameplayCoreState& core, int area, int index) {
    const std::vector<ItemStack>* items = containerOf(core, area);
    return items != nullptr && cellHoldsItem(*items, index);
}

// Starts a drag without a target: the target stays none and invalid until updateDragTarget finds
// one. The pressed cell also becomes the selection, and its area takes the focus.
void startDrag(const PackContext& ctx, int area, int index, float x, float y) {
    DragState& d = ctx.drag;
    d.dragSourceArea = area;
    d.dragSourceIndex = index;
    d.dragTargetArea = AREA_NONE;
    d.dragTargetIndex = -1;
    d.dragPressed = true;
    d.dragTargetValid = false;
    d.dragging = true;
    d.selectedSlot = index;
    d.dragPointer = Vec2{x, y};
    d.inventoryFocus = area;
    // Equipment boxes have a cursor of their own, so picking one up leaves the grids' selection
    // where it was.
    if (area == AREA_EQUIPMENT) {
        d.inventoryCursor = index;
    } else {
        ctx.core.inventorySelection = index;
    }
}

// A left press on an occupied cell of the grid starts dragging it; true when it did.
bool pickUpFromGrid(const PackContext& ctx, const GridLayout& grid, int area, float x, float y) {
    const int cell = gridCellAt(grid, x, y);
    if (cell < 0 || !occupied(ctx.core, area, cell)) return false;
    startDrag(ctx, area, cell, x, y);
    return true;
}

// The character panel shows one grid at a time, the stash when stationPanelFlag is set and the
// pack when not. characterGridArea must read the same flag, or a hit on one grid would pick from
// the other's container.
const GridLayout& characterGrid(const SafeRoomUiState& ui) {
    return ui.stationPanelFlag ? CHARACTER_STASH_GRID : CHARACTER_PACK_GRID;
}

int characterGridArea(const SafeRoomUiState& ui) { return ui.stationPanelFlag ? AREA_STASH : AREA_PACK; }

// The same pairing for the workbench: workbenchFlag[0] picks the stash side, and workbenchGridArea
// has to agree with it.
const GridLayout& workbenchGrid(const SafeRoomUiState& ui) {
    return ui.workbenchFlag[0] ? WORKBENCH_STASH_GRID : WORKBENCH_PACK_GRID;
}

int workbenchGridArea(const SafeRoomUiState& ui) { return ui.workbenchFlag[0] ? AREA_STASH : AREA_PACK; }

// Takes the discarded stack out of the run pack and says so.
void removeDiscardedStack(const PackContext& ctx, std::size_t index) {
    std::vector<ItemStack>& pack = ctx.core.runPack;
    // Read before the erase, since the banner still names the item afterwards.
    const ItemType type = pack[index].type;
    pack.erase(pack.begin() + static_cast<std::ptrdiff_t>(index));
    // Keeps the selection inside the shorter pack: with three stacks and the last one (2) selected
    // and discarded, the size is 2 and the clamp gives 1. An empty pack is handled apart because
    // the upper bound would be -1, below the lower one.
    ctx.core.inventorySelection =
        pack.empty() ? 0 : std::clamp(ctx.core.inventorySelection, 0, static_cast<int>(pack.size()) - 1);
    setBannerLine(ctx.core, std::string("DISCARDED // ") + itemName(type), 1.4f);
    ctx.audio.play(Sfx::uiBack, 0.52f, 0.0f, 0.88f);
}

// The discard of a stack the service knows, through the request queue: the stack stays in the
// pack until the service agrees, then it is found again by its uuid (the pack may have changed
// meanwhile). An answer for a run or a session that ended is dropped.
void sendRunDiscard(const PackContext& ctx, const std::string& uuid) {
    std::vector<std::string>& out = ctx.runDiscardsOut;
    if (std::find(out.begin(), out.end(), uuid) != out.end()) return;  // already asked: sends nothing
    out.push_back(uuid);
    // The run is remembered by its instance id, so the answer can tell it from a later run that is
    // online too.
    const std::int64_t run = ctx.desk.client.mission.instanceId;
    // Both lambdas hold the uuid by value: the parameter refers to a string inside the run pack,
    // whose stacks may move or go before the answer comes.
    sendOnlineRequest(
        ctx.desk.queue, ctx.desk.client,
        askOverGameState(ctx.desk.client, [uuid](OnlineClient& worker) { return worker.discardItem(uuid); }),
        [ctx, uuid, run](const OnlineClientAnswer& answer) {
            // Cleared before the early returns, so a dropped or refused answer still lets the same
            // stack be asked for again.
            std::erase(ctx.runDiscardsOut, uuid);
            if (!ctx.desk.online.onlineMissionActive || ctx.desk.client.mission.instanceId != run) return;
            if (!answerForSameSession(ctx.desk.client, answer.state)) return;
            if (!answer.ok) {
                setBannerLine(ctx.core, "DISCARD FAILED // " + reasonInWords(answer.state.lastError), 1.8f);
                return;
            }
            takeQueueAnswer(ctx.desk.online, ctx.desk.client, answer.state, READ_INVENTORY);
            const std::vector<ItemStack>& pack = ctx.core.runPack;
            const auto stack =
                std::find_if(pack.begin(), pack.end(), [&uuid](const ItemStack& s) { return s.uuid == uuid; });
            // A stack no longer found has already left the pack, so nothing is removed or said for
            // it.
            if (stack != pack.end()) removeDiscardedStack(ctx, static_cast<std::size_t>(stack - pack.begin()));
        },
        OnlineRequestKind::write);
}

// Discards the dragged run-pack stack; a stack the service knows is discarded there first.
void discardRunItem(const PackContext& ctx, int index) {
    // The index must lie inside the run pack; the release in handleInventoryInput checks that
    // before calling.
    const ItemStack& stack = ctx.core.runPack[static_cast<std::size_t>(index)];
    // An empty uuid or "local" marks a stack the service is not asked about. Those go at once, as
    // does any stack while no online mission is active.
    if (ctx.desk.online.onlineMissionActive && !stack.uuid.empty() && stack.uuid != "local") {
        sendRunDiscard(ctx, stack.uuid);
        return;
    }
    removeDiscardedStack(ctx, static_cast<std::size_t>(index));
}

// What a release on a valid target does to the dragged item.
void dropDraggedItem(const PackContext& ctx) {
    DragState& d = ctx.drag;
    const int s = d.dragSourceArea;
    const int i = d.dragSourceIndex;
    const int t = d.dragTargetArea;
    // A target without a cell carries the index -1, which becomes selection 0; an index of 5 stays
    // 5.
    const int targetSelection = std::max(d.dragTargetIndex, 0);
    const DropAction action = dropActionFor(s, t);
    // Refocus and None move no item, so they pass even while item requests are refused; the other
    // actions stop here before anything has changed.
    if (action != DropAction::Refocus && action != DropAction::None && roomItemRequestRefused(ctx.desk, ctx.core.sceneMode)) return;
    switch (action) {
        case DropAction::Transfer:
            // Focus, selection and sound follow only when the transfer reports true.
            if (transferInventoryItem(ctx, static_cast<InventoryArea>(s), i, static_cast<InventoryArea>(t))) {
                d.inventoryFocus = t;
                ctx.core.inventorySelection = targetSelection;
                ctx.audio.play(Sfx::uiConfirm, 0.44f, 0.0f, 1.0f);
            }
            break;
        case DropAction::Equip:
            if (equipFromInventory(ctx, static_cast<InventoryArea>(s), i)) {
                d.inventoryFocus = AREA_EQUIPMENT;
                d.inventoryCursor = d.dragTargetIndex;
                ctx.audio.play(Sfx::uiConfirm, 0.54f, 0.0f, 1.04f);
            } else {
                setBannerLine(ctx.core, "ITEM CANNOT BE EQUIPPED", 1.3f);
            }
            break;
        case DropAction::Unequip: {
            // The destination is no argument of unequipEquipmentSlot: the flag is set to the
            // drop's side for the call and then put back, so the panel goes on showing the grid it
            // showed.
            const bool shownSide = ctx.safeRoomUi.stationPanelFlag;
            ctx.safeRoomUi.stationPanelFlag = t == AREA_STASH;
            unequipEquipmentSlot(ctx, i);
            ctx.safeRoomUi.stationPanelFlag = shownSide;
            d.inventoryFocus = t;
            ctx.core.inventorySelection = targetSelection;
            break;
        }
        case DropAction::Refocus:
            d.inventoryFocus = s;
            ctx.core.inventorySelection = targetSelection;
            break;
        case DropAction::None: break;
    }
}

}  // namespace

// Takes mouse events while the inventory is open and returns true for those it took. Past the
// first two checks every path returns true, even for buttons that do nothing here, and clickFlag
// is cleared.
bool Game::handleInventoryInput(const SDL_Event& event, bool& clickFlag) {
    if (!core.inventoryOpen) return false;
    const bool motion = event.type == SDL_EVENT_MOUSE_MOTION;
    const bool down = event.type == SDL_EVENT_MOUSE_BUTTON_DOWN;
    const bool up = event.type == SDL_EVENT_MOUSE_BUTTON_UP;
    if (!motion && !down && !up) return false;
    clickFlag = false;

    // Motion and button events are different members of SDL's event union, so window and position
    // must come from the one this event type fills.
    const std::uint32_t windowId = motion ? event.motion.windowID : event.button.windowID;
    const float wx = motion ? event.motion.x : event.button.x;
    const float wy = motion ? event.motion.y : event.button.y;
    float x = wx;
    float y = wy;
    // The 3D renderer's mapping is tried first, and SDL's render coordinates only when it declines
    // and there is an SDL renderer.
    if (!renderer3d.windowToHud(windowId, wx, wy, x, y) && sdlRenderer != nullptr) {
        SDL_RenderCoordinatesFromWindow(sdlRenderer, wx, wy, &x, &y);
    }

    if (motion) {
        drag.dragPointer = Vec2{x, y};
        drag.dragDrawPos = Vec2{x, y};
        updateDragTarget(x, y);
        return true;
    }
    if (down) {
        const std::uint8_t button = event.button.button;
        if (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT) return true;
        // In a run the drag has to start here, because the run branch of handleInventoryPointer
        // only selects and uses. In the safe room that method starts the drags itself, panel by
        // panel.
        if (!inSafeRoom(core) && button == SDL_BUTTON_LEFT &&
            pickUpFromGrid(packContextOf(*this), RUN_PACK_GRID, AREA_PACK, x, y)) {
            drag.dragDrawPos = Vec2{x, y};
        }
        handleInventoryPointer(x, y, button);
        return true;
    }
    // Only releases get this far. One of another button returns before endPackDrag, so a drag held
    // with the left button goes on.
    if (event.button.button != SDL_BUTTON_LEFT) return true;

    // The target is worked out again at the release point, as no motion need have come since the
    // press.
    updateDragTarget(x, y);
    const int slot = drag.selectedSlot;
    // The discard box is tried before any drop target. The slot is checked against the pack's
    // present size because the answer to an earlier discard may have shortened the pack during the
    // drag.
    if (!inSafeRoom(core) && drag.dragging && slot >= 0 && slot < static_cast<int>(core.runPack.size()) &&
        RUN_DISCARD_BOX.contains(x, y)) {
        discardRunItem(packContextOf(*this), slot);
    } else if (drag.dragPressed && drag.dragTargetValid) {
        dropDraggedItem(packContextOf(*this));
    }
    endPackDrag(drag);
    return true;
}

void Game::updateDragTarget(float x, float y) {
    if (!drag.dragPressed) return;
    // Apart from the point, this query is all dragTargetAt is given. Its panel, tab and side
    // values come from the same fields the picking code reads, so drops are judged against the
    // grids that items were picked from.
    DragTargetQuery query;
    query.inSafeRoom = inSafeRoom(core);
    query.onlineSafeRoom = online.onlineSafeRoomActive;
    query.stationPanel = safeRoomUi.stationPanel;
    query.characterTab = safeRoomUi.stationSelection;
    query.characterShowsStash = safeRoomUi.stationPanelFlag;
    query.workbenchFromStash = safeRoomUi.workbenchFlag[0];
    query.workbenchBlueprintMode = safeRoomUi.workbenchFlag[1];
    query.sourceArea = drag.dragSourceArea;
    const DragTarget target = dragTargetAt(query, x, y);
    drag.dragTargetArea = target.area;
    drag.dragTargetIndex = target.index;
    drag.dragTargetValid = target.valid;
}

void Game::handleInventoryPointer(float x, float y, std::uint8_t button) {
    if (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT) return;
    const bool right = button == SDL_BUTTON_RIGHT;
    const PackContext ctx = packContextOf(*this);
    if (!inSafeRoom(core)) {
        const ControlList cells = runPackControls(packViewOf(ctx));
        const int cell = controlAt(cells, x, y);
        if (cell < 0) return;
        // The pointer selects any cell; only a cell with an item takes the use press.
        drag.inventoryFocus = AREA_PACK;
        // Set before inventoryContextAction, which is given no index.
        core.inventorySelection = cell;
        if (right && pressTaken(ctx.desk, cells, cell)) inventoryContextAction();
        return;
    }
    switch (safeRoomUi.stationPanel) {
        case PANEL_CHARACTER:
            // Drags start only on tab 0 of this panel; on the others the press goes to
            // handleCharacterInventoryPointer alone.
            if (!right && safeRoomUi.stationSelection == 0) {
                const int box = equipmentBoxAt(x, y);
                if (box >= 0) {
                    startDrag(ctx, AREA_EQUIPMENT, box, x, y);  // even an empty box
                } else {
                    pickUpFromGrid(ctx, characterGrid(safeRoomUi), characterGridArea(safeRoomUi), x, y);
                }
            }
            // Gets the same press after the drag may have started, so one press can both pick an
            // item up and reach the panel's controls.
            handleCharacterInventoryPointer(x, y, button, right);
            break;
        case PANEL_LOCKER: {
            // The stash is tried only when the pack grid took nothing, so one press starts at most
            // one drag.
            if (!right && !pickUpFromGrid(ctx, LOCKER_PACK_GRID, AREA_PACK, x, y)) {
                pickUpFromGrid(ctx, LOCKER_STASH_GRID, AREA_STASH, x, y);
            }
            const ControlList cells = lockerControls(packViewOf(ctx));
            const int at = controlAt(cells, x, y);
            if (at >= 0) safeRoomUi.panelFocus = at;
            // The index is negative when no control was hit; pressTaken is asked first, and the
            // list is indexed only once it agrees.
            if (pressTaken(ctx.desk, cells, at)) actOnStep(pressGearControl(ctx, cells[static_cast<std::size_t>(at)], right));
            break;
        }
        case PANEL_WORKBENCH:
            // With workbenchFlag[1] set no item can be picked up, but the press still reaches the
            // workbench's controls, as a right press does.
            if (!right && !safeRoomUi.workbenchFlag[1]) {
                pickUpFromGrid(ctx, workbenchGrid(safeRoomUi), workbenchGridArea(safeRoomUi), x, y);
            }
            pressWorkbenchAt(stationContextOf(*this), x, y, right);
            break;
        case PANEL_FABRICATOR:
            if (!right) pressFabricatorAt(stationContextOf(*this), x, y);
            break;
        case PANEL_RESEARCH:
            if (!right) pressResearchAt(stationContextOf(*this), x, y);
            break;
        case PANEL_UPGRADE:
            if (!right) pressUpgradeGridAt(stationContextOf(*this), x, y);
            break;
        case PANEL_DEPLOYMENT:
            if (!right) pressDeploymentMapAt(stationContextOf(*this), x, y);
            break;
        default: break;
    }
}

}  // namespace vn
