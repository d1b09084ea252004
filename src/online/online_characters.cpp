// Characters of the account: the list with each character's appearance, selection, creation,
// deletion, and the selected character's colours and skins.
#include "online/online_client.h"

#include <algorithm>
#include <limits>

#include "core/items.h"
#include "core/profile.h"
#include "online/answer_checks.h"
#include "online/answer_fields.h"
#include "online/json_reader.h"
#include "online/request_deadline.h"

namespace vn {
namespace {

// Service numbers land in 32-bit fields: clamp instead of wrapping an out-of-range value.
std::int32_t toI32(std::int64_t value) {
    // The clamp has to happen in 64 bits, before the cast: 5000000000 becomes 2147483647, where a
    // bare cast would give 705032704.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Two limits work in a row: jsonInt saturates an overlong digit run at 64 bits, then toI32 brings
// it into 32 bits. A missing or malformed value gives the fallback unchanged.
std::int32_t readI32(std::string_view text, std::string_view key, std::int32_t fallback) {
    return toI32(jsonInt(text, key, fallback));
}

// The twelve appearance values shared by a character summary and the customization record.
template <typename From, typename To>
void copyAppearance(const From& from, To& to) {
    // Used in both directions, from list to customization and back, so both types need the same
    // field names. Title, owned skins and the tester flag are not copied. A new appearance value
    // has to be added here, in both readers below, in SUMMARY_FIELDS and, if it can be saved, in
    // saveCustomization.
    to.bodyColor = from.bodyColor;
    to.armorColor = from.armorColor;
    to.helmetColor = from.helmetColor;
    to.accentColor = from.accentColor;
    to.visorColor = from.visorColor;
    to.gloveColor = from.gloveColor;
    to.bootColor = from.bootColor;
    to.shoulderColor = from.shoulderColor;
    to.backpackColor = from.backpackColor;
    to.glowColor = from.glowColor;
    to.playerSkinId = from.playerSkinId;
    to.weaponSkinId = from.weaponSkinId;
}

// Appearance from an answer with the defaults of a fresh read: helmet and shoulder follow the
// armor colour when the service leaves them out.
template <typename To>
void readAppearanceWithDefaults(std::string_view text, To& to) {
    to.bodyColor = readI32(text, "body_color", 0);
    to.armorColor = readI32(text, "armor_color", 0);
    // Armour must be read before this line because it is the fallback: with armor_color 5 and no
    // helmet_color, the helmet becomes 5. The shoulder below depends on the same order.
    to.helmetColor = readI32(text, "helmet_color", to.armorColor);
    to.accentColor = readI32(text, "accent_color", 0);
    to.visorColor = readI32(text, "visor_color", 7);
    to.gloveColor = readI32(text, "glove_color", 11);
    to.bootColor = readI32(text, "boot_color", 11);
    to.shoulderColor = readI32(text, "shoulder_color", to.armorColor);
    to.backpackColor = readI32(text, "backpack_color", 11);
    to.glowColor = readI32(text, "glow_color", 7);
    to.playerSkinId = readI32(text, "player_skin_id", 0);
    to.weaponSkinId = readI32(text, "weapon_skin_id", 0);
}

// Appearance from an answer over the current values: missing keys keep what is there.
template <typename To>
void readAppearanceOverCurrent(std::string_view text, To& to) {
    to.bodyColor = readI32(text, "body_color", to.bodyColor);
    to.armorColor = readI32(text, "armor_color", to.armorColor);
    // A missing helmet colour keeps the helmet's own current value here and does not follow the
    // armour, even when the armour colour has just changed.
    to.helmetColor = readI32(text, "helmet_color", to.helmetColor);
    to.accentColor = readI32(text, "accent_color", to.accentColor);
    to.visorColor = readI32(text, "visor_color", to.visorColor);
    to.gloveColor = readI32(text, "glove_color", to.gloveColor);
    to.bootColor = readI32(text, "boot_color", to.bootColor);
    to.shoulderColor = readI32(text, "shoulder_color", to.shoulderColor);
    to.backpackColor = readI32(text, "backpack_color", to.backpackColor);
    to.glowColor = readI32(text, "glow_color", to.glowColor);
    to.playerSkinId = readI32(text, "player_skin_id", to.playerSkinId);
    to.weaponSkinId = readI32(text, "weapon_skin_id", to.weaponSkinId);
}

// Expects one element of the characters array that has already passed SUMMARY_FIELDS. A missing id
// reads as 0, which the caller drops; level and safe room level start at 1, the lowest value the
// field table allows.
OnlineCharacterSummary readSummary(std::string_view object) {
    OnlineCharacterSummary summary;
    summary.id = jsonInt(object, "id", 0);
    summary.name = jsonString(object, "name");
    summary.equippedTitle = jsonString(object, "equipped_title");
    summary.level = readI32(object, "level", 1);
    readAppearanceWithDefaults(object, summary);
    // The variants are checked as UnsignedBits and have a reader of their own. readI32 would clamp
    // a value such as 3000000000 to 2147483647 and so change its bits.
    summary.armorVariant = readAnswerSeed(object, "armor_variant");
    summary.helmetVariant = readAnswerSeed(object, "helmet_variant");
    summary.utilityVariant = readAnswerSeed(object, "utility_variant");
    summary.armorRarity = readI32(object, "armor_rarity", 0);
    summary.helmetRarity = readI32(object, "helmet_rarity", 0);
    summary.utilityRarity = readI32(object, "utility_rarity", 0);
    summary.xp = jsonInt(object, "xp", 0);
    summary.scrap = readI32(object, "scrap", 0);
    summary.safeRoomLevel = readI32(object, "safe_room_level", 1);
    summary.extracts = readI32(object, "extracts", 0);
    summary.deaths = readI32(object, "deaths", 0);
    return summary;
}

std::vector<OnlineOwnedCosmetic> readOwnedCosmetics(std::string_view answer, std::string_view key) {
    std::vector<OnlineOwnedCosmetic> owned;
    for (const std::string& object : jsonObjects(answer, key)) {
        OnlineOwnedCosmetic cosmetic;
        cosmetic.id = readI32(object, "id", 0);
        cosmetic.source = jsonString(object, "source");
        // Entries without a positive id are left out, so a missing or broken id never counts as an
        // owned skin. A missing array gives an empty list.
        if (cosmetic.id >= 1) owned.push_back(std::move(cosmetic));
    }
    return owned;
}

// Has no leading "&", so it must be the first field of a form; further fields are appended with
// their own "&". It also serves as the query of the reads.
std::string characterQuery(std::int64_t id) { return "character_id=" + std::to_string(id); }

// Longest name or title of a character the service can hand out, in bytes.
constexpr std::int64_t CHARACTER_TEXT_MAX_BYTES = 64;

using Kind = AnswerFieldKind;
// Both ends belong to the range, the same limits saveCustomization clamps to. A colour outside
// them makes the whole list answer invalid.
constexpr AnswerField colourField(std::string_view key) { return {key, Kind::Integer, 0, OPERATIVE_PALETTE_MAX}; }

// What a character of a list may hold; a missing key reads as its default.
constexpr AnswerField SUMMARY_FIELDS[] = {
    {"id", Kind::Integer},
    {"name", Kind::String, 0, CHARACTER_TEXT_MAX_BYTES},
    {"equipped_title", Kind::String, 0, CHARACTER_TEXT_MAX_BYTES},
    {"level", Kind::Integer, 1, MAX_PLAYER_LEVEL},
    colourField("body_color"),
    colourField("armor_color"),
    colourField("helmet_color"),
    colourField("accent_color"),
    colourField("visor_color"),
    colourField("glove_color"),
    colourField("boot_color"),
    colourField("shoulder_color"),
    colourField("backpack_color"),
    colourField("glow_color"),
    {"player_skin_id", Kind::Integer, 0, I32_MAX},
    {"weapon_skin_id", Kind::Integer, 0, I32_MAX},
    {"armor_variant", Kind::UnsignedBits},
    {"helmet_variant", Kind::UnsignedBits},
    {"utility_variant", Kind::UnsignedBits},
    {"armor_rarity", Kind::Integer, 0, RARITY_COUNT - 1},
    {"helmet_rarity", Kind::Integer, 0, RARITY_COUNT - 1},
    {"utility_rarity", Kind::Integer, 0, RARITY_COUNT - 1},
    {"xp", Kind::Integer},
    {"scrap", Kind::Integer, 0, I32_MAX},
    {"safe_room_level", Kind::Integer, 1, I32_MAX},
    {"extracts", Kind::Integer, 0, I32_MAX},
    {"deaths", Kind::Integer, 0, I32_MAX},
};

// Checked before anything is read from the answer, so a "characters" value of another type is
// refused and not taken for an empty account.
constexpr AnswerField LIST_FIELDS[] = {{"characters", Kind::List}};
constexpr AnswerField SLOT_FIELDS[] = {{"max", Kind::Integer, 0, CHARACTER_SLOT_CEILING}};

}  // namespace

// Shared by the list request, creation and deletion, whose answers all carry the full list.
// Everything is read into local values first, and slot count and list are stored together only
// when all checks have passed.
bool OnlineClient::applyCharacterListResponse(const std::string& answer) {
    // The slots first: they say how many characters the list can hold.
    std::int32_t slotMax = characterSlotMax;
    // An answer without this key is still accepted; the slot count known so far then limits the
    // list.
    const std::size_t slots = answer.find("\"character_slots\"");
    bool valid = answerFieldsValid(answer, LIST_FIELDS);
    if (valid && slots != std::string::npos) {
        // The text is cut at the key so that the first "max" found is the one belonging to the
        // slots and not an earlier one.
        const std::string_view slotText = std::string_view(answer).substr(slots);
        valid = answerFieldsValid(slotText, SLOT_FIELDS);
        // Never fewer than 3 slots: a missing "max" gives 3, and so does a "max" of 1. The upper
        // end is the fixed ceiling, which also bounds the list read below.
        slotMax = toI32(std::clamp<std::int64_t>(jsonInt(slotText, "max", 3), 3, CHARACTER_SLOT_CEILING));
    }
    // Read into a list of its own: a broken character leaves the list as it was.
    std::vector<OnlineCharacterSummary> listed;
    const std::size_t room = static_cast<std::size_t>(slotMax);
    if (valid) {
        visitJsonObjects(answer, "characters", [&listed, &valid, room](std::string_view object) {
            if (!answerFieldsValid(object, SUMMARY_FIELDS)) {
                // One broken character rejects the whole answer. Returning false ends the walk at
                // once, and the outer flag tells this apart from stopping because the list is
                // full.
                valid = false;
                return false;
            }
            OnlineCharacterSummary summary = readSummary(object);
            // A character without a positive id is skipped without failing the answer, and it
            // takes up no slot.
            if (summary.id >= 1) listed.push_back(std::move(summary));
            // Stops as soon as the slots are filled: with room for 3 and an array of 5, the last
            // two are neither checked nor read.
            return listed.size() < room;
        });
    }
    if (!valid) {
        lastError = "invalid_character_response";
        return false;
    }
    characterSlotMax = slotMax;
    // Replaces the contents of the list, so iterators and references into characters taken before
    // this call are no longer valid.
    characters = std::move(listed);
    return true;
}

// Reads the list first, then the appearance of each listed character. The selected character's
// look is copied into the customization in between, so it is up to date even if the later reads
// fail.
bool OnlineClient::refreshCharacters() {
    // Callers sit on the main thread (after a mission, leaving the safe room, saving the look).
    const RequestDeadlineScope deadline(*this, characterRefreshBudgetMs);
    std::string answer;
    if (!get("character/list", "", answer, true)) return false;
    if (!applyCharacterListResponse(answer)) return false;
    if (characterId >= 1) {
        for (const OnlineCharacterSummary& summary : characters) {
            if (summary.id == characterId) {
                // Only the appearance is taken over; the owned skins and the tester flag are not
                // part of the list and stay as they are.
                copyAppearance(summary, customization);
                break;
            }
        }
    }
    // Sends one request per character, still under the deadline above, which lasts until this
    // function returns. The result is ignored because the list itself has been read: the function
    // returns true, and lastError may still hold the first failure.
    refreshAllCharacterAppearances();
    return true;
}

// Works on the list already loaded and sends no request, so the list must have been read before.
// An unknown id changes nothing except lastError.
bool OnlineClient::selectCharacter(std::int64_t id) {
    const auto found = std::find_if(characters.begin(), characters.end(),
                                    [id](const OnlineCharacterSummary& summary) { return summary.id == id; });
    if (found == characters.end()) {
        lastError = "character_not_found";
        return false;
    }
    characterId = id;
    characterName = found->name;
    characterLevel = found->level;
    xp = found->xp;
    scrap = found->scrap;
    safeRoomLevel = found->safeRoomLevel;
    copyAppearance(*found, customization);

    // Whatever belonged to the previous character has to go, or its party, mission and inventory
    // would appear under the new one. Choosing the character already selected clears them too.
    resetCharacterState();
    lastError.clear();
    return true;
}

// Resets local values only; the service is not told. The character's identity, level, money and
// appearance are not touched, since selectCharacter sets them just before. The module levels
// return to defaults, so ownModulesKnown is cleared with them.
void OnlineClient::resetCharacterState() {
    channel = 0;
    partyId = 0;
    partyLeaderId = 0;
    mission = OnlineMissionState{};
    visitInstanceId = 0;
    visitOwnerId = 0;
    visitOwnerName.clear();
    visitRoomLevel = 1;
    visitIsOwner = false;
    visitActive = false;
    visitModules = OnlineModuleLevels{};
    ownModules = OnlineModuleLevels{};
    ownModulesKnown = false;
    ownExtracts = 0;

    inventory.clear();
    blueprints.clear();
    mailbox.clear();
}

bool OnlineClient::ensureCharacter(const std::string& name) {
    std::string answer;
    if (!post("character/create", "name=" + urlEncode(name), answer, true)) return false;
    // The new list has to be stored before the selection, because selectCharacter finds the
    // character there.
    if (!applyCharacterListResponse(answer)) return false;
    std::string_view created = answer;
    // With its closing quote the pattern does not match "characters". Cutting here makes the first
    // "id" that of the new character; without this key, the first id of the whole answer is used.
    const std::size_t at = answer.find("\"character\"");
    if (at != std::string::npos) created = created.substr(at);
    const std::int64_t id = jsonInt(created, "id", 0);
    if (id >= 1 && selectCharacter(id)) return true;
    // Covers both a missing id and an id that is not in the list, replacing the error
    // selectCharacter may have set. The list from the answer stays in place.
    lastError = "invalid_character_response";
    return false;
}

bool OnlineClient::deleteCharacter(std::int64_t id, const std::string& confirmName) {
    std::string answer;
    const std::string form = characterQuery(id) + "&confirm_name=" + urlEncode(confirmName);
    if (!post("character/delete", form, answer, true)) return false;
    if (!applyCharacterListResponse(answer)) return false;
    // Only deleting the selected character ends the selection. With id 0, calls such as
    // refreshCustomization stop with "character_required" until another one is selected.
    if (id == characterId) {
        characterId = 0;
        characterName.clear();
        characterLevel = 1;
        scrap = 0;
        safeRoomLevel = 1;
    }
    return true;
}

bool OnlineClient::refreshAllCharacterAppearances() {
    std::vector<std::int64_t> ids;
    ids.reserve(characters.size());
    // Walks a copy of the ids, so no iterator into the list is held while requests run.
    for (const OnlineCharacterSummary& summary : characters) ids.push_back(summary.id);

    std::string firstFailure;
    bool failed = false;
    for (const std::int64_t id : ids) {
        // The request stands left of the "&&" so that it runs for every id, even after a failure;
        // swapped, the first failure would skip all the rest.
        if (!refreshCharacterAppearance(id) && !failed) {
            failed = true;
            firstFailure = lastError;
        }
    }
    // Each successful read clears lastError, so the first failure is kept aside and put back: if
    // the second of three characters fails, the third one's success does not hide it. An empty
    // list counts as success.
    lastError = failed ? firstFailure : std::string();
    return !failed;
}

bool OnlineClient::refreshCharacterAppearance(std::int64_t id) {
    if (id < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!get("character/customization", characterQuery(id), answer, true)) return false;
    // The character is looked up only after the request, so the iterator is fresh when the answer
    // is written through it.
    const auto found = std::find_if(characters.begin(), characters.end(),
                                    [id](const OnlineCharacterSummary& summary) { return summary.id == id; });
    if (found == characters.end()) {
        lastError = "character_not_found";
        return false;
    }
    readAppearanceOverCurrent(answer, *found);
    // Unlike the colours, the title does not keep its old value: an answer without it clears it.
    found->equippedTitle = jsonString(answer, "equipped_title");
    if (id == characterId) copyAppearance(*found, customization);
    lastError.clear();
    return true;
}

bool OnlineClient::refreshCustomization() {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!get("character/customization", characterQuery(characterId), answer, true)) return false;
    // Defaults are used here, not the current values, so a colour missing from the answer falls
    // back to its default. The summary in the list then receives the same values below.
    readAppearanceWithDefaults(answer, customization);
    customization.alphaTester = jsonBool(answer, "alpha_tester", false);
    customization.ownedPlayerSkins = readOwnedCosmetics(answer, "player_skins");
    customization.ownedWeaponSkins = readOwnedCosmetics(answer, "weapon_skins");
    for (OnlineCharacterSummary& summary : characters) {
        if (summary.id == characterId) copyAppearance(customization, summary);
    }
    return true;
}

bool OnlineClient::saveCustomization(std::int32_t body, std::int32_t armor, std::int32_t helmet, std::int32_t accent,
                                     std::int32_t visor, std::int32_t glove, std::int32_t boot, std::int32_t shoulder,
                                     std::int32_t backpack, std::int32_t glow, std::int32_t playerSkinId) {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    // The values are sent as given, without clamping. The weapon skin is not part of this form;
    // equipCosmetic is the way to change a cosmetic by kind.
    const std::string form = characterQuery(characterId) + "&body_color=" + std::to_string(body) +
                             "&armor_color=" + std::to_string(armor) + "&helmet_color=" + std::to_string(helmet) +
                             "&accent_color=" + std::to_string(accent) + "&visor_color=" + std::to_string(visor) +
                             "&glove_color=" + std::to_string(glove) + "&boot_color=" + std::to_string(boot) +
                             "&shoulder_color=" + std::to_string(shoulder) +
                             "&backpack_color=" + std::to_string(backpack) + "&glow_color=" + std::to_string(glow) +
                             "&player_skin_id=" + std::to_string(playerSkinId);
    std::string answer;
    if (!post("character/customization_save", form, answer, true)) return false;

    // Colours the service does not echo keep what was sent, within the palette.
    const auto colour = [&answer](const char* key, std::int32_t sent) {
        // A value echoed by the service wins over the sent one. The clamp applies only to the
        // fallback: a sent -3 that is not echoed is stored as 0.
        return readI32(answer, key, std::clamp(sent, 0, OPERATIVE_PALETTE_MAX));
    };
    OnlineCustomizationState& c = customization;
    c.bodyColor = colour("body_color", body);
    c.armorColor = colour("armor_color", armor);
    c.helmetColor = colour("helmet_color", helmet);
    c.accentColor = colour("accent_color", accent);
    c.visorColor = colour("visor_color", visor);
    c.gloveColor = colour("glove_color", glove);
    c.bootColor = colour("boot_color", boot);
    c.shoulderColor = colour("shoulder_color", shoulder);
    c.backpackColor = colour("backpack_color", backpack);
    c.glowColor = colour("glow_color", glow);
    c.playerSkinId = readI32(answer, "player_skin_id", std::max(playerSkinId, 0));

    for (OnlineCharacterSummary& summary : characters) {
        if (summary.id != characterId) continue;
        // This save does not cover the weapon skin, but copyAppearance would overwrite it with the
        // customization's value, so the summary's own is set aside and put back.
        const std::int32_t keptWeaponSkin = summary.weaponSkinId;
        copyAppearance(c, summary);
        summary.weaponSkinId = keptWeaponSkin;
    }
    // The save is already accepted, so a failed refresh does not turn it into a failure. When it
    // succeeds, the list's values replace those set above, in the customization as well.
    refreshCharacters();
    return true;
}

bool OnlineClient::equipCosmetic(const std::string& kind, std::int32_t cosmeticId) {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    // A negative id is sent as 0. The kind is free text and is encoded, so it cannot add fields to
    // the form.
    const std::string form = characterQuery(characterId) + "&kind=" + urlEncode(kind) +
                             "&cosmetic_id=" + std::to_string(std::max(cosmeticId, 0));
    std::string answer;
    if (!post("character/cosmetic_equip", form, answer, true)) return false;
    // The answer to the equip request is not read; the new look comes from this second request.
    // False can therefore also mean that the cosmetic was equipped but the reading afterwards
    // failed.
    if (!refreshCustomization()) return false;
    refreshCharacters();
    return true;
}

}  // namespace vn
