// The scripted world's answer to each route of the online client, in the answer shapes the
// client reads. Refusals are {"ok":false,"error":code} with the codes a service would give.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "core/items.h"
#include "core/profile.h"
#include "core/utf8_decode.h"
#include "game/rules/safe_room/base_modules.h"
#include "game/rules/items/online_storage_rules.h"
#include "game/rules/screens/ui_rules.h"
#include "scripted_world.h"
#include "scripted_world_json.h"
#include "scripted_world_missions.h"
#include "scripted_world_services.h"

namespace vn::test {
namespace {

// Turns a request of the online client into a change of the scripted world and a JSON answer.
// answerScriptedWorld finds the route in one table, decodes the fields, resolves the session token
// to an account and character_id to one of its operatives, marks that operative as played, and
// runs the handler. Handlers work on the shared world directly, so a change holds from the moment
// it is made. Lookups hand out pointers into the world's containers, which must not be used after
// that container gains or loses entries. Chat lines number themselves; other new ids, item uuids
// and session tokens draw from one counter.
constexpr int kMaxStashPages = 5;
// One expansion step per listed cost, so a longer cost table raises the limit by itself.
// EXPANSION_SAFE_LEVELS is read with the same index and needs an entry for each step too.
constexpr int kMaxExpansion = static_cast<int>(EXPANSION_COSTS.size());
constexpr int kMarketPageSize = 5;  // the game counts its browse pages at five listings
constexpr int kChatKept = 200;
constexpr int kChannelCount = 4;
constexpr int kChannelCapacity = 20;
// A room's instance id is this base plus its owner's id, so operative 12's room is instance 50012.
// A room keeps the same instance for all its visitors.
constexpr std::int64_t kInstanceBase = 50000;

// ---- Form fields ----

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "a%2Bb+c" becomes "a+b c". A percent sign without two hex digits after it
// is kept as it stands rather than dropped, so "50%" survives. After an escape the index skips its
// two digits, so they are not copied a second time.
std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The request's own fields: the form of a POST, the query of a GET.
std::map<std::string, std::string> fieldsOf(const FakeRequest& request) {
    // The pairs are split before they are decoded, so an encoded "&" or "=" inside a value does
    // not cut it. "name=A%26B&x=1" gives name "A&B" and x "1".
    const std::string text = request.method == "POST" ? request.body : request.params();
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    // The loop ends because the last piece sets start one past the text. An empty text takes one
    // turn with an empty pair, which is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (!pair.empty()) {
            const std::string key = percentDecoded(pair.substr(0, equals));
            // A key without "=" gets an empty value. Further "=" signs belong to the value, as
            // only the first one splits the pair.
            const std::string value = equals == std::string::npos ? std::string() : percentDecoded(pair.substr(equals + 1));
            // emplace does not overwrite, so the first of two equal keys wins: "a=1&a=2" gives 1.
            fields.emplace(key, value);
        }
        start = end + 1;
    }
    return fields;
}

// What a handler gets to work with. It holds the request by reference and must not outlive it.
// Which pointers are set depends on the route's Needs: a session route has an account but a null
// self, and login has neither. The first two members are filled by position in
// answerScriptedWorld, so their order matters.
struct Call {
    const FakeRequest& request;
    std::map<std::string, std::string> fields;
    ScriptedAccount* account = nullptr;  // whose session token came with the request
    ScriptedOperative* self = nullptr;   // the account's operative named by character_id

    std::string text(const std::string& key) const { return fieldText(fields, key); }
    std::int64_t number(const std::string& key, std::int64_t fallback) const { return fieldNumber(fields, key, fallback); }
    float decimal(const std::string& key, float fallback) const {
        const std::string value = text(key);
        if (value.empty()) return fallback;
        char* end = nullptr;
        const float parsed = std::strtof(value.c_str(), &end);
        // The whole text must be a number: "12.5" is taken, while "12.5px" leaves end at the "p"
        // and gives the fallback.
        return end && *end == '\0' ? parsed : fallback;
    }
};

// ---- Records as JSON ----

// The installed mods, slot by slot: "mod_seed0", "mod_rarity0" and so on.
std::string modFields(const ScriptedItem& item) {
    std::string out;
    for (std::size_t slot = 0; slot < item.modSeeds.size(); ++slot) {
        const std::string digit = std::to_string(slot);
        out += "," + field(("mod_seed" + digit).c_str(), std::to_string(item.modSeeds[slot]));
        out += "," + field(("mod_rarity" + digit).c_str(), item.modRarities[slot]);
    }
    return out;
}

// No "scrap" key: the client takes the document's last "scrap" as the balance.
std::string mailJson(const ScriptedMail& mail) {
    // The variant goes through to_string and the text form of field, which writes its value
    // unquoted, as it does for nested objects and arrays.
    return "{" + field("id", mail.id) + "," + textField("kind", "item") + "," + textField("item_uuid", mail.item.uuid) + "," +
           textField("subject", mail.subject) + "," + textField("body", mail.body) + "," + field("type", mail.item.type) + "," +
           field("rarity", mail.item.rarity) + "," + field("variant", std::to_string(mail.item.variant)) + "," +
           field("quantity", mail.item.quantity) + "}";
}

std::string blueprintJson(const ScriptedBlueprint& bp) {
    return "{" + field("type", bp.type) + "," + field("rarity", bp.rarity) + "," +
           field("family", static_cast<std::int64_t>(bp.family)) + "," + textField("source", bp.source) + "}";
}

std::string itemJson(const ScriptedItem& item) {
    return "{" + textField("uuid", item.uuid) + "," + field("type", item.type) + "," + field("rarity", item.rarity) + "," +
           field("variant", std::to_string(item.variant)) + "," + field("quantity", item.quantity) + "," +
           textField("location", item.location) + "," + textField("kind", item.kind) + "," + textField("slot", item.slot) +
           "," + field("salvage_value", item.salvageValue) + "," + field("mods_mask", item.modsMask) + modFields(item) + "}";
}

// Null when nothing is worn in the slot. Location and slot are both tested; inventoryEquip keeps
// at most one item per slot, so the first match is the one.
const ScriptedItem* equippedIn(const ScriptedOperative& op, const std::string& slot) {
    for (const ScriptedItem& item : op.items) {
        if (item.location == "equipped" && item.slot == slot) return &item;
    }
    return nullptr;
}

// The keys are matched to the colors by position, and customizationSave repeats the same list in
// the same order. A color added to the operative needs a key in both lists, or the loop would read
// past the end of keys.
std::string appearanceFields(const ScriptedOperative& op) {
    static const char* keys[] = {"body_color",  "armor_color", "helmet_color",   "accent_color",   "visor_color",
                                 "glove_color", "boot_color",  "shoulder_color", "backpack_color", "glow_color"};
    std::string out;
    for (std::size_t i = 0; i < op.colors.size(); ++i) out += field(keys[i], op.colors[i]) + ",";
    return out + field("player_skin_id", op.playerSkinId) + "," + field("weapon_skin_id", op.weaponSkinId) + "," +
           textField("equipped_title", scriptedEquippedTitle(op));
}

// The summary the operative list shows. An empty slot goes out as variant 0 and rarity 0 rather
// than being left out, so the client finds the same keys for each operative.
std::string summaryJson(const ScriptedOperative& op) {
    std::string gear;
    const std::pair<const char*, const char*> worn[] = {{"armor", "armor"}, {"helmet", "helmet"}, {"utility", "utility"}};
    for (const auto& [slot, prefix] : worn) {
        const ScriptedItem* item = equippedIn(op, slot);
        gear += "," + field((std::string(prefix) + "_variant").c_str(), std::to_string(item ? item->variant : 0));
        gear += "," + field((std::string(prefix) + "_rarity").c_str(), item ? item->rarity : 0);
    }
    return "{" + field("id", op.id) + "," + textField("name", op.name) + "," + field("level", op.level) + "," +
           field("xp", op.xp) + "," + field("scrap", op.scrap) + "," + field("safe_room_level", op.base.levels[BASE_SAFE_ROOM]) +
           "," + field("extracts", op.extracts) + "," + field("deaths", op.deaths) + "," + appearanceFields(op) + gear + "}";
}

// Pointers into world.characters, good for the length of one answer: creating or deleting an
// operative may move the entries they point at.
std::vector<const ScriptedOperative*> operativesOf(const ScriptedWorldState& world, const ScriptedAccount& account) {
    std::vector<const ScriptedOperative*> mine;
    for (const ScriptedOperative& op : world.characters) {
        if (op.accountId == account.id) mine.push_back(&op);
    }
    return mine;
}

// The list and the slot count come from one lookup and cannot disagree. It is built anew for
// login, create and delete, so those answers already show the change.
std::string characterListFields(const ScriptedWorldState& world, const ScriptedAccount& account) {
    const std::vector<const ScriptedOperative*> mine = operativesOf(world, account);
    return field("characters", array(mine, [](const ScriptedOperative* op) { return summaryJson(*op); })) + "," +
           field("character_slots", "{" + field("used", static_cast<std::int64_t>(mine.size())) + "," +
                                        field("max", account.characterSlotMax) + "}");
}

// Comma-separated zeros: 3 gives "0,0,0", and 0 gives an empty text.
std::string zeroList(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += i ? ",0" : "0";
    return out;
}

// The inventory document: the answer to the inventory read and to every item action.
FakeAnswer inventoryDocument(const ScriptedOperative& op, const std::string& extra = "") {
    std::string fields = field("scrap", op.scrap) + "," + field("level", op.level) + "," + field("xp", op.xp) + "," +
                         field("safe_room_level", op.base.levels[BASE_SAFE_ROOM]) + "," + field("stash_pages", op.stashPages) +
                         "," + textField("skill_ranks", op.skillRanks.empty() ? zeroList(36) : op.skillRanks) + "," +
                         textField("major_skills", op.majorSkills.empty() ? zeroList(8) : op.majorSkills) + "," +
                         field("items", array(op.items, itemJson)) + "," + field("mailbox", array(op.mailbox, mailJson)) +
                         "," + field("blueprints", array(op.blueprints, blueprintJson));
    if (!extra.empty()) fields += "," + extra;
    return okAnswer(fields);
}

// The caller names the key of the safe-room level, and the other levels have fixed keys. The
// result has no comma at either end.
std::string baseFields(const ScriptedOperative& op, const char* levelKey) {
    const ScriptedBase& b = op.base;
    return field(levelKey, b.levels[BASE_SAFE_ROOM]) + "," + field("workbench_level", b.levels[BASE_WORKBENCH]) + "," +
           field("fabricator_level", b.levels[BASE_FABRICATOR]) + "," + field("power_core_level", b.levels[BASE_POWER_CORE]) +
           "," + field("teleporter_level", b.levels[BASE_TELEPORTER]) + "," + field("med_bay_level", b.levels[BASE_MED_BAY]) +
           "," + field("expansion_level", b.expansion) + "," + field("extracts", op.extracts);
}

