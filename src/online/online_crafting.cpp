// Crafting stations on the service's copy of the inventory: workbench salvage and weapon mods,
// the two fabricators, and the blueprint archive (research, archive, reverse-engineer, craft).
#include "online/online_client.h"

#include <algorithm>

#include "online/answer_fields.h"
#include "online/json_reader.h"
#include "online/request_forms.h"

namespace vn {
namespace {

// The service numbers blueprint families; the game keys them by that number in the upper half.
void parseBlueprintPayload(const std::string& answer, std::vector<OnlineBlueprint>& list) {
    // The archive is replaced, not merged, so a text without blueprint objects would leave it
    // empty. That is why readInventoryDocument looks for the key before calling this.
    list.clear();
    for (const std::string& object : jsonObjects(answer, "blueprints")) {
        OnlineBlueprint blueprint;
        blueprint.type = readAnswerI32(object, "type", 0);
        blueprint.rarity = readAnswerI32(object, "rarity", 0);
        // A negative number is raised to 0 before the unsigned cast, since -1 would otherwise fill
        // the whole upper half with ones. Family 3 is stored as 3 << 32, which is 12884901888, and
        // craftBlueprint shifts it back to 3 for the request.
        const std::int64_t family = std::max<std::int64_t>(jsonInt(object, "family", 0), 0);
        blueprint.family = static_cast<std::uint64_t>(family) << 32;
        blueprint.source = jsonString(object, "source");
        list.push_back(std::move(blueprint));
    }
}


// The blueprint answers carry the archive and the inventory document in one text.
bool postBlueprintAction(OnlineClient& client, const std::string& route, const std::string& form) {
    std::string answer;
    if (!client.post(route, form, answer, true)) return false;
    parseBlueprintPayload(answer, client.blueprints);
    return client.applyInventoryResponse(answer);
}

}  // namespace

namespace {

// The inventory document, with the blueprint archive taken from it; an answer without an archive
// keeps the cached one.
bool readInventoryDocument(OnlineClient& client, std::string& answer) {
    // Character ids start at 1, so 0 means that no operative is selected and no request is made.
    if (client.characterId < 1) {
        client.lastError = "character_required";
        return false;
    }
    if (!client.get("inventory/list", characterIdField(client.characterId), answer, true)) return false;
    // The quotes are part of the search, so only the complete name matches and not a longer name
    // that contains it.
    if (answer.find("\"blueprints\"") != std::string::npos) parseBlueprintPayload(answer, client.blueprints);
    return true;
}

}  // namespace

// Takes the archive and the balance but leaves items, mailbox and skills as cached, although the
// same document carries them. Use refreshInventoryAndBlueprints when those must be renewed too.
bool OnlineClient::refreshBlueprints() {
    std::string answer;
    if (!readInventoryDocument(*this, answer)) return false;
    scrap = readAnswerI32(answer, "scrap", scrap);
    return true;
}

bool OnlineClient::refreshInventoryAndBlueprints() {
    std::string answer;
    if (!readInventoryDocument(*this, answer)) return false;
    return applyInventoryResponse(answer);
}

// Posts by itself instead of through postInventoryAction, because that helper keeps the answer to
// itself and scrap_gained has to be read from it.
bool OnlineClient::salvageItem(const std::string& itemUuid, std::int32_t* scrapGained) {
    std::string answer;
    if (!post("workbench/salvage", characterIdField(characterId) + "&item_uuid=" + urlEncode(itemUuid), answer, true)) {
        return false;
    }
    // The pointer may be null. It is written before the inventory document is checked, so it can
    // hold a value even when the method returns false; after a failed post it is untouched.
    if (scrapGained) *scrapGained = readAnswerI32(answer, "scrap_gained", 0);
    return applyInventoryResponse(answer);
}

bool OnlineClient::installWeaponMod(const std::string& weaponUuid, const std::string& modUuid) {
    return postInventoryAction(*this, "workbench/mod_install",
                               characterIdField(characterId) + "&weapon_uuid=" + urlEncode(weaponUuid) +
                                   "&mod_uuid=" + urlEncode(modUuid));
}

// An out-of-range slot is not refused but moved to the nearest of the four: 7 is sent as 3 and -1
// as 0.
bool OnlineClient::removeWeaponMod(const std::string& weaponUuid, std::int32_t slot) {
    return postInventoryAction(*this, "workbench/mod_remove",
                               characterIdField(characterId) + "&weapon_uuid=" + urlEncode(weaponUuid) +
                                   "&slot=" + std::to_string(std::clamp(slot, 0, 3)));
}

bool OnlineClient::craftFabricatorRecipe(std::int32_t recipe) {
    return postInventoryAction(*this, "fabricator/craft",
                               characterIdField(characterId) + "&recipe=" + std::to_string(recipe));
}

bool OnlineClient::craftLunarFabricatorRecipe(std::int32_t recipe) {
    return postInventoryAction(*this, "fabricator/lunar_craft",
                               characterIdField(characterId) + "&recipe=" + std::to_string(recipe));
}

// Takes only the archive and the balance from the answer, so the cached items stay as they were.
// The other blueprint actions go through postBlueprintAction and renew the inventory as well.
bool OnlineClient::researchBlueprint() {
    std::string answer;
    if (!post("blueprint/research", characterIdField(characterId), answer, true)) return false;
    parseBlueprintPayload(answer, blueprints);
    scrap = readAnswerI32(answer, "scrap", scrap);
    return true;
}

bool OnlineClient::archiveBlueprintDrop(const std::string& itemUuid) {
    return postBlueprintAction(*this, "blueprint/archive_drop",
                               characterIdField(characterId) + "&item_uuid=" + urlEncode(itemUuid));
}

bool OnlineClient::reverseEngineerBlueprint(const std::string& itemUuid) {
    return postBlueprintAction(*this, "blueprint/reverse_engineer",
                               characterIdField(characterId) + "&item_uuid=" + urlEncode(itemUuid));
}

// The family is expected in the game's form, with the number in the upper half. The shift drops
// the lower half, so a plain 3 passed here would be sent as 0.
bool OnlineClient::craftBlueprint(std::int32_t type, std::int32_t rarity, std::uint64_t family) {
    return postBlueprintAction(*this, "blueprint/craft",
                               characterIdField(characterId) + "&type=" + std::to_string(type) +
                                   "&rarity=" + std::to_string(rarity) + "&family=" + std::to_string(family >> 32));
}

}  // namespace vn
