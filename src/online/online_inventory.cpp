// The inventory document (items, mailbox, scrap, level, experience, stash size, skills) and the
// item and progression requests that answer with it.
#include "online/online_client.h"

#include <algorithm>
#include <span>

#include "core/items.h"
#include "core/profile.h"
#include "online/answer_checks.h"
#include "online/answer_fields.h"
#include "online/answer_records.h"
#include "online/json_reader.h"
#include "online/request_forms.h"

namespace vn {
namespace {

// These two counts must equal the sizes of skillRanks and majorSkills in OnlineClient, or the
// array assignments in applyInventoryResponse no longer compile.
constexpr std::size_t kSkillCount = 36;
constexpr std::size_t kMajorCount = 8;
// Also the range of the digit that ends the per-slot keys, mod_seed0 to mod_seed3.
constexpr std::size_t kModSlots = 4;

// With both quotes in the pattern, a search for level cannot match inside safe_room_level.
std::string quoted(std::string_view key) {
    std::string pattern;
    pattern.reserve(key.size() + 2);
    pattern += '"';
    pattern += key;
    pattern += '"';
    return pattern;
}

// Tells a key that is absent from one whose value is empty. applyInventoryResponse relies on this
// to keep a cached list in the first case and to clear it in the second.
bool hasQuotedKey(std::string_view text, std::string_view key) {
    return text.find(quoted(key)) != std::string_view::npos;
}

// A fixed ASCII set, where std::isspace would depend on the locale and is undefined for the
// negative values that bytes above 127 take when char is signed.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Offset of the opening quote of the last "scrap" key that sits directly in the outermost object,
// or npos. Mailbox entries carry their own "scrap", and a plain text search would let the last
// delivery's amount pass for the balance.
std::size_t topLevelScrapKey(std::string_view text) {
    // For {"mailbox":[{"scrap":5}],"scrap":90} the first key is met at depth 3 and passed over,
    // the second at depth 1 and returned.
    constexpr std::string_view kKey = "scrap";
    std::size_t found = std::string_view::npos;
    long depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            // Depth stops at 0, so a stray closing bracket cannot push the count negative and hide
            // the keys after it.
            if (depth > 0) --depth;
        } else if (c == '"') {
            const std::size_t open = i;
            // Strings are skipped whole, so brackets inside a mail text do not change the depth.
            // The character after a backslash is skipped too, because an escaped quote does not
            // end the string.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
            // An escape at the very end can carry the index past the size, hence the comparison
            // with >=. A key found earlier is still returned.
            if (i >= text.size()) break;  // unterminated string: nothing further to read
            if (depth != 1 || text.substr(open + 1, i - open - 1) != kKey) continue;
            std::size_t next = i + 1;
            while (next < text.size() && isBlank(text[next])) ++next;
            // The search goes on after a match, so with duplicate keys the last one wins.
            if (next < text.size() && text[next] == ':') found = open;  // a key, not a value
        }
    }
    return found;
}

using Kind = AnswerFieldKind;
// Longest text of an item or a mail the service hands out, in bytes.
constexpr std::int64_t ITEM_TEXT_MAX_BYTES = 64;
// A longer subject or body fails the check of the whole document; it is not cut to fit.
constexpr std::int64_t MAIL_TEXT_MAX_BYTES = 2048;

// An item's fields, checked and read by the same list; a missing field keeps the record's
// default (quantity 1, other numbers 0, texts empty). The per-slot mod seeds and rarities follow.
constexpr AnswerRecordField<OnlineInventoryItem> ITEM_FIELDS[] = {
    {{"uuid", Kind::String, 0, ITEM_TEXT_MAX_BYTES}, &OnlineInventoryItem::uuid},
    {{"type", Kind::Integer, 0, ITEM_TYPE_COUNT - 1}, &OnlineInventoryItem::type},
    {{"rarity", Kind::Integer, 0, RARITY_COUNT - 1}, &OnlineInventoryItem::rarity},
    {{"variant", Kind::UnsignedBits}, &OnlineInventoryItem::variant},
    {{"quantity", Kind::Integer, 1, I32_MAX}, &OnlineInventoryItem::quantity},
    {{"location", Kind::String, 0, ITEM_TEXT_MAX_BYTES}, &OnlineInventoryItem::location},
    {{"kind", Kind::String, 0, ITEM_TEXT_MAX_BYTES}, &OnlineInventoryItem::kind},
    {{"slot", Kind::String, 0, ITEM_TEXT_MAX_BYTES}, &OnlineInventoryItem::slot},
    {{"salvage_value", Kind::Integer, 0, I32_MAX}, &OnlineInventoryItem::salvageValue},
    {{"mods_mask", Kind::Integer, 0, I32_MAX}, &OnlineInventoryItem::modsMask},
};

