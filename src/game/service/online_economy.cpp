// The service-hosted branches of the safe-room economy: module upgrades, the room expansion and
// crafting and research in a room the service hosts. The service decides; the profile is rebuilt
// from its answer only after success.
#include "game/service/online_economy.h"

#include <algorithm>
#include <string>

#include "core/items.h"
#include "game/rules/base_modules.h"
#include "game/rules/blueprints.h"
#include "game/rules/fabricator.h"
#include "game/rules/service_error_words.h"

namespace vn {

ActionReport upgradeModuleOnline(OnlineClient& client, const Profile& profile, int module,
                                 const std::function<void()>& applyBaseState) {
    const int m = clampModuleIndex(module);
    if (!client.visitIsOwner) return soundReport("ONLY THE BASE OWNER CAN UPGRADE", 1.8f, Sfx::uiBack, 0.55f, 1.0f);
    // The service checks level, requirements and scrap; nothing is decided here first.
    const int before = moduleLevel(profile, m);
    if (!client.upgradeBaseModule(m)) {
        return soundReport("UPGRADE ERROR // " + reasonInWords(client.lastError), 2.1f, Sfx::uiBack, 0.55f, 1.0f);
    }
    const bool refreshed = client.refreshBaseState();
    if (refreshed && applyBaseState) applyBaseState();
    client.refreshCharacters();
    if (!refreshed) {
        // The service has upgraded (and charged) already; only the copy of its levels is missing,
        // so "unchanged" would tell the player the opposite of what happened.
        return soundReport(std::string(moduleDisplayName(m)) + " UPGRADED // SERVER SAVED // REFRESH FAILED", 2.4f,
                           Sfx::relayActivate, 0.8f, 0.96f);
    }
    const int after = moduleLevel(profile, m);
    ActionReport report = soundReport(std::string(moduleDisplayName(m)) + " LV" + std::to_string(after) +
                                          " ONLINE // SERVER SAVED",
                                      2.4f, Sfx::relayActivate, 0.8f, 0.96f);
    if (after == before) {
        report.status = "UPGRADE STATE UNCHANGED";
        report.seconds = 1.5f;
    }
    return report;
}

ExpansionOutcome expandSafeRoomOnline(OnlineClient& client, Profile& profile) {
    ExpansionOutcome outcome;
    const int built = client.expansionLevel;
    if (built > 2) {
        outcome.onlineStatus = "BASE EXPANSION MAX";
        return outcome;
    }
    if (!client.expandSafeRoom()) {
        outcome.onlineStatus = "EXPANSION ERROR // " + reasonInWords(client.lastError);
        return outcome;
    }
    profile.scrap = client.scrap;
    client.refreshBaseState();
    client.refreshSafeRoomCustomization(client.characterId);
    const int price = EXPANSION_COSTS[static_cast<std::size_t>(std::clamp(built, 0, 2))];
    outcome.onlineStatus = "NEW EXTRA ROOM BUILT // -" + std::to_string(price) + " SCRAP";
    outcome.built = true;
    return outcome;
}

std::optional<ActionReport> craftBlueprintOnline(OnlineClient& client, const Profile& profile, int index,
                                                 const OnlineProfileCopies& copies) {
    if (index < 0 || index >= static_cast<int>(profile.blueprints.size())) return std::nullopt;
    const Blueprint bp = profile.blueprints[static_cast<std::size_t>(index)];
    if (!client.craftBlueprint(static_cast<int>(bp.type), static_cast<int>(bp.rarity), bp.family)) {
        return soundReport("FABRICATION ERROR // " + reasonInWords(client.lastError), 2.0f, Sfx::uiBack, 0.5f, 1.0f);
    }
    if (copies.applyLoadout) copies.applyLoadout();
    if (copies.syncBlueprints) copies.syncBlueprints();
    return soundReport("FABRICATED ONLINE // DELIVERED TO SECURE STASH", 2.3f, Sfx::uiConfirm, 0.68f, 1.0f);
}

ActionReport researchOnline(OnlineClient& client, const Profile& profile, int& researchSelection,
                            const OnlineProfileCopies& copies) {
    if (!client.researchBlueprint()) {
        return soundReport("RESEARCH ERROR // " + reasonInWords(client.lastError), 2.0f, Sfx::uiBack, 0.5f, 1.0f);
    }
    client.refreshInventory();
    if (copies.applyLoadout) copies.applyLoadout();
    if (copies.syncBlueprints) copies.syncBlueprints();
    researchSelection = lastBlueprintIndex(profile);
    return soundReport("ONLINE BLUEPRINT DISCOVERED // ARCHIVED", 2.5f, Sfx::relayActivate, 0.78f, 1.03f);
}

ActionReport reverseEngineerOnline(OnlineClient& client, const Profile& profile, bool fromStash, int& inventorySelection,
                                   int& researchSelection, const OnlineProfileCopies& copies) {
    const std::vector<ItemStack>& list = fromStash ? profile.stash : profile.pack;
    if (inventorySelection < 0 || inventorySelection >= static_cast<int>(list.size())) {
        return silentReport("SELECT AN ITEM TO ANALYZE", 1.4f);
    }
    const ItemStack& item = list[static_cast<std::size_t>(inventorySelection)];
    if (item.uuid.empty()) return silentReport("SERVER ITEM ID MISSING // REFRESH INVENTORY", 1.8f);
    const bool encrypted = item.type == ItemType::encryptedBlueprint;
    // Copied: the profile may be rebuilt below, and the item with it.
    const std::string uuid = item.uuid;
    const bool ok = encrypted ? client.archiveBlueprintDrop(uuid) : client.reverseEngineerBlueprint(uuid);
    if (!ok) {
        const std::string prefix = encrypted ? "BLUEPRINT ARCHIVE ERROR // " : "RESEARCH ERROR // ";
        return soundReport(prefix + reasonInWords(client.lastError), 2.0f, Sfx::uiBack, 0.5f, 1.0f);
    }
    if (copies.applyLoadout) copies.applyLoadout();
    if (copies.syncBlueprints) copies.syncBlueprints();
    inventorySelection = 0;
    researchSelection = lastBlueprintIndex(profile);
    return soundReport(encrypted ? "ENEMY BLUEPRINT DECRYPTED + ARCHIVED" : "REVERSE ENGINEERING COMPLETE // BLUEPRINT ARCHIVED",
                       2.6f, Sfx::relayActivate, 0.76f, 0.92f);
}

std::optional<ActionReport> craftRecipeOnline(OnlineClient& client, const Profile& profile, int index,
                                              const OnlineProfileCopies& copies) {
    if (index < 0 || index >= FABRICATOR_RECIPE_COUNT) return std::nullopt;
    // A row drawn disabled does nothing.
    if (!recipeEnabled(fabricatorRecipes()[static_cast<std::size_t>(index)], profile)) return std::nullopt;
    if (!client.craftFabricatorRecipe(index)) {
        return soundReport("FABRICATOR ERROR // " + reasonInWords(client.lastError), 2.0f, Sfx::uiBack, 0.48f, 1.0f);
    }
    if (copies.applyLoadout) copies.applyLoadout();
    const char* name = fabricatorRecipes()[static_cast<std::size_t>(index)].name;
    return soundReport(std::string("FABRICATED // ") + name + " // SECURE STASH", 2.0f, Sfx::uiConfirm, 0.66f, 1.0f);
}

std::optional<ActionReport> craftLunarRecipeOnline(OnlineClient& client, const Profile& profile, int index,
                                                   const OnlineProfileCopies& copies) {
    if (index < 0 || index >= LUNAR_RECIPE_COUNT) return std::nullopt;
    if (!lunarRecipeEnabled(LUNAR_RECIPES[static_cast<std::size_t>(index)], profile)) return std::nullopt;
    if (!client.craftLunarFabricatorRecipe(index)) {
        return soundReport("LUNAR FAB ERROR // " + reasonInWords(client.lastError), 2.0f, Sfx::uiBack, 0.5f, 0.94f);
    }
    if (copies.applyLoadout) copies.applyLoadout();
    const char* name = LUNAR_RECIPES[static_cast<std::size_t>(index)].name;
    return soundReport(std::string("LUNAR TECH FABRICATED // ") + name, 2.1f, Sfx::relayActivate, 0.72f, 1.16f);
}

}  // namespace vn