// The name the service gives each kind of decor, as the builder lists it; a kind the world does
// not name goes by its number.
std::string decorName(int decorId) {
    switch (decorId) {
        case 1: return "CRATE STACK";
        case 4: return "WALL LAMP";
        case 7: return "RELAY TROPHY";
        default: return "DECOR " + std::to_string(decorId);
    }
}

std::string moduleJson(const ScriptedModule& m) {
    return "{" + textField("key", m.key) + "," + decimalField("x", m.x) + "," + decimalField("y", m.y) + "," +
           field("rotation", m.rotation) + "}";
}

// ---- Looking things up ----

ScriptedOperative* ownOperative(ScriptedWorldState& world, const ScriptedAccount& account, std::int64_t id) {
    // Id and account must both match. Another account's operative is therefore answered just like
    // one that does not exist, and a request cannot act as someone else's operative by naming its
    // id.
    for (ScriptedOperative& op : world.characters) {
        if (op.id == id && op.accountId == account.id) return &op;
    }
    return nullptr;
}

ScriptedAccount* accountById(ScriptedWorldState& world, std::int64_t id) {
    // Scripted players carry account id 0 and have no account here. The friend code relies on null
    // to tell them from operatives whose account has to answer for itself.
    for (ScriptedAccount& account : world.accounts) {
        if (account.id == id) return &account;
    }
    return nullptr;
}

// An operative of another account is seen online while that account is signed in and playing it:
// the one it played last (Kestrel, Juniper at the start), never one it has not entered since.
bool seenOnline(const ScriptedWorldState& world, const ScriptedOperative& op) {
    // The operative's own flag alone is not enough: signing out clears the account's token but
    // leaves the flag set. Scripted players have no account to sign in, so for them the flag
    // decides.
    if (!op.online) return false;
    if (op.accountId == 0) return true;
    return std::any_of(world.accounts.begin(), world.accounts.end(),
                       [&op](const ScriptedAccount& a) { return a.id == op.accountId && !a.token.empty(); });
}

// Everyone the caller's account may meet: the scripted players, then the other accounts' operatives.
std::vector<const ScriptedOperative*> othersOf(const ScriptedWorldState& world, const ScriptedAccount& account) {
    // The caller's other operatives are left out, so the player does not meet itself in the player
    // list or the head counts.
    std::vector<const ScriptedOperative*> seen;
    for (const ScriptedOperative& op : world.others) seen.push_back(&op);
    for (const ScriptedOperative& op : world.characters) {
        if (op.accountId != account.id) seen.push_back(&op);
    }
    return seen;
}

// Searches the accounts' operatives first, then the scripted players. Use it where the target may
// belong to anyone; ownOperative is the lookup for the one who acts.
ScriptedOperative* anyOperative(ScriptedWorldState& world, std::int64_t id) {
    for (ScriptedOperative& op : world.characters) {
        if (op.id == id) return &op;
    }
    for (ScriptedOperative& op : world.others) {
        if (op.id == id) return &op;
    }
    return nullptr;
}

// An empty uuid matches nothing, so a request that names no item is refused even if some item has
// no uuid. The pointer ends with the next item added or removed.
ScriptedItem* findItem(ScriptedOperative& op, const std::string& uuid) {
    for (ScriptedItem& item : op.items) {
        if (!uuid.empty() && item.uuid == uuid) return &item;
    }
    return nullptr;
}

bool contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void removeId(std::vector<std::int64_t>& ids, std::int64_t id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }

// The shared counter keeps uuids distinct from each other within a world, and the same sequence of
// requests gives the same uuids.
std::string newUuid(ScriptedWorldState& world) { return "local-" + std::to_string(world.nextId++); }

// Where an item type is worn; empty when it cannot be equipped.
std::string equipSlotFor(int type) {
    // Weapons for the hand each have their own slot by type, while the three heavy ones share
    // "exotic": equipping one of them puts another back into the inventory.
    switch (toItemType(type)) {
        case ItemType::pistol: return "pistol";
        case ItemType::rifle: return "rifle";
        case ItemType::shotgun: return "shotgun";
        case ItemType::tacticalArmor: return "armor";
        case ItemType::combatHelmet: return "helmet";
        case ItemType::scoutRig: return "utility";
        case ItemType::pulseCannon:
        case ItemType::laserCannon:
        case ItemType::flamethrower: return "exotic";
        default: break;
    }
    // Shields and melee weapons are taken as ranges of the item numbering. A new type placed
    // between the two ends of a range becomes equippable in that slot without a change here.
    if (type >= toInt(ItemType::kineticShield) && type <= toInt(ItemType::voidShield)) return "shield";
    if (type >= toInt(ItemType::combatKnife) && type <= toInt(ItemType::arcShockMaul)) return "melee";
    return {};
}

int onlineCount(const ScriptedWorldState& world, const ScriptedAccount& account) {
    // The account's own operatives are not among othersOf, so the one playing is counted here by
    // hand. The channel crowds are plain head counts without operatives behind them.
    int count = 1;  // the signed-in operative
    for (const ScriptedOperative* op : othersOf(world, account)) count += seenOnline(world, *op) ? 1 : 0;
    for (const int crowd : world.channelCrowds) count += crowd;
    return count;
}

// ---- Session and operatives ----

// A new session of the account ends only that account's earlier one.
FakeAnswer login(ScriptedWorldState& world, Call& call) {
    // Email and password must both match exactly. An unknown email and a wrong password get the
    // same refusal.
    const auto account = std::find_if(world.accounts.begin(), world.accounts.end(), [&call](const ScriptedAccount& a) {
        return call.text("email") == a.email && call.text("password") == a.password;
    });
    if (account == world.accounts.end()) return refusal("invalid_credentials", 401);
    // Overwriting the token is what ends the earlier session: its requests no longer match any
    // account and get "auth_required". The counter makes each new token differ from the one
    // before.
    account->token = "local-session-" + std::to_string(world.nextId++);
    return okAnswer(textField("token", account->token) + "," + field("id", account->id) + "," +
                    textField("account_name", account->name) + "," + flagField("admin", false) + "," +
                    characterListFields(world, *account));
}

FakeAnswer logout(ScriptedWorldState&, Call& call) {
    // An empty token matches no request. It also makes the account's operatives look offline to
    // others through seenOnline, without touching their own flags.
    call.account->token.clear();
    return okAnswer();
}

FakeAnswer characterList(ScriptedWorldState& world, Call& call) { return okAnswer(characterListFields(world, *call.account)); }

// 3 to 28 characters of UTF-8: ASCII letters, digits, "_" and "-", or letters beyond ASCII.
bool validCallsign(const std::string& name) {
    std::size_t characters = 0;
    // pos moves by the bytes of each decoded character, while characters counts one per turn.
    // "Zoë" is four bytes but three characters, and so just long enough.
    for (std::size_t pos = 0; pos < name.size(); ++characters) {
        const Utf8Char ch = decodeUtf8(name, pos);
        const char32_t c = ch.code;
        const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        // Broken UTF-8 is refused before pos moves on. A space, a dot or other ASCII punctuation
        // fails the second test; characters from 0x80 up pass without a further check.
        if (!ch.valid || (c < 0x80 && !ascii)) return false;
        pos += ch.bytes;
    }
    return characters >= 3 && characters <= 28;
}

// The checks run from name to free slot to taken name, and nothing is made until all three pass.
// Names are compared exactly, case included, against both the accounts' operatives and the
// scripted players.
FakeAnswer characterCreate(ScriptedWorldState& world, Call& call) {
    const std::string name = call.text("name");
    if (!validCallsign(name)) return refusal("invalid_character_name");
    if (static_cast<int>(operativesOf(world, *call.account).size()) >= call.account->characterSlotMax) {
        return refusal("character_slots_full");
    }
    const auto sameName = [&name](const ScriptedOperative& op) { return op.name == name; };
    if (std::any_of(world.characters.begin(), world.characters.end(), sameName) ||
        std::any_of(world.others.begin(), world.others.end(), sameName)) {
        return refusal("character_name_taken");
    }
    ScriptedOperative made;
    // The operative takes its id first and its two items the next numbers for their uuids. With
    // the counter at 100, the operative is 100, the pistol "local-101" and the medkit "local-102".
    made.id = world.nextId++;
    made.accountId = call.account->id;
    made.name = name;
    made.scrap = 150;
    ScriptedItem pistol;
    pistol.uuid = newUuid(world);
    pistol.type = toInt(ItemType::pistol);
    pistol.location = "equipped";
    pistol.kind = "weapon";
    pistol.slot = "pistol";
    pistol.variant = static_cast<std::uint64_t>(made.id) * 31;
    pistol.salvageValue = 24;
    ScriptedItem medkit;
    medkit.uuid = newUuid(world);
    medkit.type = toInt(ItemType::combatMedkit);
    medkit.quantity = 2;
    medkit.location = "inventory";
    medkit.kind = "consumable";
    medkit.salvageValue = 12;
    // The starting kit is a worn pistol and two medkits in the inventory. The pistol needs
    // location and slot set together, because equippedIn and inventoryEquip look at both.
    made.items = {pistol, medkit};
    made.base.unlockedRoutes = {"warehouse_13"};
    // Adding an operative may move the others in memory. That is harmless here because a session
    // route has no self pointer, but a pointer to an operative taken earlier must not be used
    // below.
    world.characters.push_back(made);
    return okAnswer(field("character", "{" + field("id", made.id) + "," + textField("name", made.name) + "}") + "," +
                    characterListFields(world, *call.account));
}

FakeAnswer characterDelete(ScriptedWorldState& world, Call& call) {
    const std::int64_t id = call.number("character_id", 0);
    ScriptedOperative* op = ownOperative(world, *call.account, id);
    if (!op) return refusal("character_not_found", 404);
    // The typed name must equal the operative's name exactly. op is read here for the last time:
    // the erase below goes by id and leaves the pointer stale.
    if (call.text("confirm_name") != op->name) return refusal("confirm_name_mismatch");
    world.characters.erase(std::remove_if(world.characters.begin(), world.characters.end(),
                                          [id](const ScriptedOperative& entry) { return entry.id == id; }),
                           world.characters.end());
    removeId(world.partyMemberIds, id);
    return okAnswer(characterListFields(world, *call.account));
}