// Runs only after inventoryDocumentValid has passed the same ITEM_FIELDS, so the table's ranges
// already hold. The mod seeds and rarities are not in that table and are bounded here instead.
OnlineInventoryItem readItem(std::string_view object) {
    OnlineInventoryItem item = readAnswerRecord<OnlineInventoryItem>(object, ITEM_FIELDS);
    for (std::size_t slot = 0; slot < kModSlots; ++slot) {
        const std::string digit = std::to_string(slot);
        item.modSeeds[slot] = readAnswerSeed(object, "mod_seed" + digit);
        // The clamp has to come before the narrowing cast: 300 becomes 3 this way, while a direct
        // cast to eight bits would give 44.
        item.modRarities[slot] =
            static_cast<std::uint8_t>(std::clamp<std::int64_t>(jsonInt(object, "mod_rarity" + digit, 0), 0, 3));
    }
    return item;
}

OnlineMailboxEntry readMailboxEntry(std::string_view object) {
    OnlineMailboxEntry entry;
    entry.id = jsonInt(object, "id", 0);
    entry.kind = jsonString(object, "kind");
    entry.itemUuid = jsonString(object, "item_uuid");
    entry.subject = jsonString(object, "subject");
    entry.body = jsonString(object, "body");
    entry.scrap = readAnswerI32(object, "scrap", 0);
    // Item types start at 0, so the default -1 keeps a mail that names no type distinct from one
    // carrying type 0.
    entry.type = readAnswerI32(object, "type", -1);
    entry.rarity = readAnswerI32(object, "rarity", 0);
    entry.variant = static_cast<std::int64_t>(readAnswerSeed(object, "variant"));
    entry.quantity = readAnswerI32(object, "quantity", 1);
    return entry;
}


// The text limits leave ample room: 36 one-digit ranks with their commas take 71 bytes of the 256
// allowed, and 8 major flags take 15 of 64.
constexpr AnswerField DOCUMENT_FIELDS[] = {
    {"level", Kind::Integer, 1, MAX_PLAYER_LEVEL},
    {"xp", Kind::Integer},
    {"safe_room_level", Kind::Integer, 1, I32_MAX},
    {"stash_pages", Kind::Integer, -I32_MAX, I32_MAX},  // below one reads as one
    {"skill_ranks", Kind::String, 0, ITEM_TEXT_MAX_BYTES * 4},
    {"major_skills", Kind::String, 0, ITEM_TEXT_MAX_BYTES},
    {"items", Kind::List, 0, ANSWER_LIST_MAX},
    {"mailbox", Kind::List, 0, ANSWER_LIST_MAX},
};
// A mail may state a quantity of 0, whereas an item in the inventory needs at least 1.
constexpr AnswerField MAIL_FIELDS[] = {
    {"id", Kind::Integer},
    {"kind", Kind::String, 0, ITEM_TEXT_MAX_BYTES},
    {"subject", Kind::String, 0, MAIL_TEXT_MAX_BYTES},
    {"body", Kind::String, 0, MAIL_TEXT_MAX_BYTES},
    {"scrap", Kind::Integer, 0, I32_MAX},
    {"quantity", Kind::Integer, 0, I32_MAX},
};

// Each object overwrites the result, so the walk must end at the first bad one, which is what
// returning the result to the visitor is for. With no objects to visit the answer stays true.
bool everyObjectValid(std::string_view text, std::string_view key, std::span<const AnswerField> fields) {
    bool valid = true;
    visitJsonObjects(text, key, [&valid, fields](std::string_view object) {
        valid = answerFieldsValid(object, fields);
        return valid;
    });
    return valid;
}

