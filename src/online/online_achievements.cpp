// The records document (season header, premium balance, equipped title, counters, achievements,
// events, titles, requisition offers, premium packages), the requests answered with it, the
// premium-currency order and the mailbox claim.
#include "online/online_client.h"

#include <algorithm>

#include "online/answer_fields.h"
#include "online/json_reader.h"
#include "online/request_forms.h"

namespace vn {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The object that starts at the first "{" after the quoted key, braces included; braces inside
// strings do not count. An object that never closes gives just "{". Nothing when the key or the
// brace is missing.
bool objectAfterKey(std::string_view text, std::string_view key, std::string_view& object) {
    // The quotes belong to the pattern, so only the whole quoted key matches: a search for
    // lifetime passes over "lifetime_total" because the closing quote differs.
    std::string pattern;
    pattern.reserve(key.size() + 2);
    pattern += '"';
    pattern += key;
    pattern += '"';
    const std::size_t at = text.find(pattern);
    if (at == npos) return false;
    const std::size_t open = text.find('{', at + pattern.size());
    if (open == npos) return false;
    // The scan starts on the opening brace itself, which raises the depth from 0 to 1. In
    // {"a":{"b":1}} the depth runs 1, 2, 1, 0, and the brace that brings it back to 0 closes the
    // object.
    long depth = 0;
    bool inString = false;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and a brace behind it is still ignored. A backslash at the very end only
            // moves i past the size, which ends the loop.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            // The result is a view into text, not a copy, so it lasts only as long as the answer
            // it was cut from.
            object = text.substr(open, i - open + 1);
            return true;
        }
    }
    // A lone "{" holds no keys, so the readers fall back to their defaults. For readStats this
    // means that a cut-off object sets the counters to 0, while a missing one keeps them.
    object = text.substr(open, 1);
    return true;
}

// Cuts out the object before reading because the lifetime and the session counters use the same
// key names. The JSON readers take the first match in the text they get, so reading from the whole
// answer would give both sets the same numbers.
void readStats(std::string_view answer, std::string_view key, OnlineRecordStats& stats) {
    std::string_view object;
    if (!objectAfterKey(answer, key, object)) return;  // keep the previous counters
    stats.kills = jsonInt(object, "kills", 0);
    stats.soloKills = jsonInt(object, "solo_kills", 0);
    stats.partyKills = jsonInt(object, "party_kills", 0);
    stats.bossKills = jsonInt(object, "boss_kills", 0);
    stats.extracts = jsonInt(object, "extracts", 0);
    stats.deaths = jsonInt(object, "deaths", 0);
}

// Expects the text of a single array element, since the same keys occur in every achievement.
// Missing texts come out empty, and the record is returned even when its id is 0.
OnlineAchievement readAchievement(std::string_view object) {
    OnlineAchievement a;
    a.id = readAnswerI32(object, "id", 0);
    a.key = jsonString(object, "key");
    a.category = jsonString(object, "category");
    a.name = jsonString(object, "name");
    a.description = jsonString(object, "description");
    a.rewardTitle = jsonString(object, "reward_title");
    a.rewardCosmeticType = jsonString(object, "reward_cosmetic_type");
    a.progress = jsonInt(object, "progress", 0);
    // The target is at least 1: a missing, zero or negative target becomes 1, while 50 stays 50.
    // Progress is not limited to the target.
    a.target = std::max<std::int64_t>(jsonInt(object, "target", 1), 1);
    a.rewardTc = readAnswerI32(object, "reward_tc", 0);
    a.rewardCosmeticId = readAnswerI32(object, "reward_cosmetic_id", 0);
    a.rewardItemType = readAnswerI32(object, "reward_item_type", 0);
    a.rewardItemQty = readAnswerI32(object, "reward_item_qty", 0);
    a.completed = jsonBool(object, "completed", false);
    a.claimed = jsonBool(object, "claimed", false);
    return a;
}