FakeAnswer customization(ScriptedWorldState&, Call& call) {
    return okAnswer(appearanceFields(*call.self) + "," + flagField("alpha_tester", false) + "," +
                    scriptedOwnedSkinFields(*call.self));
}

FakeAnswer customizationSave(ScriptedWorldState&, Call& call) {
    static const char* keys[] = {"body_color",  "armor_color", "helmet_color",   "accent_color",   "visor_color",
                                 "glove_color", "boot_color",  "shoulder_color", "backpack_color", "glow_color"};
    // A color missing from the request keeps its present value through the fallback, and one out
    // of range is pulled to the nearest end: 15 is stored as 11, and -2 as 0.
    for (std::size_t i = 0; i < call.self->colors.size(); ++i) {
        call.self->colors[i] = static_cast<int>(std::clamp<std::int64_t>(call.number(keys[i], call.self->colors[i]), 0, 11));
    }
    // Unlike the colors, the skin falls back to 0, no skin, rather than to the one worn now. A
    // caller that wants to keep the skin has to send it.
    call.self->playerSkinId = static_cast<int>(std::max<std::int64_t>(call.number("player_skin_id", 0), 0));
    return okAnswer(appearanceFields(*call.self));
}

// ---- Items and progression ----

FakeAnswer inventoryList(ScriptedWorldState&, Call& call) { return inventoryDocument(*call.self); }

FakeAnswer inventoryEquip(ScriptedWorldState&, Call& call) {
    ScriptedItem* item = findItem(*call.self, call.text("item_uuid"));
    if (!item) return refusal("item_not_found");
    const std::string slot = equipSlotFor(item->type);
    if (slot.empty()) return refusal("item_not_equippable");
    // Whatever is worn in that slot goes back to the inventory first, which keeps the rule of one
    // item per slot. Equipping the item already worn works as well: it is taken off here and put
    // on again below. The item pointer stays good, since no item is added or removed.
    for (ScriptedItem& worn : call.self->items) {
        if (worn.location == "equipped" && worn.slot == slot) {
            worn.location = "inventory";
            worn.slot.clear();
        }
    }
    item->location = "equipped";
    item->slot = slot;
    return inventoryDocument(*call.self);
}

FakeAnswer inventoryUnequip(ScriptedWorldState&, Call& call) {
    ScriptedItem* item = findItem(*call.self, call.text("item_uuid"));
    // A missing item and one that is not worn get the same refusal. On success the slot is cleared
    // with the location, so no stored item still claims a slot.
    if (!item || item->location != "equipped") return refusal("item_not_equipped");
    item->location = "inventory";
    item->slot.clear();
    return inventoryDocument(*call.self);
}

FakeAnswer inventoryMove(ScriptedWorldState&, Call& call) {
    ScriptedItem* item = findItem(*call.self, call.text("item_uuid"));
    const std::string location = call.text("location");
    if (!item) return refusal("item_not_found");
    // Just these two places can be asked for. "equipped" is refused, because wearing an item has
    // to go through inventoryEquip, which finds the slot and frees it.
    if (location != "inventory" && location != "stash") return refusal("invalid_inventory_location");
    item->location = location;
    // Moving a worn item takes it off as well, so its slot must not stay behind.
    item->slot.clear();
    return inventoryDocument(*call.self);
}

// The uuid comes by reference and must not be the text inside an item of op.items: removing shifts
// the items, and the text compared against would change on the way. Callers pass the request's
// text or that of a copy.
void takeItem(ScriptedOperative& op, const std::string& uuid) {
    op.items.erase(std::remove_if(op.items.begin(), op.items.end(), [&uuid](const ScriptedItem& item) { return item.uuid == uuid; }),
                   op.items.end());
}

FakeAnswer inventoryDiscard(ScriptedWorldState&, Call& call) {
    if (!findItem(*call.self, call.text("item_uuid"))) return refusal("item_not_found");
    takeItem(*call.self, call.text("item_uuid"));
    return inventoryDocument(*call.self);
}

// Uses up quantity of an item; false (and nothing changed) when there is not that much.
bool consume(ScriptedOperative& op, const std::string& uuid, std::int64_t quantity) {
    ScriptedItem* item = findItem(op, uuid);
    // Zero and negative amounts are refused too; a negative one would otherwise add to the stack.
    // The full amount is allowed: taking 2 of 2 leaves 0, and the item is then removed.
    if (!item || quantity < 1 || quantity > item->quantity) return false;
    item->quantity -= static_cast<int>(quantity);
    if (item->quantity == 0) takeItem(op, uuid);
    return true;
}

FakeAnswer inventoryConsume(ScriptedWorldState&, Call& call) {
    if (!consume(*call.self, call.text("item_uuid"), call.number("quantity", 0))) return refusal("not_enough_quantity");
    return inventoryDocument(*call.self);
}

FakeAnswer inventoryConsumeBatch(ScriptedWorldState&, Call& call) {
    // The copy of the whole operative is what makes the batch undoable, because the pairs below
    // are used up one after the other.
    ScriptedOperative before = *call.self;
    const std::string batch = call.text("items");
    std::size_t start = 0;
    // The list reads "uuid:amount,uuid:amount". With "local-5:2,local-9:1", the first turn takes 2
    // of local-5 and the second 1 of local-9. If local-9 is missing, the copy is put back and
    // local-5 has its 2 again. An empty list changes nothing and succeeds.
    while (start < batch.size()) {
        std::size_t end = batch.find(',', start);
        if (end == std::string::npos) end = batch.size();
        const std::string pair = batch.substr(start, end - start);
        const std::size_t colon = pair.find(':');
        // A pair without a colon, or with text that is no number, gives amount 0. consume refuses
        // that, so a malformed entry undoes the batch instead of being skipped.
        const std::int64_t quantity = colon == std::string::npos ? 0 : std::atoll(pair.c_str() + colon + 1);
        if (!consume(*call.self, pair.substr(0, colon), quantity)) {
            *call.self = std::move(before);  // all or nothing
            return refusal("not_enough_quantity");
        }
        start = end + 1;
    }
    return inventoryDocument(*call.self);
}

FakeAnswer stashExpand(ScriptedWorldState&, Call& call) {
    ScriptedOperative& op = *call.self;
    if (op.stashPages >= kMaxStashPages) return refusal("stash_max_pages");
    // The price depends on the pages owned now, so it must be worked out before the count goes up.
    const int cost = stashPagePrice(op.stashPages);  // what the storage screen's +PAGE shows
    if (op.scrap < cost) return notEnoughScrap(cost, op.scrap);
    op.scrap -= cost;
    ++op.stashPages;
    return inventoryDocument(op);
}

FakeAnswer progressionSave(ScriptedWorldState&, Call& call) {
    ScriptedOperative& op = *call.self;
    // The client reports its own progress and the world keeps it within bounds: level 1 to 50 and
    // xp from 0 up. A level of 73 is stored as 50. A missing number leaves the present value.
    op.level = static_cast<int>(std::clamp<std::int64_t>(call.number("level", op.level), 1, 50));
    op.xp = std::max<std::int64_t>(call.number("xp", op.xp), 0);
    op.skillRanks = call.text("skill_ranks");
    op.majorSkills = call.text("major_skills");
    return inventoryDocument(op);
}

// Charges the price the skill screen shows for the operative's level.
FakeAnswer progressionRespec(ScriptedWorldState&, Call& call) {
    ScriptedOperative& op = *call.self;
    const int price = respecPrice(op.level);
    if (op.scrap < price) return notEnoughScrap(price, op.scrap);
    op.scrap -= price;
    // Empty texts stand for nothing learned; inventoryDocument writes them out as lists of zeros.
    op.skillRanks.clear();
    op.majorSkills.clear();
    return inventoryDocument(op);
}

FakeAnswer salvage(ScriptedWorldState&, Call& call) {
    ScriptedItem* item = findItem(*call.self, call.text("item_uuid"));
    if (!item) return refusal("item_not_found");
    if (item->location == "equipped") return refusal("item_equipped");
    // The whole stack is salvaged at once: a value of 12 and a quantity of 2 give 24. Both factors
    // count as at least 1, so any item yields some scrap. This must come before takeItem, which
    // leaves the item pointer stale.
    const int gained = std::max(item->salvageValue, 1) * std::max(item->quantity, 1);
    takeItem(*call.self, call.text("item_uuid"));
    call.self->scrap += gained;
    return inventoryDocument(*call.self, field("scrap_gained", gained));
}

// ---- Safe room ----

FakeAnswer baseState(ScriptedWorldState&, Call& call) {
    return okAnswer(baseFields(*call.self, "base_level") + "," + field("scrap", call.self->scrap));
}

// The base as the game's module rules read it, so that the price and the requirements the
// upgrade panel shows are the ones charged and checked here.
Profile baseProfile(const ScriptedOperative& op) {
    // Fields not copied here keep the Profile's defaults. If a module rule starts to read another
    // field, it has to be filled in here, or price and requirements will be judged on the default.
    Profile p;
    p.safeRoomLevel = op.base.levels[BASE_SAFE_ROOM];
    p.workbenchLevel = op.base.levels[BASE_WORKBENCH];
    p.fabricatorLevel = op.base.levels[BASE_FABRICATOR];
    p.powerCoreLevel = op.base.levels[BASE_POWER_CORE];
    p.teleporterLevel = op.base.levels[BASE_TELEPORTER];
    p.medBayLevel = op.base.levels[BASE_MED_BAY];
    p.extracts = op.extracts;
    p.scrap = op.scrap;
    return p;
}

// The reason travels as text for the client to show. Status 200 marks this as an ordinary refusal
// of the game, not a failed request.
FakeAnswer requirementsNotMet(const std::string& reason) {
    return refusal("base_upgrade_requirements_not_met", 200, textField("reason", reason));
}

FakeAnswer baseUpgrade(ScriptedWorldState&, Call& call) {
    ScriptedOperative& op = *call.self;
    // The world numbers its modules as the game does.
    const int module =
        static_cast<int>(std::clamp<std::int64_t>(call.number("module", 0), MODULE_SAFE_ROOM, MODULE_MED_BAY));
    // base is a snapshot taken before the change. Requirements and cost are judged on it, while
    // level refers to the operative's own entry and is raised once the scrap is paid.
    const Profile base = baseProfile(op);
    int& level = op.base.levels[static_cast<std::size_t>(module)];
    // The maximum is tested first: at the top level there is no next step whose requirements or
    // cost could be asked for.
    if (level >= moduleMaxLevel(module)) return refusal("base_module_max_level");
    if (!moduleRequirementsMet(base, module)) return requirementsNotMet(moduleRequirementText(base, module));
    const int cost = moduleNextCost(base, module);
    if (op.scrap < cost) return notEnoughScrap(cost, op.scrap);
    op.scrap -= cost;
    ++level;
    // The fabricator comes with the second safe-room level.
    if (module == MODULE_SAFE_ROOM) op.base.levels[BASE_FABRICATOR] = std::max(op.base.levels[BASE_FABRICATOR], 1);
    return okAnswer(baseFields(op, "base_level") + "," + field("scrap", op.scrap));
}