// Kinds and ranges of the whole document, before any of it is taken.
// The balance keeps its own saturating read.
bool inventoryDocumentValid(std::string_view text) {
    // Checked first, so that both lists are known to be lists of bounded length before their
    // entries are walked.
    if (!answerFieldsValid(text, DOCUMENT_FIELDS)) return false;
    return answerRecordsValid<OnlineInventoryItem>(text, "items", ITEM_FIELDS) &&
           everyObjectValid(text, "mailbox", MAIL_FIELDS);
}

// POST an item action and take its answer as the new inventory document.
}  // namespace

// Defined outside the unnamed namespace because the workbench and fabricator requests in
// online_crafting.cpp use it too. False can also mean that the service accepted the action but its
// answer failed the checks; the cached inventory then stays as it was.
bool postInventoryAction(OnlineClient& client, const std::string& route, const std::string& form) {
    std::string answer;
    if (!client.post(route, form, answer, true)) return false;
    return client.applyInventoryResponse(answer);
}

// Validates the whole document before assigning any member, so a refused answer leaves the cache
// untouched. After that, each value whose key is missing keeps its cached state, which lets an
// action answer with only part of the document.
bool OnlineClient::applyInventoryResponse(const std::string& answer) {
    const std::string_view text = answer;

    const std::size_t scrapKey = topLevelScrapKey(text);
    if (!inventoryDocumentValid(text)) {
        lastError = "invalid_inventory_response";
        return false;
    }
    // Reading starts at the key found above, which keeps the scrap amounts of mails placed before
    // it out of the search.
    if (scrapKey != std::string_view::npos) scrap = readAnswerI32(text.substr(scrapKey), "scrap", scrap);

    characterLevel = readAnswerI32(text, "level", characterLevel);
    xp = jsonInt(text, "xp", xp);
    safeRoomLevel = readAnswerI32(text, "safe_room_level", safeRoomLevel);
    // The field check admits zero and negative page counts, and this raises them to 1.
    stashPages = std::max(readAnswerI32(text, "stash_pages", stashPages), 1);

    if (hasQuotedKey(text, "skill_ranks")) {
        const std::vector<std::int32_t> values = parseCsvInts(jsonString(text, "skill_ranks"));
        // Starts from zeros instead of the cached ranks, so a short list clears the rest and
        // values past the 36th are ignored. "3,9,-1" gives 3, 5, 0 and then 33 zeros.
        std::array<std::uint8_t, kSkillCount> ranks{};
        for (std::size_t i = 0; i < std::min(values.size(), kSkillCount); ++i) {
            ranks[i] = static_cast<std::uint8_t>(std::clamp(values[i], 0, 5));
        }
        skillRanks = ranks;
    }
    if (hasQuotedKey(text, "major_skills")) {
        const std::vector<std::int32_t> values = parseCsvInts(jsonString(text, "major_skills"));
        std::array<bool, kMajorCount> majors{};
        // Any nonzero number counts as taken: "1,0,2" sets the first and third flags and leaves
        // the other six false.
        for (std::size_t i = 0; i < std::min(values.size(), kMajorCount); ++i) majors[i] = values[i] != 0;
        majorSkills = majors;
    }
    if (hasQuotedKey(text, "items")) {
        // Filled aside and then moved in, so the old list is replaced as a whole. A present but
        // empty list empties the inventory.
        std::vector<OnlineInventoryItem> items;
        for (const std::string& object : jsonObjects(text, "items")) items.push_back(readItem(object));
        inventory = std::move(items);
    }
    if (hasQuotedKey(text, "mailbox")) {
        std::vector<OnlineMailboxEntry> entries;
        for (const std::string& object : jsonObjects(text, "mailbox")) entries.push_back(readMailboxEntry(object));
        mailbox = std::move(entries);
    }
    return true;
}

bool OnlineClient::refreshInventory() {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!get("inventory/list", characterIdField(characterId), answer, true)) return false;
    return applyInventoryResponse(answer);
}

