// The item operations between the world and the player's equipment: which container an
// operation works on, equipping and unequipping, moving between pack and stash, fitting and
// removing weapon mods, using items up in a run, and salvage. The rules are free functions
// over the state groups (sounds handed back as cues, the service and the save reached through
// the context) so they run without a window. Every refusal leaves the containers and the
// equipment as they were and says why in the status line; online operations change nothing
// locally until the service has answered.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/item_variants.h"
#include "core/online_records.h"
#include "game/rules/game_state.h"
#include "game/rules/items/world_loot.h"

namespace vn {

enum class InventoryArea : std::int32_t { Pack = 1, Stash = 2 };

inline constexpr std::size_t STASH_CAPACITY = 36;
inline constexpr std::size_t PACK_CAPACITY = 16;
inline constexpr std::uint64_t SALVAGE_ARM_MS = 3500;

struct InventoryContext;

// An item request for the service: what it asks and the items it names.
enum class InventoryAsk { equip, unequip, move, salvage, installMod, removeMod };
struct InventoryRequest {
    InventoryAsk ask = InventoryAsk::equip;
    std::string itemUuid;  // the item, or the weapon a mod is fitted to or taken from
    std::string location;  // where a move puts it
    std::string modUuid;   // the mod fitted
    std::int32_t modSlot = 0;
};
// The service's answer, in a context built when it is in: whether it went through, the scrap a
// salvage gained, and the reason when it did not.
using InventoryAnswered =
    std::function<void(InventoryContext& ctx, bool ok, std::int32_t scrapGained, const std::string& reason)>;

// The service as the item operations see it: the session, its records of the character's items
// and the item requests. send hands a request over with what to do with its answer, which may come
// frames later in a new context; it returns false when nothing was sent (another request holds
// the channel it needs, and the game said so) or the answer is already in and said no.
// The game builds one over its online client.
struct InventoryService {
    std::function<bool()> signedIn;  // signed in with a character
    std::function<const std::vector<OnlineInventoryItem>&()> items;
    std::function<bool(InventoryContext& ctx, const InventoryRequest& request, InventoryAnswered answered)> send;
    std::function<bool(const std::vector<std::pair<std::string, std::int32_t>>& items)> consumeItems;
    std::function<std::string()> lastError;
};

struct InventoryContext {
    GameplayCoreState& core;
    DragState& drag;
    SafeRoomUiState& safeRoomUi;
    OnlineRuntimeState& online;
    CombatLoadoutState& combat;
    InventoryService service;
    std::vector<SoundCue>& sounds;
    // Rebuilds the profile from the service's records after an online success.
    std::function<void()> applyOnlineLoadout;
    // Saves the progression; called only when signed in with a character.
    std::function<bool()> persist;
    // Full energy of the equipped shield module.
    std::function<float()> shieldMaxEnergy;
    std::uint64_t nowMs = 0;  // the tick count for the salvage arming record
    bool playerDowned = false;
    // Sends the service's consume of (uuid, amount) pairs for items used up in a run; the run does
    // not wait for it, a refusal is said by runConsumeAnswered. Empty: the service's consumeItems
    // is asked at once and the item stays on refusal.
    std::function<void(const std::vector<std::pair<std::string, std::int32_t>>& items)> sendRunConsume = nullptr;
};

// The largest part of the stack the container still takes (binary search on the count),
// added for real; returns the count added.
int addMeasured(std::vector<ItemStack>& container, const ItemStack& stack, std::size_t capacity);

// The selection after a move by (dx, dy) in the pack (focus 1) or stash (focus 2) grid;
// any other focus keeps it.
int movedInventorySelection(int selection, int focus, int dx, int dy);

int localSalvageValue(const ItemStack& stack);

// The armour rolls of the worn pieces, with the set bonus when all three form a set.
VariantStats equippedGearVariantStats(const Profile& profile);

// The container an area names here, or nullptr.
std::vector<ItemStack>* resolveInventoryArea(InventoryContext& ctx, InventoryArea area);

// Armour, melee weapons, shield modules, firearms and exotics; anything else cannot be worn.
bool itemEquippable(ItemType t);
// Refuses an item that cannot be worn before anything is asked (the caller says so in words).
bool equipFromInventory(InventoryContext& ctx, InventoryArea area, int index);
bool unequipEquipmentSlot(InventoryContext& ctx, int slot);
bool transferInventoryItem(InventoryContext& ctx, InventoryArea from, int index, InventoryArea to);
bool installModFromInventory(InventoryContext& ctx, InventoryArea area, int index);
bool removeInstalledMod(InventoryContext& ctx, int modSlot);
// Takes count items of type from the run pack; online their served stacks are consumed on the
// service too. False when the pack holds too few, or the service asked at once refused.
bool consumeRunItem(InventoryContext& ctx, ItemType type, int count);
// The service's answer to a consume sent in a run: a refusal says why on the banner.
void runConsumeAnswered(GameplayCoreState& core, bool agreed, const std::string& reason);
void useMedkit(InventoryContext& ctx);
void inventoryContextAction(InventoryContext& ctx);
void salvageSelectedWorkbenchItem(InventoryContext& ctx);

}  // namespace vn