FakeAnswer baseExpand(ScriptedWorldState&, Call& call) {
    ScriptedOperative& op = *call.self;
    // Must come before the two table reads below: at the maximum, the next index would lie just
    // past the end of the costs.
    if (op.base.expansion >= kMaxExpansion) return refusal("safe_room_max_expansion");
    // The number of steps already bought is the index of the next one. An operative with 2
    // expansions reads entry 2, the third step.
    const auto next = static_cast<std::size_t>(op.base.expansion);
    const int needed = EXPANSION_SAFE_LEVELS[next];
    if (op.base.levels[BASE_SAFE_ROOM] < needed) {
        return requirementsNotMet("BASE LV" + std::to_string(needed) + " REQUIRED");
    }
    const int cost = EXPANSION_COSTS[next];
    if (op.scrap < cost) return notEnoughScrap(cost, op.scrap);
    // Level and scrap have both been checked by now, so the payment and the step are made together
    // and nothing between them can refuse.
    op.scrap -= cost;
    ++op.base.expansion;
    return okAnswer(field("expansion_level", op.base.expansion) + "," + field("scrap", op.scrap));
}

// A destination of the teleporter with the two levels it requires and its one-time price.
struct ScriptedRoute {
    const char* key;
    const char* name;
    int teleporterLevel;
    int baseLevel;
    int scrapCost;
};
// The order here is the order of the list the client gets. Lunar outpost, for example, needs
// teleporter level 2, safe room level 1 and 900 scrap.
constexpr ScriptedRoute kRoutes[] = {
    {"warehouse_13", "WAREHOUSE 13", 1, 1, 0},         {"lunar_outpost", "LUNAR OUTPOST", 2, 1, 900},
    {"derelict_ship", "DERELICT SHIP", 3, 3, 1800},    {"undercity_vault", "UNDERCITY VAULT", 4, 4, 3000},
    {"infected_world", "INFECTED WORLD", 5, 5, 5000},
};

// A route that costs nothing counts as unlocked without an entry in the operative's list, so
// warehouse_13 is open to everyone. The others need their key in that list.
bool routeUnlocked(const ScriptedOperative& op, const ScriptedRoute& route) {
    return route.scrapCost == 0 || std::find(op.base.unlockedRoutes.begin(), op.base.unlockedRoutes.end(), route.key) !=
                                       op.base.unlockedRoutes.end();
}

// Both levels must be met. With teleporter 3 and safe room 2 the derelict ship stays out of reach,
// since it needs 3 of each. Whether the route was paid for is a separate question.
bool routeAvailable(const ScriptedOperative& op, const ScriptedRoute& route) {
    return op.base.levels[BASE_TELEPORTER] >= route.teleporterLevel && op.base.levels[BASE_SAFE_ROOM] >= route.baseLevel;
}

FakeAnswer teleporterRoutes(ScriptedWorldState&, Call& call) {
    const ScriptedOperative& op = *call.self;
    const std::string list = array(kRoutes, [&op](const ScriptedRoute& route) {
        return "{" + textField("key", route.key) + "," + textField("name", route.name) + "," +
               field("teleporter_level", route.teleporterLevel) + "," + field("base_level", route.baseLevel) + "," +
               field("scrap_cost", route.scrapCost) + "," + flagField("unlocked", routeUnlocked(op, route)) + "," +
               flagField("available", routeAvailable(op, route)) + "}";
    });
    return okAnswer(field("routes", list) + "," + field("scrap", op.scrap));
}

FakeAnswer teleporterUnlock(ScriptedWorldState&, Call& call) {
    ScriptedOperative& op = *call.self;
    const std::string key = call.text("route_key");
    for (const ScriptedRoute& route : kRoutes) {
        if (key != route.key) continue;
        // An unlocked route is confirmed before levels and scrap are looked at, so asking again
        // neither charges twice nor fails.
        if (routeUnlocked(op, route)) return okAnswer(field("scrap", op.scrap));
        if (!routeAvailable(op, route)) return refusal("teleporter_route_locked");
        if (op.scrap < route.scrapCost) return notEnoughScrap(route.scrapCost, op.scrap);
        // The locked test above comes before the price, so a poor operative with too low a
        // teleporter hears about the levels first. With 2000 scrap, the derelict ship leaves 200.
        op.scrap -= route.scrapCost;
        op.base.unlockedRoutes.push_back(route.key);
        return okAnswer(field("scrap", op.scrap));
    }
    return refusal("unknown_route_key");
}

// A room may be visited by its owner, a friend or a party member of the visitor, or anyone whose
// knock or invite was accepted.
bool mayVisit(const ScriptedWorldState& world, const ScriptedAccount& account, const ScriptedOperative& visitor,
              std::int64_t owner) {
    // Friends are kept per account as operative ids. A friendship therefore opens that one
    // operative's room to all the operatives of the visitor's account.
    if (owner == visitor.id || contains(account.friendIds, owner)) return true;
    // Visitor and owner both have to be in the party; one member alone gives no right.
    if (contains(world.partyMemberIds, visitor.id) && contains(world.partyMemberIds, owner)) return true;
    // An accepted request counts in both directions, whoever sent it. A pending or declined one
    // gives no right here.
    return std::any_of(world.roomRequests.begin(), world.roomRequests.end(), [&](const ScriptedRoomRequest& r) {
        return r.status == "accepted" && ((r.fromId == owner && r.toId == visitor.id) || (r.fromId == visitor.id && r.toId == owner));
    });
}

void forgetVisit(ScriptedWorldState& world, std::int64_t operativeId) {
    // Removes by operative, whichever room it was in. Without a visit on record nothing happens.
    std::erase_if(world.visits, [operativeId](const auto& v) { return v.first == operativeId; });
}

FakeAnswer visit(ScriptedWorldState& world, Call& call) {
    // Without a named owner, the operative enters its own room.
    const std::int64_t ownerId = call.number("owner_character_id", call.self->id);
    ScriptedOperative* owner = anyOperative(world, ownerId);
    if (!owner) return refusal("character_not_found", 404);
    if (!mayVisit(world, *call.account, *call.self, ownerId)) return refusal("safe_room_visit_not_allowed", 403);
    const std::int64_t instance = kInstanceBase + owner->id;
    world.lastVisitInstanceId = instance;
    world.lastVisitPlayerId = call.self->id;
    // The old visit goes before the new one is added, so an operative is in at most one room, also
    // when it enters the same room again.
    forgetVisit(world, call.self->id);
    world.visits.emplace_back(call.self->id, instance);
    // The counter is raised and the visit keeps the new number, so a later visit has a higher one.
    world.lastVisitAsk = ++world.sessionAsks;
    // Levels, scrap and modules are the owner's, not the visitor's. The ticket names the instance
    // and the visitor: operative 7 visiting operative 12 gets "RT-50012-7".
    return okAnswer(field("instance_id", instance) + "," + field("owner_character_id", owner->id) + "," +
                    textField("owner_name", owner->name) + "," + flagField("is_owner", owner->id == call.self->id) + "," +
                    baseFields(*owner, "base_level") + "," + field("owner_safe_room_level", owner->base.levels[BASE_SAFE_ROOM]) +
                    "," + field("owner_scrap", owner->scrap) + "," + field("modules", array(owner->base.modules, moduleJson)) +
                    "," + textField("realtime_ticket", "RT-" + std::to_string(instance) + "-" + std::to_string(call.self->id)) +
                    "," + textField("realtime_endpoint", world.realtimeEndpoint));
}

FakeAnswer leaveRoom(ScriptedWorldState& world, Call& call) {
    // The visit list is per operative, whereas the last visit is one for the whole world. It is
    // cleared just when it belongs to this operative, so that leaving does not wipe out another's
    // later visit.
    forgetVisit(world, call.self->id);
    if (world.lastVisitPlayerId == call.self->id) {
        world.lastVisitInstanceId = 0;
        world.lastVisitPlayerId = 0;
    }
    return okAnswer();
}

// The room being edited: the visited owner's when named, else the operative's own.
ScriptedOperative* roomOwner(ScriptedWorldState& world, Call& call) {
    const std::int64_t owner = call.number("owner_character_id", call.self->id);
    return anyOperative(world, owner);
}

FakeAnswer roomCustomization(ScriptedWorldState& world, Call& call) {
    ScriptedOperative* owner = roomOwner(world, call);
    // The answer shows the named owner's room, which lets a visitor see the decor as the owner
    // placed it. The edits below work on the caller's own base instead.
    if (!owner) return refusal("character_not_found", 404);
    const ScriptedBase& b = owner->base;
    const std::string tiles = array(b.tiles, [](const ScriptedTile& t) {
        return "{" + field("x", t.x) + "," + field("y", t.y) + "," + field("color", t.color) + "}";
    });
    const std::string stock = array(b.decorStock, [](const std::pair<int, int>& s) {
        return "{" + field("decor_id", s.first) + "," + textField("name", decorName(s.first)) + "," +
               field("quantity", s.second) + "," + field("rarity", 0) + "}";
    });
    const std::string decor = array(b.decor, [](const ScriptedDecor& d) {
        return "{" + field("id", d.id) + "," + field("decor_id", d.decorId) + "," + decimalField("x", d.x) + "," +
               decimalField("y", d.y) + "," + field("rotation", d.rotation) + "," + field("color", d.color) + "," +
               textField("name", d.name) + "}";
    });
    return okAnswer(field("tiles", tiles) + "," + field("inventory", stock) + "," + field("decor", decor) + "," +
                    field("modules", array(b.modules, moduleJson)) + "," + field("expansion_level", b.expansion));
}

FakeAnswer tileColorBatch(ScriptedWorldState&, Call& call) {
    std::vector<ScriptedTile>& tiles = call.self->base.tiles;
    const std::string list = call.text("tiles");
    std::size_t start = 0;
    // The list reads "x,y,color;x,y,color". "3,4,7;5,6,0" paints tile (3,4) with color 7 and
    // clears tile (5,6). An entry that does not give three numbers is skipped, and the rest still
    // apply.
    while (start < list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        ScriptedTile tile;
        if (std::sscanf(list.substr(start, end - start).c_str(), "%d,%d,%d", &tile.x, &tile.y, &tile.color) == 3) {
            // The old entry of the same tile goes first, so a tile has at most one color, and the
            // last entry wins when a list names it twice. Color 0 is stored as no entry at all.
            tiles.erase(std::remove_if(tiles.begin(), tiles.end(),
                                       [&tile](const ScriptedTile& t) { return t.x == tile.x && t.y == tile.y; }),
                        tiles.end());
            if (tile.color > 0) tiles.push_back(tile);
        }
        start = end + 1;
    }
    return okAnswer();
}

