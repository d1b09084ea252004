// The game's side of the item operations: the context they run in and the sounds they queue, an
// item request's answer, the run pack's cells and the pack's read as it opens.
#include "game/inventory/inventory_game.h"

#include "core/menu_rules.h"
#include "game/game.h"
#include "game/inventory/run_consume_requests_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/world/gameplay_input.h"
#include "game/rules/online/online_status.h"
#include "game/rules/items/pointer_hits.h"
#include "game/inventory/run_pack_controls.h"
#include "game/rules/combat/shield.h"
#include "game/service/online_inventory_ops.h"
#include "game/service/online_mirror.h"

namespace vn {
namespace {
// Runs after the item rules have returned, so the cues sound in the order the rules queued them;
// an empty list plays nothing.
void playCues(AudioSystem& audio, const std::vector<SoundCue>& cues) {
    for (const SoundCue& cue : cues) audio.play(cue.id, cue.volume, 0.0f, cue.pitch);
}
}  // namespace

// The members are filled by position, so this list must keep the order in which PackContext
// declares them.
PackContext packContextOf(Game& game) {
    return PackContext{serviceDeskOf(game),
                       game.core,
                       game.drag,
                       game.safeRoomUi,
                       game.combatLoadout,
                       game.audio,
                       game.runDiscardsOut,
                       game.nowMs,
                       game.playerDowned,
                       [&game](const InventoryRequest& request, InventoryAnswered answered) {
                           // The return value tells the item rules at once whether the request
                           // went; answered is moved on and is called only when the service's
                           // answer is taken.
                           return game.sendPackItemRequest(request, std::move(answered));
                       },
                       [&game] { return game.persistProfile(); }};
}

PackView packViewOf(const Game& game) {
    return PackView{game.core, game.drag, game.safeRoomUi, game.waits, game.frontend};
}

// Reads the waits and the screen through the desk, so code holding only a PackContext builds the
// same control lists as the frame does from the Game.
PackView packViewOf(const PackContext& ctx) {
    return PackView{ctx.core, ctx.drag, ctx.safeRoomUi, ctx.desk.waits, ctx.desk.frontend};
}

// Several callers pass a temporary PackContext that is gone once this returns, so the lambdas
// below copy the outlets or bind to the state behind the references, and none captures pack
// itself. The sounds list belongs to the caller, who plays it after the rules return. The clock is
// read once here, so a context serves one step; a later answer needs a new one.
InventoryContext inventoryContextOf(const PackContext& pack, std::vector<SoundCue>& sounds) {
    InventoryService service = inventoryServiceFor(pack.desk.client);
    // Replaces the service's own send with the room's request outlet. The outlet is captured by
    // copy, because it has to work after pack is gone.
    service.send = [send = pack.sendItemRequest](InventoryContext&, const InventoryRequest& request,
                                                 InventoryAnswered answered) { return send(request, std::move(answered)); };
    return InventoryContext{pack.core,
                            pack.drag,
                            pack.safeRoomUi,
                            pack.desk.online,
                            pack.combat,
                            std::move(service),
                            sounds,
                            [&client = pack.desk.client, &profile = pack.core.profile, &ui = pack.safeRoomUi] {
                                // The two selections are read through ui when the mirror runs, so
                                // they are the ones current then and not those of the moment the
                                // context was built.
                                mirrorOnlineProfile(client, profile, ui.workbenchSelection, ui.researchSelection);
                            },
                            pack.persistProfile,
                            [&profile = pack.core.profile] { return shieldMaxEnergy(profile); },
                            pack.nowMs(),
                            pack.playerDowned};
}

// The refusal's reason is read from the client's lastError at this call, so the answer's error
// text must already be there when this runs.
void answerInventoryRequest(const PackContext& pack, const InventoryAnswered& answered, bool ok, std::int32_t scrapGained) {
    std::vector<SoundCue> cues;
    InventoryContext ctx = inventoryContextOf(pack, cues);
    answered(ctx, ok, scrapGained, pack.desk.client.lastError);
    playCues(pack.audio, cues);
}

// The vn:: is needed: inside the member the plain name finds the member itself, which would call
// itself without end.
int Game::addMeasured(std::vector<ItemStack>& container, const ItemStack& stack, std::size_t capacity) {
    return vn::addMeasured(container, stack, capacity);
}

void Game::inventoryMove(int dx, int dy) {
    if (!core.inventoryOpen) return;
    // The focused area goes along with the step, as the selection is only an index and means a
    // different cell on the pack than on the stash.
    core.inventorySelection = movedInventorySelection(core.inventorySelection, drag.inventoryFocus, dx, dy);
}

// Wraps the item rules' function of the same name: it builds their context, runs them and plays
// what they queued. The result is held in ok so that the sounds are played on a refusal as well as
// on success.
bool equipFromInventory(const PackContext& pack, InventoryArea area, int index) {
    std::vector<SoundCue> cues;
    InventoryContext ctx = inventoryContextOf(pack, cues);
    // The type of the first argument picks the overload: an InventoryContext goes to the item
    // rules, while passing pack here would call this function again.
    const bool ok = equipFromInventory(ctx, area, index);
    playCues(pack.audio, cues);
    return ok;
}

void unequipEquipmentSlot(const PackContext& pack, int slot) {
    std::vector<SoundCue> cues;
    InventoryContext ctx = inventoryContextOf(pack, cues);
    unequipEquipmentSlot(ctx, slot);
    playCues(pack.audio, cues);
}

bool transferInventoryItem(const PackContext& pack, InventoryArea from, int index, InventoryArea to) {
    std::vector<SoundCue> cues;
    InventoryContext ctx = inventoryContextOf(pack, cues);
    const bool ok = transferInventoryItem(ctx, from, index, to);
    playCues(pack.audio, cues);
    return ok;
}

bool Game::equipFromInventory(InventoryArea area, int index) {
    return vn::equipFromInventory(packContextOf(*this), area, index);
}

void Game::unequipEquipmentSlot(int slot) { vn::unequipEquipmentSlot(packContextOf(*this), slot); }

bool Game::transferInventoryItem(InventoryArea from, int index, InventoryArea to) {
    return vn::transferInventoryItem(packContextOf(*this), from, index, to);
}

void Game::installModFromInventory(InventoryArea area, int index) {
    std::vector<SoundCue> cues;
    // The PackContext is a temporary that ends with this statement, while ctx is used on the next
    // line; this holds because ctx keeps references to the game's state and copies of the outlets.
    InventoryContext ctx = inventoryContextOf(packContextOf(*this), cues);
    vn::installModFromInventory(ctx, area, index);
    playCues(audio, cues);
}

void Game::removeInstalledMod(int modSlot) {
    std::vector<SoundCue> cues;
    InventoryContext ctx = inventoryContextOf(packContextOf(*this), cues);
    vn::removeInstalledMod(ctx, modSlot);
    playCues(audio, cues);
}

ControlList runPackControls(const PackView& pack) {
    // The cells are built first and marked afterwards, since the waiting marks are set on controls
    // already in the list.
    ControlList controls = runPackControls(static_cast<int>(pack.core.runPack.size()), pack.core.inventorySelection);
    markWaitingControls(controls, pack.waits, pack.frontend.ui);
    return controls;
}

// Two tests can stop the action before the rules see it, and both apply only while the inventory
// is open. With it closed the call goes straight to the item rules.
void inventoryContextAction(const PackContext& pack) {
    const GameplayCoreState& core = pack.core;
    // In a run the selected cell is the control: an empty one does nothing.
    if (core.inventoryOpen && core.sceneMode == SceneMode::Run && pack.drag.inventoryFocus == AREA_PACK &&
        !controlTakesPress(runPackControls(packViewOf(pack)), core.inventorySelection)) {
        // The selection doubles as the index into the control list. With 3 items and cell 3
        // selected, 3 < 3 is false, so that cell is disabled and the press ends here without a
        // sound.
        return;
    }
    if (core.inventoryOpen && roomItemRequestRefused(pack.desk, core.sceneMode)) return;
    std::vector<SoundCue> cues;
    InventoryContext ctx = inventoryContextOf(pack, cues);
    vn::inventoryContextAction(ctx);
    playCues(pack.audio, cues);
}

void Game::inventoryContextAction() { vn::inventoryContextAction(packContextOf(*this)); }

namespace {

// The item rules as a run uses them: what they use up is consumed on the service in the background.
InventoryContext runInventoryContext(const PackContext& pack, std::vector<SoundCue>& cues) {
    InventoryContext ctx = inventoryContextOf(pack, cues);
    // Told later: a refusal says why, an answer after the run ended says nothing.
    GameplayCoreState& core = pack.core;
    // The answer comes after this context and its PackContext are gone, so the desk is copied.
    // Capturing core by reference binds to the game's own state, not to the local name.
    ctx.sendRunConsume = [desk = pack.desk, &core](const std::vector<std::pair<std::string, std::int32_t>>& items) {
        // The claim is always true, as there is nothing to claim here: only the mission and
        // session tests in sendRunConsume can drop the answer.
        sendRunConsume(desk, items, [] { return true; },
                       [&core](bool agreed, const std::string& reason) { runConsumeAnswered(core, agreed, reason); });
    };
    return ctx;
}

}  // namespace

bool Game::consumeRunItem(ItemType type, int count) {
    std::vector<SoundCue> cues;
    InventoryContext ctx = runInventoryContext(packContextOf(*this), cues);
    // This result is the item rules' own, given at once; the service's word on the consume comes
    // later through runConsumeAnswered and cannot change it.
    const bool ok = vn::consumeRunItem(ctx, type, count);
    playCues(audio, cues);
    return ok;
}

void Game::useMedkit() {
    std::vector<SoundCue> cues;
    // Takes the run context for the same reason as consumeRunItem: the plain one has no
    // sendRunConsume set here, so the use would not be sent through it.
    InventoryContext ctx = runInventoryContext(packContextOf(*this), cues);
    vn::useMedkit(ctx);
    playCues(audio, cues);
}

void salvageSelectedWorkbenchItem(const PackContext& pack) {
    std::vector<SoundCue> cues;
    InventoryContext ctx = inventoryContextOf(pack, cues);
    vn::salvageSelectedWorkbenchItem(ctx);
    playCues(pack.audio, cues);
}

void Game::salvageSelectedWorkbenchItem() { vn::salvageSelectedWorkbenchItem(packContextOf(*this)); }

int Game::localSalvageValue(const ItemStack& stack) const { return vn::localSalvageValue(stack); }

VariantStats Game::equippedGearVariantStats() const { return vn::equippedGearVariantStats(core.profile); }

}  // namespace vn