bool OnlineClient::equipItem(const std::string& itemUuid) {
    return postInventoryAction(*this, "inventory/equip", characterIdField(characterId) + "&item_uuid=" + urlEncode(itemUuid));
}

bool OnlineClient::unequipItem(const std::string& itemUuid) {
    return postInventoryAction(*this, "inventory/unequip",
                               characterIdField(characterId) + "&item_uuid=" + urlEncode(itemUuid));
}

bool OnlineClient::moveItem(const std::string& itemUuid, const std::string& location) {
    // Exact, case-sensitive comparison. A refusal here sets lastError only, as no request was
    // made.
    if (location != "inventory" && location != "stash") {
        lastError = "invalid_inventory_location";
        return false;
    }
    return postInventoryAction(*this, "inventory/move",
                               characterIdField(characterId) + "&item_uuid=" + urlEncode(itemUuid) +
                                   "&location=" + urlEncode(location));
}

bool OnlineClient::expandStash() {
    return postInventoryAction(*this, "inventory/stash_expand", characterIdField(characterId));
}

bool OnlineClient::consumeItem(const std::string& itemUuid, std::int32_t quantity) {
    if (itemUuid.empty() || quantity < 1) {
        lastError = "invalid_item";
        return false;
    }
    return postInventoryAction(*this, "inventory/consume",
                               characterIdField(characterId) + "&item_uuid=" + urlEncode(itemUuid) +
                                   "&quantity=" + std::to_string(quantity));
}

bool OnlineClient::consumeItems(const std::vector<std::pair<std::string, std::int32_t>>& items) {
    // Reported as success without a request, so a caller with nothing to consume needs no check of
    // its own.
    if (items.empty()) return true;
    std::string batch;
    // Pairs are joined as uuid:quantity with commas, so a1 twice and b7 once give a1:2,b7:1, sent
    // encoded as a1%3A2%2Cb7%3A1. A bad pair returns before the post, so no part of the batch is
    // sent. Repeated uuids are not merged.
    for (const auto& [uuid, quantity] : items) {
        if (uuid.empty() || quantity < 1) {
            lastError = "invalid_item";
            return false;
        }
        if (!batch.empty()) batch += ',';
        batch += uuid + ":" + std::to_string(quantity);
    }
    return postInventoryAction(*this, "inventory/consume_batch",
                               characterIdField(characterId) + "&items=" + urlEncode(batch));
}

bool OnlineClient::discardItem(const std::string& itemUuid) {
    if (itemUuid.empty()) {
        lastError = "invalid_item";
        return false;
    }
    return postInventoryAction(*this, "inventory/discard",
                               characterIdField(characterId) + "&item_uuid=" + urlEncode(itemUuid));
}

// The arguments are only sent, not stored: the cached level, experience and skills change through
// the service's answer. A failed save therefore leaves the cache at its previous values.
bool OnlineClient::saveProgression(std::int32_t level, std::int64_t experience,
                                   const std::array<std::uint8_t, 36>& ranks, const std::array<bool, 8>& majors) {
    std::string rankText;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (i > 0) rankText += ',';
        rankText += std::to_string(static_cast<unsigned>(ranks[i]));
    }
    std::string majorText;
    for (std::size_t i = 0; i < majors.size(); ++i) {
        if (i > 0) majorText += ',';
        majorText += majors[i] ? '1' : '0';
    }
    // Level is held to 1 to 50 and experience to 0 or more, while the ranks go out as given. Both
    // lists have the comma-separated form that applyInventoryResponse parses.
    const std::string form = characterIdField(characterId) + "&level=" + std::to_string(std::clamp(level, 1, 50)) +
                             "&xp=" + std::to_string(std::max<std::int64_t>(experience, 0)) +
                             "&skill_ranks=" + urlEncode(rankText) + "&major_skills=" + urlEncode(majorText);
    return postInventoryAction(*this, "progression/save", form);
}

// Nothing is reset locally; the cleared ranks and major skills have to arrive in the answer.
bool OnlineClient::respecSkills() {
    return postInventoryAction(*this, "progression/respec", characterIdField(characterId));
}

}  // namespace vn