FakeAnswer decorPlace(ScriptedWorldState& world, Call& call) {
    ScriptedBase& b = call.self->base;
    const int decorId = static_cast<int>(call.number("decor_id", 0));
    // A stock row can stand at 0 once its last piece is placed, so the count is tested along with
    // the kind.
    const auto stock = std::find_if(b.decorStock.begin(), b.decorStock.end(),
                                    [decorId](const std::pair<int, int>& s) { return s.first == decorId && s.second > 0; });
    if (stock == b.decorStock.end()) return refusal("decor_not_in_stock");
    // The piece moves from stock to room: one less here, one more in decor. decorRemove does the
    // reverse, which keeps the total steady.
    --stock->second;
    ScriptedDecor placed;
    placed.id = world.nextId++;
    placed.decorId = decorId;
    placed.name = decorName(decorId);
    placed.x = call.decimal("x", 0.0f);
    placed.y = call.decimal("y", 0.0f);
    // Adding 360 brings negative turns into 0 to 359: -90 leaves -90, then 270. 450 leaves 90, and
    // the added full turn falls away again. The same sum serves in decorMove and moduleMove.
    placed.rotation = static_cast<int>(((call.number("rotation", 0) % 360) + 360) % 360);
    placed.color = static_cast<int>(std::clamp<std::int64_t>(call.number("color", 0), 0, 11));
    b.decor.push_back(placed);
    return okAnswer(field("placement_id", placed.id) + "," + textField("name", placed.name));
}

ScriptedDecor* findDecor(ScriptedBase& b, std::int64_t id) {
    for (ScriptedDecor& d : b.decor) {
        if (d.id == id) return &d;
    }
    return nullptr;
}

FakeAnswer decorMove(ScriptedWorldState&, Call& call) {
    ScriptedDecor* d = findDecor(call.self->base, call.number("placement_id", 0));
    if (!d) return refusal("decor_not_found");
    // What the request leaves out stays as it is, because each fallback is the present value. A
    // piece can be turned or recolored without being moved.
    d->x = call.decimal("x", d->x);
    d->y = call.decimal("y", d->y);
    d->rotation = static_cast<int>(((call.number("rotation", d->rotation) % 360) + 360) % 360);
    d->color = static_cast<int>(std::clamp<std::int64_t>(call.number("color", d->color), 0, 11));
    return okAnswer();
}

FakeAnswer decorRemove(ScriptedWorldState&, Call& call) {
    ScriptedBase& b = call.self->base;
    ScriptedDecor* d = findDecor(b, call.number("placement_id", 0));
    if (!d) return refusal("decor_not_found");
    // The kind must be read before the erase, after which d no longer points at this piece.
    const int decorId = d->decorId;
    // Turns the pointer back into a position: its distance from the start of the storage. This
    // holds because decor lies in one block and nothing has changed it since findDecor.
    b.decor.erase(b.decor.begin() + (d - b.decor.data()));
    const auto stock = std::find_if(b.decorStock.begin(), b.decorStock.end(),
                                    [decorId](const std::pair<int, int>& s) { return s.first == decorId; });
    // A row at 0 is found as well and raised to 1. A kind without a row, such as decor the room
    // came with, gets a new one.
    if (stock != b.decorStock.end()) ++stock->second;
    else b.decorStock.emplace_back(decorId, 1);
    return okAnswer();
}

FakeAnswer moduleMove(ScriptedWorldState&, Call& call) {
    ScriptedModule moved;
    moved.key = call.text("module_key");
    // The key identifies the module, and an empty one would be stored as a module that nobody
    // could name again.
    if (moved.key.empty()) return refusal("module_key_required");
    moved.x = call.decimal("x", 0.0f);
    moved.y = call.decimal("y", 0.0f);
    moved.rotation = static_cast<int>(((call.number("rotation", 0) % 360) + 360) % 360);
    std::vector<ScriptedModule>& modules = call.self->base.modules;
    const auto found = std::find_if(modules.begin(), modules.end(), [&moved](const ScriptedModule& m) { return m.key == moved.key; });
    // A known key is replaced whole, position and turn together, and an unknown key is added. Each
    // key therefore appears at most once through this route.
    if (found != modules.end()) *found = moved;
    else modules.push_back(moved);
    return okAnswer(decimalField("x", moved.x) + "," + decimalField("y", moved.y) + "," + field("rotation", moved.rotation));
}

FakeAnswer roomRequests(ScriptedWorldState& world, Call& call) {
    const std::int64_t self = call.self->id;
    // Requests in both directions are listed. Seen from the reader, "other" is the sender of an
    // incoming request and the target of an outgoing one.
    std::vector<const ScriptedRoomRequest*> mine;
    for (const ScriptedRoomRequest& r : world.roomRequests) {
        if (r.fromId == self || r.toId == self) mine.push_back(&r);
    }
    const std::string list = array(mine, [&world, self](const ScriptedRoomRequest* r) {
        const bool incoming = r->toId == self;
        // The other operative may have been deleted since. The request is then still listed, with
        // id 0 and an empty name.
        const ScriptedOperative* other = anyOperative(world, incoming ? r->fromId : r->toId);
        // An accepted invite opens the inviter's room, an accepted knock the knocked-on room.
        const bool canVisit = r->status == "accepted" || (incoming && r->kind == "invite" && r->status == "pending");
        return "{" + field("id", r->id) + "," + textField("kind", r->kind) + "," + textField("status", r->status) + "," +
               field("other_character_id", other ? other->id : 0) + "," + textField("other_name", other ? other->name : "") +
               "," + flagField("incoming", incoming) + "," + flagField("can_visit", canVisit) + "}";
    });
    return okAnswer(field("requests", list));
}

// The scripted players answer at once: they accept every invite and every knock. Asking again
// renews the one request between the two rather than adding another.
FakeAnswer roomInvite(ScriptedWorldState& world, Call& call, const char* kind, const char* targetKey) {
    const std::int64_t target = call.number(targetKey, 0);
    // An operative can neither invite itself nor knock on its own door.
    if (!anyOperative(world, target) || target == call.self->id) return refusal("character_not_found", 404);
    const auto same = std::find_if(world.roomRequests.begin(), world.roomRequests.end(), [&](const ScriptedRoomRequest& r) {
        // Kind and direction both belong to the match, so an invite and a knock between the same
        // two operatives are separate requests, as are A to B and B to A.
        return r.kind == kind && r.fromId == call.self->id && r.toId == target;
    });
    if (same != world.roomRequests.end()) {
        same->status = "accepted";
    } else {
        world.roomRequests.push_back({world.nextId++, kind, call.self->id, target, "accepted"});
    }
    return okAnswer();
}

// The two routes differ in the kind they store and in the field that names the other operative: an
// invite names the guest, a knock the room's owner.
FakeAnswer roomInviteRoute(ScriptedWorldState& world, Call& call) { return roomInvite(world, call, "invite", "target_character_id"); }
FakeAnswer roomKnockRoute(ScriptedWorldState& world, Call& call) { return roomInvite(world, call, "knock", "owner_character_id"); }

FakeAnswer roomRespond(ScriptedWorldState& world, Call& call) {
    const std::int64_t id = call.number("request_id", 0);
    for (ScriptedRoomRequest& r : world.roomRequests) {
        // Just the receiver may answer; the sender gets the same refusal as for an unknown id.
        // Anything but "1" declines, and a later answer replaces an earlier one.
        if (r.id != id || r.toId != call.self->id) continue;
        r.status = call.text("accept") == "1" ? "accepted" : "declined";
        return okAnswer();
    }
    return refusal("request_not_found");
}

// ---- Presence, channels, players, friends, party, chat ----

FakeAnswer heartbeat(ScriptedWorldState& world, Call& call) {
    call.self->online = true;
    return okAnswer(field("channel", call.self->channel) + "," + field("online", onlineCount(world, *call.account)));
}

int channelPlayers(const ScriptedWorldState& world, const ScriptedAccount& account, const ScriptedOperative& self,
                   int channel) {
    // The caller is counted by its own channel, since othersOf leaves out its account.
    int players = self.channel == channel ? 1 : 0;
    for (const ScriptedOperative* op : othersOf(world, account)) {
        players += seenOnline(world, *op) && op->channel == channel ? 1 : 0;
    }
    // Channels count from 1 and the crowds from 0. A channel without a crowd entry adds nothing;
    // channel 0 would wrap to a huge index and fall under the same test.
    const auto crowd = static_cast<std::size_t>(channel - 1);
    return players + (crowd < world.channelCrowds.size() ? world.channelCrowds[crowd] : 0);
}

FakeAnswer channelsList(ScriptedWorldState& world, Call& call) {
    std::vector<int> channels;
    for (int c = 1; c <= kChannelCount; ++c) channels.push_back(c);
    const std::string list = array(channels, [&world, &call](int c) {
        return "{" + field("channel", c) + "," + field("players", channelPlayers(world, *call.account, *call.self, c)) + "," +
               field("capacity", kChannelCapacity) + "}";
    });
    return okAnswer(field("online", onlineCount(world, *call.account)) + "," + field("channels", list));
}

FakeAnswer channelsSwitch(ScriptedWorldState& world, Call& call) {
    const std::int64_t channel = call.number("channel", 0);
    if (channel < 1 || channel > kChannelCount) return refusal("invalid_channel");
    const int wanted = static_cast<int>(channel);
    // Staying on the present channel is allowed even when it is full, since it adds nobody. Moving
    // needs a free place: at 19 players the operative becomes the 20th, and at 20 it is refused.
    if (wanted != call.self->channel && channelPlayers(world, *call.account, *call.self, wanted) >= kChannelCapacity) {
        return refusal("channel_full", 409);
    }
    call.self->channel = wanted;
    return okAnswer(field("channel", call.self->channel) + "," + field("online", onlineCount(world, *call.account)));
}

FakeAnswer socialPlayers(ScriptedWorldState& world, Call& call) {
    std::vector<const ScriptedOperative*> online;
    for (const ScriptedOperative* op : othersOf(world, *call.account)) {
        if (seenOnline(world, *op)) online.push_back(op);
    }
    return okAnswer(field("players", array(online, [](const ScriptedOperative* op) {
        return "{" + field("id", op->id) + "," + textField("name", op->name) + "," + field("level", op->level) + "," +
               field("channel", op->channel) + "," + textField("instance", "safe_room") + "}";
    })));
}