// Works like readAchievement on one element of the events array. The shared progress and the
// player's contribution are separate 64-bit values, each with its own threshold, and the status is
// kept as the service's text without checking it against known values.
OnlineEventRecord readEvent(std::string_view object) {
    OnlineEventRecord e;
    e.id = readAnswerI32(object, "id", 0);
    e.key = jsonString(object, "key");
    e.name = jsonString(object, "name");
    e.description = jsonString(object, "description");
    e.rewardTitle = jsonString(object, "reward_title");
    e.rewardCosmeticType = jsonString(object, "reward_cosmetic_type");
    e.status = jsonString(object, "status");
    e.globalProgress = jsonInt(object, "global_progress", 0);
    // Same lower limit as an achievement's target, so the global target is never 0 or negative.
    e.globalTarget = std::max<std::int64_t>(jsonInt(object, "global_target", 1), 1);
    e.contribution = jsonInt(object, "contribution", 0);
    e.minContribution = jsonInt(object, "min_contribution", 0);
    e.rewardTc = readAnswerI32(object, "reward_tc", 0);
    e.rewardCosmeticId = readAnswerI32(object, "reward_cosmetic_id", 0);
    e.rewardItemType = readAnswerI32(object, "reward_item_type", 0);
    e.rewardItemQty = readAnswerI32(object, "reward_item_qty", 0);
    e.claimed = jsonBool(object, "claimed", false);
    return e;
}

OnlineTitle readTitle(std::string_view object) {
    OnlineTitle t;
    t.id = readAnswerI32(object, "id", 0);
    t.rarity = readAnswerI32(object, "rarity", 0);
    t.titleKey = jsonString(object, "title_key");
    t.name = jsonString(object, "name");
    t.equipped = jsonBool(object, "equipped", false);
    return t;
}

// Takes over every offer as it stands, without checks. Reward kind and category remain texts, and
// an absent bundle part reads as a missing value, not as an error.
OnlineRequisitionItem readRequisitionItem(std::string_view object) {
    OnlineRequisitionItem r;
    r.id = readAnswerI32(object, "id", 0);
    r.priceTc = readAnswerI32(object, "price_tc", 0);
    r.rewardId = readAnswerI32(object, "reward_id", 0);
    r.rarity = readAnswerI32(object, "rarity", 0);
    r.bundlePlayerSkinId = readAnswerI32(object, "bundle_player_skin_id", 0);
    r.bundleWeaponSkinId = readAnswerI32(object, "bundle_weapon_skin_id", 0);
    r.sku = jsonString(object, "sku");
    r.name = jsonString(object, "name");
    r.description = jsonString(object, "description");
    r.category = jsonString(object, "category");
    r.iconKey = jsonString(object, "icon_key");
    r.rewardKind = jsonString(object, "reward_kind");
    r.bundleTitleKey = jsonString(object, "bundle_title_key");
    return r;
}

// The price is a whole number of cents and is stored with its currency text. Credits and bonus
// credits stay apart; no sum is formed here.
OnlineTcPackage readTcPackage(std::string_view object) {
    OnlineTcPackage p;
    p.id = readAnswerI32(object, "id", 0);
    p.credits = readAnswerI32(object, "credits", 0);
    p.bonusCredits = readAnswerI32(object, "bonus_credits", 0);
    p.priceCents = readAnswerI32(object, "price_cents", 0);
    p.sku = jsonString(object, "sku");
    p.name = jsonString(object, "name");
    p.currency = jsonString(object, "currency");
    p.iconKey = jsonString(object, "icon_key");
    return p;
}

// Replaces the list as a whole, in the order of the array. Clearing comes first, so an answer
// without the array leaves the list empty instead of keeping old entries, unlike readStats.
template <typename Record, typename Reader>
void refill(std::vector<Record>& list, std::string_view answer, std::string_view key, Reader read) {
    list.clear();
    for (const std::string& object : jsonObjects(answer, key)) list.push_back(read(object));
}

}  // namespace

// The season fields are read from the whole answer, where the first "id", "key" and "name" win.
// The season header therefore has to come before the lists, whose elements use the same keys. No
// text is rejected, so the result is true once an answer has arrived.
bool OnlineClient::applyRecordsResponse(const std::string& answer) {
    const std::string_view text = answer;
    records.seasonId = readAnswerI32(text, "id", 0);
    records.seasonNo = readAnswerI32(text, "no", 0);
    records.seasonKey = jsonString(text, "key");
    records.seasonName = jsonString(text, "name");
    records.seasonSubtitle = jsonString(text, "subtitle");
    records.tessarkCredits = readAnswerI32(text, "tessark_credits", 0);
    records.equippedTitle = jsonString(text, "equipped_title");
    readStats(text, "lifetime", records.lifetimeStats);
    readStats(text, "session_stats", records.sessionStats);
    refill(achievements, text, "achievements", readAchievement);
    refill(events, text, "events", readEvent);
    refill(titles, text, "titles", readTitle);
    refill(requisitionItems, text, "requisition_items", readRequisitionItem);
    refill(tcPackages, text, "tc_packages", readTcPackage);
    return true;
}

