// The service-hosted branches of the safe-room economy: module upgrades, the room expansion and
// crafting and research in a room the service hosts. The service decides; the profile is rebuilt
// from its answer only after success. The asks run on the request queue's worker, the reports on
// the frame thread once the answer's state is in the game's client.
#include "game/service/online_economy.h"

#include <algorithm>
#include <string>

#include "core/items.h"
#include "game/rules/safe_room/base_modules.h"
#include "game/rules/safe_room/blueprints.h"
#include "game/rules/safe_room/fabricator.h"
#include "game/rules/service_error_words.h"

namespace vn {

namespace {

// Splits the service-hosted station actions into an ask on the worker's client and a report on the
// game's, with a check beforehand where something can be refused locally. StationAsked carries the
// outcome between the two, but the reason for a failure is read from the client's lastError, so
// the answer's state must be taken over before the report runs. A failed ask leaves the profile
// and the selections as they were. After success the module upgrade mirrors the base state and the
// expansion sets the scrap, while crafting and research refill the profile through the copy hooks,
// skipping a hook that is not set.
void copyBack(const OnlineProfileCopies& copies, bool blueprints) {
    if (copies.applyLoadout) copies.applyLoadout();
    if (blueprints && copies.syncBlueprints) copies.syncBlueprints();
}

}  // namespace

// An empty result means the ask may be sent. Only ownership is checked, so a lack of scrap or
// level shows up later as the service's error.
std::optional<ActionReport> moduleUpgradeRefusal(const OnlineClient& client) {
    if (client.visitIsOwner) return std::nullopt;
    return soundReport("ONLY THE BASE OWNER CAN UPGRADE", 1.8f, Sfx::uiBack, 0.55f, 1.0f);
}

StationAsked askModuleUpgrade(OnlineClient& worker, int module) {
    // The service checks level, requirements and scrap; nothing is decided here first.
    StationAsked asked;
    asked.ok = worker.upgradeBaseModule(clampModuleIndex(module));
    if (!asked.ok) return asked;
    // Only this read's outcome is kept, as the report needs the new levels. The result of the
    // operatives' read after it is dropped, and neither read can turn a completed upgrade into a
    // failed one.
    asked.refreshed = worker.refreshBaseState();
    worker.refreshCharacters();
    return asked;
}

ActionReport moduleUpgradeReport(const StationAsked& asked, const OnlineClient& client, Profile& profile, int module,
                                 int before) {
    // Clamped the same way as in askModuleUpgrade, so the words name the module that was asked
    // for.
    const int m = clampModuleIndex(module);
    if (!asked.ok) {
        return soundReport("UPGRADE ERROR // " + reasonInWords(client.lastError), 2.1f, Sfx::uiBack, 0.55f, 1.0f);
    }
    if (!asked.refreshed) {
        // The service has upgraded (and charged) already; only the copy of its levels is missing,
        // so "unchanged" would tell the player the opposite of what happened.
        return soundReport(std::string(moduleDisplayName(m)) + " UPGRADED // SERVER SAVED // REFRESH FAILED", 2.4f,
                           Sfx::relayActivate, 0.8f, 0.96f);
    }
    // Has to come before moduleLevel, which reads the level from the profile. After a failed read
    // it is not reached, and the profile keeps its old levels.
    mirrorOnlineBaseState(client, profile);
    const int after = moduleLevel(profile, m);
    ActionReport report = soundReport(std::string(moduleDisplayName(m)) + " LV" + std::to_string(after) +
                                          " ONLINE // SERVER SAVED",
                                      2.4f, Sfx::relayActivate, 0.8f, 0.96f);
    // With before at 2, a level of 3 now is announced as LV3, while a level still at 2 swaps in
    // the unchanged text and a shorter time. The sound stays the same.
    if (after == before) {
        report.status = "UPGRADE STATE UNCHANGED";
        report.seconds = 1.5f;
    }
    return report;
}

std::optional<ExpansionOutcome> expansionRefusal(const OnlineClient& client) {
    // Levels up to 2 may ask for one more room; from 3 on it is refused, which matches the three
    // prices the report can pick from.
    if (client.expansionLevel <= 2) return std::nullopt;
    return ExpansionOutcome{"BASE EXPANSION MAX", false};
}

StationAsked askRoomExpansion(OnlineClient& worker) {
    StationAsked asked;
    asked.ok = worker.expandSafeRoom();
    if (!asked.ok) return asked;
    // Kept before the reads below, which work on the same client and whose results are dropped.
    // The report thus has the balance the purchase left, whatever they bring.
    asked.balance = worker.scrap;
    worker.refreshBaseState();
    worker.refreshSafeRoomCustomization(worker.characterId);
    return asked;
}

ExpansionOutcome roomExpansionReport(const StationAsked& asked, const OnlineClient& client, Profile& profile, int built) {
    ExpansionOutcome outcome;
    if (!asked.ok) {
        outcome.onlineStatus = "EXPANSION ERROR // " + reasonInWords(client.lastError);
        return outcome;
    }
    // The balance is set from the service, not reduced by the price; the price below serves only
    // the text.
    profile.scrap = asked.balance;
    // built counts the rooms before the purchase, so 0 picks the first price and 2 the third. The
    // clamp keeps a count outside that range within the table.
    const int price = EXPANSION_COSTS[static_cast<std::size_t>(std::clamp(built, 0, 2))];
    outcome.onlineStatus = "NEW EXTRA ROOM BUILT // -" + std::to_string(price) + " SCRAP";
    outcome.built = true;
    return outcome;
}

// Hands out a copy of the blueprint's own values instead of its index, so the worker needs neither
// the profile nor an unchanged list order.
std::optional<BlueprintCraft> blueprintCraftOf(const Profile& profile, int index) {
    if (index < 0 || index >= static_cast<int>(profile.blueprints.size())) return std::nullopt;
    const Blueprint& bp = profile.blueprints[static_cast<std::size_t>(index)];
    return BlueprintCraft{static_cast<std::int32_t>(bp.type), static_cast<std::int32_t>(bp.rarity), bp.family};
}

StationAsked askBlueprintCraft(OnlineClient& worker, const BlueprintCraft& craft) {
    // Only ok is filled in; the other fields keep their defaults, so a balance of 0 here says
    // nothing about the scrap.
    return StationAsked{worker.craftBlueprint(craft.type, craft.rarity, craft.family)};
}

ActionReport blueprintCraftReport(const StationAsked& asked, const OnlineClient& client, const OnlineProfileCopies& copies) {
    if (!asked.ok) {
        return soundReport("FABRICATION ERROR // " + reasonInWords(client.lastError), 2.0f, Sfx::uiBack, 0.5f, 1.0f);
    }
    copyBack(copies, true);
    return soundReport("FABRICATED ONLINE // DELIVERED TO SECURE STASH", 2.3f, Sfx::uiConfirm, 0.68f, 1.0f);
}

StationAsked askResearch(OnlineClient& worker) {
    StationAsked asked;
    asked.ok = worker.researchBlueprint();
    // The result is dropped: once the research went through it counts as a success, even if this
    // read fails.
    if (asked.ok) worker.refreshInventory();
    return asked;
}

ActionReport researchReport(const StationAsked& asked, const OnlineClient& client, const Profile& profile,
                            int& researchSelection, const OnlineProfileCopies& copies) {
    if (!asked.ok) {
        return soundReport("RESEARCH ERROR // " + reasonInWords(client.lastError), 2.0f, Sfx::uiBack, 0.5f, 1.0f);
    }
    copyBack(copies, true);
    // Taken after copyBack, since the hook may have refilled the blueprints even though the
    // profile is const here. An earlier index could miss the new one.
    researchSelection = lastBlueprintIndex(profile);
    return soundReport("ONLINE BLUEPRINT DISCOVERED // ARCHIVED", 2.5f, Sfx::relayActivate, 0.78f, 1.03f);
}

std::optional<ActionReport> reverseEngineerRefusal(const Profile& profile, bool fromStash, int inventorySelection) {
    const std::vector<ItemStack>& list = fromStash ? profile.stash : profile.pack;
    // This check must stand first, because the next one indexes the list without testing the
    // range.
    if (!cellHoldsItem(list, inventorySelection)) {
        return silentReport("SELECT AN ITEM TO ANALYZE", 1.4f);
    }
    // Both service calls name the item by its uuid, so an item without one cannot be asked about.
    if (list[static_cast<std::size_t>(inventorySelection)].uuid.empty()) {
        return silentReport("SERVER ITEM ID MISSING // REFRESH INVENTORY", 1.8f);
    }
    return std::nullopt;
}

// Indexes without a check, so reverseEngineerRefusal must first have let the same list and
// selection through. The uuid is copied, so the job does not depend on the profile's list.
ReverseEngineering reverseEngineeringOf(const Profile& profile, bool fromStash, int inventorySelection) {
    const ItemStack& item = (fromStash ? profile.stash : profile.pack)[static_cast<std::size_t>(inventorySelection)];
    return ReverseEngineering{item.uuid, item.type == ItemType::encryptedBlueprint};
}

StationAsked askReverseEngineer(OnlineClient& worker, const ReverseEngineering& item) {
    const bool ok = item.encrypted ? worker.archiveBlueprintDrop(item.uuid) : worker.reverseEngineerBlueprint(item.uuid);
    return StationAsked{ok};
}

ActionReport reverseEngineerReport(const StationAsked& asked, const ReverseEngineering& item,
                                   const OnlineClient& client, const Profile& profile, int& inventorySelection,
                                   int& researchSelection, const OnlineProfileCopies& copies) {
    if (!asked.ok) {
        const std::string prefix = item.encrypted ? "BLUEPRINT ARCHIVE ERROR // " : "RESEARCH ERROR // ";
        return soundReport(prefix + reasonInWords(client.lastError), 2.0f, Sfx::uiBack, 0.5f, 1.0f);
    }
    copyBack(copies, true);
    // The cell selected before may hold another item, or none, once the lists are refilled, so the
    // selection goes back to the first cell.
    inventorySelection = 0;
    researchSelection = lastBlueprintIndex(profile);
    return soundReport(item.encrypted ? "ENEMY BLUEPRINT DECRYPTED + ARCHIVED"
                                      : "REVERSE ENGINEERING COMPLETE // BLUEPRINT ARCHIVED",
                       2.6f, Sfx::relayActivate, 0.76f, 0.92f);
}

// The index counts within the table that lunar picks, so the same number means a different recipe
// in each. The range is tested first, which keeps the table access after it in bounds.
bool recipeAskable(const Profile& profile, int index, bool lunar) {
    // A row drawn disabled does nothing.
    if (lunar) {
        return index >= 0 && index < LUNAR_RECIPE_COUNT &&
               lunarRecipeEnabled(LUNAR_RECIPES[static_cast<std::size_t>(index)], profile);
    }
    return index >= 0 && index < FABRICATOR_RECIPE_COUNT &&
           recipeEnabled(fabricatorRecipes()[static_cast<std::size_t>(index)], profile);
}

// The index goes out unchecked, so recipeAskable has to be asked first with the same index and
// lunar.
StationAsked askRecipeCraft(OnlineClient& worker, int index, bool lunar) {
    const bool ok = lunar ? worker.craftLunarFabricatorRecipe(index) : worker.craftFabricatorRecipe(index);
    return StationAsked{ok};
}

ActionReport recipeCraftReport(const StationAsked& asked, const OnlineClient& client, int index, bool lunar,
                               const OnlineProfileCopies& copies) {
    if (!asked.ok) {
        if (lunar) {
            return soundReport("LUNAR FAB ERROR // " + reasonInWords(client.lastError), 2.0f, Sfx::uiBack, 0.5f, 0.94f);
        }
        return soundReport("FABRICATOR ERROR // " + reasonInWords(client.lastError), 2.0f, Sfx::uiBack, 0.48f, 1.0f);
    }
    // Only the loadout is copied back; a recipe craft leaves the blueprint hook uncalled.
    copyBack(copies, false);
    // The name is looked up again by index, so index and lunar must be those the craft was asked
    // with.
    if (lunar) {
        return soundReport(std::string("LUNAR TECH FABRICATED // ") + LUNAR_RECIPES[static_cast<std::size_t>(index)].name,
                           2.1f, Sfx::relayActivate, 0.72f, 1.16f);
    }
    return soundReport(std::string("FABRICATED // ") + fabricatorRecipes()[static_cast<std::size_t>(index)].name +
                           " // SECURE STASH",
                       2.0f, Sfx::uiConfirm, 0.66f, 1.0f);
}

}  // namespace vn