// An incoming request is shown as a pending friend, with the sender's level and presence already
// visible. Instance is empty for someone offline.
std::string friendJson(const ScriptedWorldState& world, const ScriptedOperative& op, bool incoming) {
    const bool online = seenOnline(world, op);
    return "{" + field("id", op.id) + "," + textField("name", op.name) + "," + field("level", op.level) + "," +
           field("channel", op.channel) + "," + textField("status", incoming ? "pending" : "accepted") + "," +
           textField("instance", online ? "safe_room" : "") + "," + flagField("incoming", incoming) + "," +
           flagField("online", online) + "}";
}

FakeAnswer friendsList(ScriptedWorldState& world, Call& call) {
    // Accepted friends come first, then the requests to answer. Once the list holds more than its
    // opening bracket, a comma is due. Ids whose operative no longer exists are skipped and leave
    // no gap.
    std::string list = "[";
    for (const std::int64_t id : call.account->friendIds) {
        if (const ScriptedOperative* op = anyOperative(world, id)) list += (list.size() > 1 ? "," : "") + friendJson(world, *op, false);
    }
    for (const std::int64_t id : call.account->incomingFriendIds) {
        if (const ScriptedOperative* op = anyOperative(world, id)) list += (list.size() > 1 ? "," : "") + friendJson(world, *op, true);
    }
    return okAnswer(field("friends", list + "]"));
}

// Both accounts hold the friendship: each sees the other's operative among its friends.
void befriend(ScriptedWorldState& world, ScriptedAccount& account, const ScriptedOperative& self, const ScriptedOperative& other) {
    // A request waiting in either direction is settled along with the friendship, and the contains
    // tests keep an id from being listed twice. For a scripted player there is no second account,
    // so just the caller's side is written.
    removeId(account.incomingFriendIds, other.id);
    if (!contains(account.friendIds, other.id)) account.friendIds.push_back(other.id);
    if (ScriptedAccount* theirs = accountById(world, other.accountId)) {
        removeId(theirs->incomingFriendIds, self.id);
        if (!contains(theirs->friendIds, self.id)) theirs->friendIds.push_back(self.id);
    }
}

// Scripted players accept at once; another account's operative finds the request among its
// friends to accept, unless it had asked first, which makes the two friends now.
FakeAnswer friendsRequest(ScriptedWorldState& world, Call& call) {
    const std::int64_t target = call.number("target_character_id", 0);
    ScriptedOperative* other = anyOperative(world, target);
    // The account test also keeps a player from befriending its own operatives.
    if (!other || other->accountId == call.account->id) return refusal("character_not_found", 404);
    if (contains(call.account->friendIds, target)) return refusal("already_friends");
    ScriptedAccount* theirs = accountById(world, other->accountId);
    // Two cases make friends at once: a scripted player, who has no account to ask, and someone
    // whose own request is already waiting here. Otherwise the request waits with the other
    // account.
    if (!theirs || contains(call.account->incomingFriendIds, target)) {
        befriend(world, *call.account, *call.self, *other);
        return okAnswer();
    }
    if (!contains(theirs->incomingFriendIds, call.self->id)) theirs->incomingFriendIds.push_back(call.self->id);
    return okAnswer();
}

FakeAnswer friendsAccept(ScriptedWorldState& world, Call& call) {
    const std::int64_t id = call.number("friend_character_id", 0);
    const ScriptedOperative* other = anyOperative(world, id);
    // The request must be waiting with this account. Without this test, naming an id would be
    // enough to become that operative's friend.
    if (!other || !contains(call.account->incomingFriendIds, id)) return refusal("friend_request_not_found");
    befriend(world, *call.account, *call.self, *other);
    return okAnswer();
}

FakeAnswer partyStatus(ScriptedWorldState& world, Call& call) {
    std::vector<ScriptedInvite> mine;
    // Invites belong to an account, not to one operative, so whichever operative the player signs
    // in with sees them.
    for (const ScriptedInvite& i : world.partyInvites) {
        if (i.accountId == call.account->id) mine.push_back(i);
    }
    const std::string invites = array(mine, [](const ScriptedInvite& i) {
        return "{" + field("id", i.id) + "," + field("party_id", i.partyId) + "," + textField("inviter", i.inviter) + "}";
    });
    // An operative outside the party gets a null party but still its invites; that is how it
    // learns it can join.
    if (!contains(world.partyMemberIds, call.self->id)) return okAnswer(field("party", "null") + "," + field("invites", invites));
    std::vector<const ScriptedOperative*> members;
    for (const std::int64_t id : world.partyMemberIds) {
        if (const ScriptedOperative* op = anyOperative(world, id)) members.push_back(op);
    }
    const std::string list = array(members, [&world](const ScriptedOperative* op) {
        return "{" + field("id", op->id) + "," + textField("name", op->name) + "," + field("level", op->level) + "," +
               field("channel", op->channel) + "," + textField("instance", op->online ? "safe_room" : "") + "," +
               field("hp", 100) + "," + field("max_hp", 100) + "," + flagField("ready", contains(world.readyIds, op->id)) +
               "," + flagField("online", op->online) + "}";
    });
    return okAnswer(field("party", "{" + field("id", world.partyId) + "," + field("leader_character_id", world.partyLeaderId) +
                                       "," + field("members", list) + "}") +
                    "," + field("invites", invites));
}

FakeAnswer partyInvite(ScriptedWorldState& world, Call& call) {
    const std::int64_t target = call.number("target_character_id", 0);
    const ScriptedOperative* invited = anyOperative(world, target);
    if (!invited || invited->accountId == call.account->id) return refusal("character_not_found", 404);
    // An offline member could never mark ready, and the party would wait on them for good.
    if (!seenOnline(world, *invited)) return refusal("character_offline");
    // Just an operative without a party starts one; a member invites into the party it is in,
    // whether or not it leads.
    if (!contains(world.partyMemberIds, call.self->id)) {
        // A new party led by the inviter. The world holds one party, so the one the waiting
        // invites lead into is gone and they lapse: the game tells the player so.
        world.partyId = world.nextId++;
        world.partyLeaderId = call.self->id;
        // The old party's members and ready marks are replaced together with its id. Ready marks
        // left behind would count for the new party.
        world.partyMemberIds = {call.self->id};
        world.readyIds.clear();
        world.partyInvites.clear();
    }
    if (contains(world.partyMemberIds, target)) return refusal("already_in_party");
    if (invited->accountId == 0) {
        world.partyMemberIds.push_back(target);  // scripted players join at once
        return okAnswer();
    }
    // Another account's operative finds the invite on its party screen; asking again adds no second one.
    const bool waiting = std::any_of(world.partyInvites.begin(), world.partyInvites.end(), [&](const ScriptedInvite& i) {
        return i.partyId == world.partyId && i.accountId == invited->accountId;
    });
    if (!waiting) world.partyInvites.push_back({world.nextId++, world.partyId, call.self->name, invited->accountId});
    return okAnswer();
}

FakeAnswer partyReady(ScriptedWorldState& world, Call& call) {
    if (!contains(world.partyMemberIds, call.self->id)) return refusal("party_required");
    // Removed first and added again when ready, so an operative has at most one mark however often
    // it asks. Any value other than "1" withdraws it.
    removeId(world.readyIds, call.self->id);
    if (call.text("ready") == "1") world.readyIds.push_back(call.self->id);
    // Comes after the list is changed, so the call works with the new marks.
    scriptedPartyReadyChanged(world);
    return okAnswer();
}

FakeAnswer partyAccept(ScriptedWorldState& world, Call& call) {
    const std::int64_t id = call.number("invite_id", 0);
    const auto invite = std::find_if(world.partyInvites.begin(), world.partyInvites.end(), [id, &call](const ScriptedInvite& i) {
        return i.id == id && i.accountId == call.account->id;
    });
    if (invite == world.partyInvites.end()) return refusal("invite_not_found");
    // Must be read before the erase, which ends the iterator. The lapsed invite is removed all the
    // same, so it does not show up again.
    const bool lapsed = invite->partyId != world.partyId;  // its party was disbanded meanwhile
    world.partyInvites.erase(invite);
    if (lapsed) return refusal("invite_not_found");
    if (!contains(world.partyMemberIds, call.self->id)) world.partyMemberIds.push_back(call.self->id);
    return okAnswer();
}

FakeAnswer partyDecline(ScriptedWorldState& world, Call& call) {
    const std::int64_t id = call.number("invite_id", 0);
    // The size before and after tells whether anything was removed. The account is part of the
    // match, so nobody can decline another account's invite.
    const auto before = world.partyInvites.size();
    world.partyInvites.erase(std::remove_if(world.partyInvites.begin(), world.partyInvites.end(),
                                            [id, &call](const ScriptedInvite& i) {
                                                return i.id == id && i.accountId == call.account->id;
                                            }),
                             world.partyInvites.end());
    if (world.partyInvites.size() == before) return refusal("invite_not_found");
    return okAnswer();
}

FakeAnswer partyLeave(ScriptedWorldState& world, Call& call) {
    if (!contains(world.partyMemberIds, call.self->id)) return refusal("party_required");
    removeId(world.partyMemberIds, call.self->id);
    removeId(world.readyIds, call.self->id);
    // The lead passes to the member who has been in the party longest, since members are added at
    // the end. This has to follow the removal, or the leaver could be chosen again.
    if (world.partyLeaderId == call.self->id && !world.partyMemberIds.empty()) world.partyLeaderId = world.partyMemberIds.front();
    return okAnswer();
}

bool chatVisible(const ScriptedChatLine& line, const std::string& scope, const ScriptedOperative& reader) {
    if (line.scope != scope) return false;
    // Judged by the channel the reader is on now. After a switch, the lines of the new channel
    // become visible and those of the old one no longer are.
    if (scope == "channel") return line.channel == reader.channel;
    return true;
}

FakeAnswer chatRead(ScriptedWorldState& world, Call& call) {
    const std::string scope = call.text("scope").empty() ? "global" : call.text("scope");
    const std::int64_t since = call.number("since_id", 0);
    std::vector<const ScriptedChatLine*> lines;
    for (const ScriptedChatLine& line : world.chat) {
        // since_id is the last line the client already has, so that line is not sent again. With
        // 0, all the kept lines the reader may see are sent.
        if (line.id > since && chatVisible(line, scope, *call.self)) lines.push_back(&line);
    }
    return okAnswer(field("messages", array(lines, [](const ScriptedChatLine* l) {
        return "{" + field("id", l->id) + "," + textField("scope", l->scope) + "," + textField("sender", l->sender) + "," +
               textField("message", l->message) + "," + field("channel", l->channel) + "}";
    })));
}