// Asks for the full document of the selected character. When no character is selected or the
// request fails, the records and their lists stay as they were.
bool OnlineClient::refreshRecords() {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!get("records/state", characterIdField(characterId), answer, true)) return false;
    return applyRecordsResponse(answer);
}

// The follow-up reads after a claim, equip or purchase report their own failures in lastError
// but never undo the action the service already accepted.

bool OnlineClient::claimAchievement(std::int32_t achievementId) {
    std::string answer;
    const std::string form = characterIdField(characterId) + "&achievement_id=" + std::to_string(achievementId);
    if (!post("records/claim", form, answer, true)) return false;
    // The answer to a claim is itself a records document, so the lists and the balance are
    // replaced without a second request for them.
    const bool applied = applyRecordsResponse(answer);
    // An achievement can reward a cosmetic or an item, and applyRecordsResponse updates neither
    // the owned skins nor the inventory, so both are read again.
    refreshCustomization();
    refreshInventory();
    return applied;
}

bool OnlineClient::claimSessionEvent(std::int32_t eventId) {
    std::string answer;
    if (!post("events/claim", characterIdField(characterId) + "&event_id=" + std::to_string(eventId), answer, true)) {
        return false;
    }
    const bool applied = applyRecordsResponse(answer);
    // An event can reward a cosmetic, and the owned skins come only with the customization.
    refreshCustomization();
    return applied;
}

bool OnlineClient::equipTitle(std::int32_t titleId) {
    std::string answer;
    if (!post("records/equip_title", characterIdField(characterId) + "&title_id=" + std::to_string(titleId), answer,
              true)) {
        return false;
    }
    const bool applied = applyRecordsResponse(answer);
    const auto selected = std::find_if(characters.begin(), characters.end(),
                                       [this](const OnlineCharacterSummary& c) { return c.id == characterId; });
    // Copies the title into the list at once, so it shows even if the refresh below fails and
    // leaves the list alone. The iterator must not be used after refreshCharacters, which can
    // replace the list's contents.
    if (selected != characters.end()) selected->equippedTitle = records.equippedTitle;
    refreshCharacters();
    return applied;
}

bool OnlineClient::buyRequisitionItem(std::int32_t itemId) {
    std::string answer;
    if (!post("requisition/buy", characterIdField(characterId) + "&item_id=" + std::to_string(itemId), answer, true)) {
        return false;
    }
    // The new balance comes from the service's answer; no price is subtracted on this side.
    const bool applied = applyRecordsResponse(answer);
    refreshCustomization();
    refreshSafeRoomCustomization(characterId);
    refreshInventory();
    return applied;
}

bool OnlineClient::createTessarkCreditOrder(std::int32_t packageId, const std::string& packageSku,
                                            std::string* checkoutUrl) {
    // The sku is a free text like any other form value: encoded, so that "&" or "=" in it cannot
    // add or change fields of the order.
    const std::string form = characterIdField(characterId) + "&package_id=" + std::to_string(packageId) +
                             "&package_sku=" + urlEncode(packageSku);
    std::string answer;
    // The answer to an order is not a records document and is not applied: the balance shown stays
    // the same until the records are next read.
    if (!post("requisition/create_order", form, answer, true)) return false;
    // The pointer may be null when the caller does not need the address. A missing address gives
    // an empty text while the result is still true, so callers have to check for empty.
    if (checkoutUrl) *checkoutUrl = jsonString(answer, "checkout_url");
    return true;
}

bool OnlineClient::claimMailbox(std::int64_t mailId) {
    std::string answer;
    if (!post("mailbox/claim", characterIdField(characterId) + "&mail_id=" + std::to_string(mailId), answer, true)) {
        return false;
    }
    // This answer is applied as an inventory, not as records, and its result is passed on: false
    // can also mean that the claim was accepted but its answer could not be applied.
    return applyInventoryResponse(answer);
}

}  // namespace vn