void addChat(ScriptedWorldState& world, const std::string& scope, const std::string& sender, const std::string& message,
             int channel) {
    // Numbered from the last kept line, not from the list's length. Trimming takes from the front
    // and leaves the newest line, so ids keep growing and since_id goes on working.
    const std::int64_t id = world.chat.empty() ? 1 : world.chat.back().id + 1;
    world.chat.push_back({id, scope, sender, message, channel});
    // One line is added at a time, so dropping one is enough: the 201st line pushes out the first.
    if (world.chat.size() > static_cast<std::size_t>(kChatKept)) world.chat.erase(world.chat.begin());
}

FakeAnswer chatSend(ScriptedWorldState& world, Call& call) {
    const std::string message = call.text("message");
    // size counts bytes, so a message with letters beyond ASCII reaches the limit with fewer
    // characters.
    if (message.empty() || message.size() > CHAT_INPUT_MAX) return refusal("invalid_message");
    const std::string scope = call.text("scope").empty() ? "global" : call.text("scope");
    addChat(world, scope, call.self->name, message, call.self->channel);
    // Someone answers in the party, so its chat has life in a hand-played session.
    if (scope == "party" && contains(world.partyMemberIds, call.self->id)) {
        // The first scripted member in party order answers and the loop stops, so one message gets
        // one reply. A party of accounts' operatives alone stays quiet.
        for (const std::int64_t id : world.partyMemberIds) {
            const ScriptedOperative* op = anyOperative(world, id);
            if (op && op->accountId == 0) {
                addChat(world, "party", op->name, "copy that, " + call.self->name, 0);
                break;
            }
        }
    }
    return okAnswer();
}

// ---- Market ----

// The figures the market screens promise: a 2% listing fee of at least 5, a 5% sale tax.
int listingFee(int price) { return std::max((price * 2 + 99) / 100, 5); }
// Rounds down, unlike the fee: 99 gives 4, and prices under 20 are free of tax.
int listingTax(int price) { return price * 5 / 100; }

// The viewer decides just the "own" flag. Fee and tax are worked out from the price here as they
// are when listing and buying, so the screen shows the amounts charged.
std::string listingJson(const ScriptedListing& l, std::int64_t viewer) {
    return "{" + field("listing_id", l.id) + "," + field("seller_id", l.sellerId) + "," + textField("seller", l.seller) + "," +
           textField("item_uuid", l.item.uuid) + "," + field("type", l.item.type) + "," + field("rarity", l.item.rarity) + "," +
           field("variant", std::to_string(l.item.variant)) + "," + field("quantity", l.item.quantity) + "," +
           field("price", l.price) + "," + field("fee", listingFee(l.price)) + "," + field("tax", listingTax(l.price)) + "," +
           field("duration", l.durationHours) + "," + textField("expires_at", "in " + std::to_string(l.durationHours) + "h") +
           "," + flagField("own", l.sellerId == viewer) + "}";
}

// The browser's category keys; "all" and unknown keys take everything.
bool inMarketCategory(const ScriptedItem& item, const std::string& category) {
    const ItemType type = toItemType(item.type);
    if (category == "weapons") return item.kind == "weapon";
    if (category == "shields") return isShieldItem(type);
    if (category == "modules") return modSlotFromItem(type) >= 0;
    // Shields and modules have categories of their own and are kept out of gear, even if their
    // kind says gear.
    if (category == "gear") return item.kind == "gear" && !isShieldItem(type) && modSlotFromItem(type) < 0;
    if (category == "consumables") return item.kind == "consumable";
    return true;
}

// The order each sort key names; ties and unknown keys go newest first. Listing ids grow with
// every new listing, and every listing here started with its whole duration to run.
using ListingOrder = bool (*)(const ScriptedListing*, const ScriptedListing*);
ListingOrder marketOrder(const std::string& sort) {
    // Static, so that the lambdas below can call it without capturing it. A lambda with a capture
    // could not be returned as the plain function pointer ListingOrder is.
    static constexpr ListingOrder newest = [](const ScriptedListing* a, const ScriptedListing* b) { return a->id > b->id; };
    if (sort == "price_asc") {
        return [](const ScriptedListing* a, const ScriptedListing* b) {
            return a->price != b->price ? a->price < b->price : newest(a, b);
        };
    }
    if (sort == "price_desc") {
        return [](const ScriptedListing* a, const ScriptedListing* b) {
            return a->price != b->price ? a->price > b->price : newest(a, b);
        };
    }
    if (sort == "rarity") {
        return [](const ScriptedListing* a, const ScriptedListing* b) {
            return a->item.rarity != b->item.rarity ? a->item.rarity > b->item.rarity : newest(a, b);
        };
    }
    if (sort == "ending") {
        return [](const ScriptedListing* a, const ScriptedListing* b) {
            // Here the lower id goes first on a tie: of two listings with the same duration, the
            // older one ends sooner.
            return a->durationHours != b->durationHours ? a->durationHours < b->durationHours : a->id < b->id;
        };
    }
    return newest;
}

FakeAnswer marketList(ScriptedWorldState& world, Call& call) {
    const std::int64_t rarity = call.number("rarity", -1);
    const std::string category = call.text("category");
    std::vector<const ScriptedListing*> shown;
    for (const ScriptedListing& l : world.listings) {
        // A negative rarity, which is also the fallback, takes all rarities. Rarity and category
        // both have to fit.
        if ((rarity < 0 || l.item.rarity == rarity) && inMarketCategory(l.item, category)) shown.push_back(&l);
    }
    std::stable_sort(shown.begin(), shown.end(), marketOrder(call.text("sort")));
    const std::int64_t page = std::max<std::int64_t>(call.number("page", 0), 0);
    // Both ends are held to the number of matches. With 12 matches, page 2 runs from 10 to 12 and
    // shows two; page 9 starts and ends at 12 and is empty rather than an error.
    const std::size_t first = std::min(shown.size(), static_cast<std::size_t>(page * kMarketPageSize));
    const std::size_t last = std::min(shown.size(), first + kMarketPageSize);
    const std::vector<const ScriptedListing*> onPage(shown.begin() + static_cast<std::ptrdiff_t>(first),
                                                     shown.begin() + static_cast<std::ptrdiff_t>(last));
    const std::int64_t viewer = call.self->id;
    // The total counts all matches, not just this page, so the client can work out how many pages
    // there are.
    return okAnswer(field("listings", array(onPage, [viewer](const ScriptedListing* l) { return listingJson(*l, viewer); })) +
                    "," + field("total", static_cast<std::int64_t>(shown.size())) + "," + field("page", page) + "," +
                    field("scrap", call.self->scrap));
}

FakeAnswer marketMine(ScriptedWorldState& world, Call& call) {
    std::vector<const ScriptedListing*> mine;
    for (const ScriptedListing& l : world.listings) {
        if (l.sellerId == call.self->id) mine.push_back(&l);
    }
    const std::int64_t viewer = call.self->id;
    return okAnswer(field("listings", array(mine, [viewer](const ScriptedListing* l) { return listingJson(*l, viewer); })));
}

FakeAnswer marketHistory(ScriptedWorldState& world, Call& call) {
    const std::string& name = call.self->name;
    std::vector<const ScriptedHistory*> mine;
    for (const ScriptedHistory& h : world.history) {
        // Sales are recorded by name, not by id, so this finds the operative's trades on either
        // side. That works because characterCreate lets no two operatives share a name.
        if (h.seller == name || h.buyer == name) mine.push_back(&h);
    }
    return okAnswer(field("history", array(mine, [&name](const ScriptedHistory* h) {
        // The tax is worked out again from the price with the function the sale used, so net is
        // what the seller received: a price of 200 gives tax 10 and net 190.
        const int tax = listingTax(h->price);
        return "{" + field("id", h->id) + "," + field("listing_id", h->listingId) + "," + textField("item_uuid", h->item.uuid) +
               "," + field("type", h->item.type) + "," + field("rarity", h->item.rarity) + "," +
               field("variant", std::to_string(h->item.variant)) + "," + field("quantity", h->item.quantity) + "," +
               textField("seller", h->seller) + "," + textField("buyer", h->buyer) + "," + field("price", h->price) + "," +
               field("tax", tax) + "," + field("net", h->price - tax) + "," +
               textField("role", h->seller == name ? "sold" : "bought") + "," + textField("completed_at", "today") + "}";
    })));
}

FakeAnswer marketListItem(ScriptedWorldState& world, Call& call) {
    ScriptedOperative& op = *call.self;
    ScriptedItem* item = findItem(op, call.text("item_uuid"));
    if (!item) return refusal("item_not_found");
    if (item->location == "equipped") return refusal("item_equipped");
    const std::int64_t price = call.number("price", 0);
    // The upper limit has to be checked before the price is cut down to int below.
    if (price < 1 || price > 1000000) return refusal("invalid_price");
    const int fee = listingFee(static_cast<int>(price));
    if (op.scrap < fee) return notEnoughScrap(fee, op.scrap);
    op.scrap -= fee;
    ScriptedListing listed;
    listed.id = world.nextId++;
    listed.sellerId = op.id;
    listed.seller = op.name;
    // A full copy, because takeItem below ends the item pointer. The uuid handed to takeItem is
    // the copy's for the same reason.
    listed.item = *item;
    listed.item.location = "market";
    listed.price = static_cast<int>(price);
    // Held to 1 to 72 hours, with 24 when the request names none.
    listed.durationHours = static_cast<int>(std::clamp<std::int64_t>(call.number("duration_hours", 24), 1, 72));
    takeItem(op, listed.item.uuid);
    world.listings.push_back(listed);
    return inventoryDocument(op, field("listing_fee", fee));
}

FakeAnswer marketBuy(ScriptedWorldState& world, Call& call) {
    ScriptedOperative& op = *call.self;
    const std::int64_t id = call.number("listing_id", 0);
    const auto found = std::find_if(world.listings.begin(), world.listings.end(), [id](const ScriptedListing& l) { return l.id == id; });
    if (found == world.listings.end()) return refusal("listing_not_found");
    if (found->sellerId == op.id) return refusal("cannot_buy_own_listing");
    // The buyer pays the listed price alone; the tax comes out of the seller's share. The listing
    // fee was paid when the item was offered and plays no part here.
    if (op.scrap < found->price) return notEnoughScrap(found->price, op.scrap);
    op.scrap -= found->price;
    // A listing can outlive its seller or come from someone the world does not hold. The sale then
    // goes through and nobody is paid. For a price of 200, the seller gets 190.
    if (ScriptedOperative* seller = anyOperative(world, found->sellerId)) seller->scrap += found->price - listingTax(found->price);
    // Bought goods are delivered to the safe room's storage, as the game tells the buyer.
    ScriptedItem bought = found->item;
    bought.location = "stash";
    bought.slot.clear();
    op.items.push_back(bought);
    // Must come before the erase, because it still reads the listing through found.
    world.history.push_back({world.nextId++, found->id, bought, found->seller, op.name, found->price});
    world.listings.erase(found);
    return inventoryDocument(op);
}

FakeAnswer marketCancel(ScriptedWorldState& world, Call& call) {
    const std::int64_t id = call.number("listing_id", 0);
    // The seller is part of the match, so another's listing is answered as not found. The fee paid
    // for listing is not returned.
    const auto found = std::find_if(world.listings.begin(), world.listings.end(),
                                    [id, &call](const ScriptedListing& l) { return l.id == id && l.sellerId == call.self->id; });
    if (found == world.listings.end()) return refusal("listing_not_found");
    // The item comes back as a delivery to the dropbox, as the game tells the seller.
    ScriptedMail returned;
    returned.id = world.nextId++;
    returned.subject = "LISTING CANCELLED";
    returned.body = "Your market listing was cancelled; the item is returned.";
    returned.item = found->item;
    returned.item.location.clear();
    call.self->mailbox.push_back(returned);
    world.listings.erase(found);
    return okAnswer();
}

// ---- Missions (scripted_world_missions.cpp) ----

FakeAnswer missionRoute(ScriptedWorldState& world, Call& call) {
    // One handler serves all the mission routes; the route's name is passed on, so the mission
    // code can tell them apart.
    return answerScriptedMission(world, call.request.route, call.fields, *call.self);
}

// ---- Stations, records and the arena (scripted_world_services.h) ----

template <ScriptedHandler handler>
FakeAnswer served(ScriptedWorldState& world, Call& call) {
    return handler(world, *call.self, call.fields);
}

// The administrator's view is the real service's alone.
FakeAnswer notRunHere(ScriptedWorldState&, Call&) { return refusal("not_available_on_local_service"); }

// ---- The table ----

using Handler = FakeAnswer (*)(ScriptedWorldState&, Call&);
// character: a request of the operative being played; characterLook: one that only reads an
// operative's look, as the operative bay does for each of the account's operatives at sign-in.
enum class Needs { nothing, session, character, characterLook };

struct RouteEntry {
    const char* route;
    Needs needs;
    Handler handler;
};

// Built on first use and kept for the life of the program. Routes are matched by their full name
// and the first match wins, so a name should appear once. A new route needs an entry here, and
// scriptedWorldRoutes then lists it too.
const std::vector<RouteEntry>& routeTable() {
    static const std::vector<RouteEntry> table = {
        {"login", Needs::nothing, login},
        {"logout", Needs::session, logout},
        {"character/list", Needs::session, characterList},
        {"character/create", Needs::session, characterCreate},
        {"character/delete", Needs::session, characterDelete},
        {"character/customization", Needs::characterLook, customization},
        {"character/customization_save", Needs::character, customizationSave},
        {"character/cosmetic_equip", Needs::character, served<scriptedCosmeticEquip>},
        {"inventory/list", Needs::character, inventoryList},
        {"inventory/equip", Needs::character, inventoryEquip},
        {"inventory/unequip", Needs::character, inventoryUnequip},
        {"inventory/move", Needs::character, inventoryMove},
        {"inventory/discard", Needs::character, inventoryDiscard},
        {"inventory/consume", Needs::character, inventoryConsume},
        {"inventory/consume_batch", Needs::character, inventoryConsumeBatch},
        {"inventory/stash_expand", Needs::character, stashExpand},
        {"progression/save", Needs::character, progressionSave},
        {"progression/respec", Needs::character, progressionRespec},
        {"workbench/salvage", Needs::character, salvage},
        {"workbench/mod_install", Needs::character, served<scriptedModInstall>},
        {"workbench/mod_remove", Needs::character, served<scriptedModRemove>},
        {"fabricator/craft", Needs::character, served<scriptedFabricatorCraft>},
        {"fabricator/lunar_craft", Needs::character, served<scriptedLunarCraft>},
        {"blueprint/research", Needs::character, served<scriptedBlueprintResearch>},
        {"blueprint/archive_drop", Needs::character, served<scriptedBlueprintArchiveDrop>},
        {"blueprint/reverse_engineer", Needs::character, served<scriptedBlueprintReverseEngineer>},
        {"blueprint/craft", Needs::character, served<scriptedBlueprintCraft>},
        {"safe_room/state", Needs::character, baseState},
        {"safe_room/upgrade", Needs::character, baseUpgrade},
        {"safe_room/expand", Needs::character, baseExpand},
        {"safe_room/teleporter_routes", Needs::character, teleporterRoutes},
        {"safe_room/teleporter_unlock", Needs::character, teleporterUnlock},
        {"safe_room/visit", Needs::character, visit},
        {"safe_room/leave", Needs::character, leaveRoom},
        {"safe_room/customization", Needs::character, roomCustomization},
        {"safe_room/tile_color_batch", Needs::character, tileColorBatch},
        {"safe_room/decor_place", Needs::character, decorPlace},
        {"safe_room/decor_move", Needs::character, decorMove},
        {"safe_room/decor_remove", Needs::character, decorRemove},
        {"safe_room/module_move", Needs::character, moduleMove},
        {"safe_room/requests", Needs::character, roomRequests},
        {"safe_room/invite", Needs::character, roomInviteRoute},
        {"safe_room/knock", Needs::character, roomKnockRoute},
        {"safe_room/respond", Needs::character, roomRespond},
        {"presence/heartbeat", Needs::character, heartbeat},
        {"channels/list", Needs::character, channelsList},
        {"channels/switch", Needs::character, channelsSwitch},
        {"social/players", Needs::character, socialPlayers},
        {"friends/list", Needs::character, friendsList},
        {"friends/request", Needs::character, friendsRequest},
        {"friends/accept", Needs::character, friendsAccept},
        {"party/status", Needs::character, partyStatus},
        {"party/invite", Needs::character, partyInvite},
        {"party/ready", Needs::character, partyReady},
        {"party/accept", Needs::character, partyAccept},
        {"party/decline", Needs::character, partyDecline},
        {"party/leave", Needs::character, partyLeave},
        {"chat/read", Needs::character, chatRead},
        {"chat/send", Needs::character, chatSend},
        {"market/list", Needs::character, marketList},
        {"market/mine", Needs::character, marketMine},
        {"market/history", Needs::character, marketHistory},
        {"market/list_item", Needs::character, marketListItem},
        {"market/buy", Needs::character, marketBuy},
        {"market/cancel", Needs::character, marketCancel},
        {"mission/status", Needs::character, missionRoute},
        {"mission/create", Needs::character, missionRoute},
        {"mission/join", Needs::character, missionRoute},
        {"mission/activate_relay", Needs::character, missionRoute},
        {"mission/sync", Needs::character, missionRoute},
        {"mission/extract_loot", Needs::character, missionRoute},
        {"mission/leave", Needs::character, missionRoute},
        {"pvp/status", Needs::character, served<scriptedPvpStatus>},
        {"pvp/queue/join", Needs::character, served<scriptedPvpQueueJoin>},
        {"pvp/queue/leave", Needs::character, served<scriptedPvpQueueLeave>},
        {"pvp/match/leave", Needs::character, served<scriptedPvpMatchLeave>},
        {"records/state", Needs::character, served<scriptedRecordsState>},
        {"records/claim", Needs::character, served<scriptedAchievementClaim>},
        {"records/equip_title", Needs::character, served<scriptedTitleEquip>},
        {"events/claim", Needs::character, served<scriptedEventClaim>},
        {"requisition/buy", Needs::character, served<scriptedRequisitionBuy>},
        {"requisition/create_order", Needs::character, served<scriptedRequisitionOrder>},
        {"mailbox/claim", Needs::character, served<scriptedMailboxClaim>},
        {"admin/status", Needs::session, notRunHere},
    };
    return table;
}

}  // namespace

// Lets the service handlers elsewhere answer an item action with the same document as the handlers
// here.
FakeAnswer scriptedInventoryDocument(const ScriptedOperative& op, const std::string& extra) { return inventoryDocument(op, extra); }

void scriptedChatSay(ScriptedWorldState& world, const std::string& scope, const std::string& sender,
                     const std::string& message) {
    // Lines said this way carry channel 0. That matters in the channel scope alone, where a reader
    // sees just the lines of its own channel.
    addChat(world, scope, sender, message, 0);
}

const std::vector<std::string>& scriptedWorldRoutes() {
    // Taken from the route table, so the list of names cannot drift from what is answered.
    static const std::vector<std::string> routes = [] {
        std::vector<std::string> names;
        for (const RouteEntry& entry : routeTable()) names.emplace_back(entry.route);
        return names;
    }();
    return routes;
}

FakeAnswer answerScriptedWorld(ScriptedWorldState& world, const FakeRequest& request) {
    // An unknown route is refused before the session is looked at, so it gets 404 even without a
    // token.
    const auto entry = std::find_if(routeTable().begin(), routeTable().end(),
                                    [&request](const RouteEntry& e) { return request.route == e.route; });
    if (entry == routeTable().end()) return refusal("unknown_route", 404);
    Call call{request, fieldsOf(request)};
    if (entry->needs != Needs::nothing) {
        const std::string token = request.header("X-Vantrel-Token");
        for (ScriptedAccount& account : world.accounts) {
            // The test for an empty token matters: a signed-out account has an empty one, and a
            // request without the header would otherwise pass for that account.
            if (!token.empty() && account.token == token) call.account = &account;
        }
        if (!call.account) return refusal("auth_required", 401);
    }
    if (entry->needs == Needs::character || entry->needs == Needs::characterLook) {
        // The account must be known first, as the lookup accepts just its own operatives. A
        // missing character_id becomes 0 and is refused unless an operative has that id.
        call.self = ownOperative(world, *call.account, call.number("character_id", 0));
        if (!call.self) return refusal("character_not_found", 404);
    }
    // Reading a look does not count as playing. Otherwise the operative bay, asking for one look
    // after another, would leave the last one marked as online. When the operative is already
    // online, the others were set offline before and nothing needs to change.
    if (entry->needs == Needs::character && !call.self->online) {
        // A request of the operative's own: it is being played, and the account's others are not
        // (an account plays one operative at a time).
        for (ScriptedOperative& op : world.characters) {
            if (op.accountId == call.account->id) op.online = false;
        }
        call.self->online = true;
    }
    return entry->handler(world, call);
}

}  // namespace vn::test
