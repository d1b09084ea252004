// The scripted world's co-op missions: one instance for the own operatives, created by the
// deploying operative or by the scripted party leader, and joined by the operative. Extraction
// settles the manifest's stacks into the operative's inventory once, and refuses a manifest that
// carries the personal loot the session did not grant to the operative; leaving ends the instance
// when no own operative is left in it. Refusals use the codes a service would give.
#include "scripted_world_missions.h"
#include "scripted_world_services.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/enemy_codes.h"
#include "core/items.h"

namespace vn::test {

// Answers mission requests and realtime datagrams from one shared world state, which holds a
// single mission that counts as open while its instanceId is above 0. A mission is opened by a
// create request or by the party getting ready, and operatives then join, sync, settle loot and
// leave through answerScriptedMission. Datagrams go to scriptedMissionHeard, which records rooms,
// enemies and loot, and scriptedMissionSnapshot writes that record back as text. The order of
// joinedIds matters, since the earliest joined operative in a room has authority over its enemies.
// Nothing here takes a lock, so callers must keep other threads out of the world during a call.
std::vector<std::string> scriptedSplit(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // The last piece is pushed before this return, so there is at least one part: "a,,b" gives
        // "a", "" and "b", and an empty text gives one empty part. scriptedMissionHeard relies on
        // this when it reads parts[0] without a size check.
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

namespace {

constexpr std::int64_t kMissionInstanceBase = 70000;
constexpr int kRelayCount = 3;
constexpr int kManifestStackMax = 999;
constexpr float kMateBehind = 36.0f;  // world units behind and beside the operative
constexpr std::int64_t kMateFireEveryMs = 1000;
// Field places in a state packet: after "S" and the ticket come 28 state fields, the attack
// counter last of them.
constexpr std::size_t kStateRoomField = 2;
// Counted from "S" at 0 and the ticket at 1, the 28 state fields fill places 2 to 29.
constexpr std::size_t kStateAttackField = 29;
// "R|ticket|id|room|type|x|y|maxHp|elite|dir", "H|ticket|id|room|damage|kind|zone|x|y|sequence" and
// "B|ticket|room|id,x,y,dir;...": the enemy packets of the deployed operative.
constexpr std::size_t kRegisterFields = 10;
constexpr std::size_t kHitFields = 10;
constexpr std::size_t kBatchFields = 4;
// "D|ticket|room|x|y|aimX|aimY|dir8|slot|sequence": the state of a downed operative.
constexpr std::size_t kDownedFields = 10;
// Rooms the session tells apart; any other room index is room 0, as the game files it.
constexpr int kLastSyncRoom = 10;
// Enemy lines a snapshot carries at most: the datagram must fit the client's buffer.
constexpr std::size_t kSnapshotEnemyMax = 96;

// Control characters are dropped, newlines and tabs included, so a text that holds them comes out
// shorter. Only the quote and the backslash are escaped.
std::string missionQuote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

std::string numberField(const char* key, std::int64_t value) { return missionQuote(key) + ":" + std::to_string(value); }
std::string textField(const char* key, const std::string& value) {
    return missionQuote(key) + ":" + missionQuote(value);
}
std::string flag(const char* key, bool value) { return missionQuote(key) + ":" + (value ? "true" : "false"); }
// The key is printed as it stands and the field has room for 47 characters, so keys passed here
// must be short and need no escaping.
std::string decimal(const char* key, float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "\"%s\":%.2f", key, static_cast<double>(value));
    return buffer;
}

FakeAnswer ok(const std::string& fields = "") {
    return {200, fields.empty() ? R"({"ok":true})" : "{\"ok\":true," + fields + "}"};
}
// A refusal keeps HTTP status 200; the reader tells it from a success by "ok":false and the error
// code.
FakeAnswer refused(const std::string& code) { return {200, "{\"ok\":false," + textField("error", code) + "}"}; }

// A missing field reads as empty text, so callers refuse it the same way as one sent empty.
std::string text(const std::map<std::string, std::string>& fields, const std::string& key) {
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

// The whole text must be used up: "12" passes and "12a" fails because the parse stops at the
// letter. The output is written even on failure, so it may be used only after a true result. A
// minus sign is accepted, which leaves range checks to the callers.
bool wholeNumber(const std::string& value, std::int64_t& out) {
    if (value.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(value.c_str(), &end, 10);
    return end && *end == '\0';
}

// Works like wholeNumber but takes the forms strtof reads, such as "1.5" or "1e2". Here too the
// output is changed even when the result is false.
bool decimalNumber(const std::string& value, float& out) {
    if (value.empty()) return false;
    char* end = nullptr;
    out = std::strtof(value.c_str(), &end);
    return end && *end == '\0';
}

// The fallback stands in for a missing, an empty and an unreadable field alike, so callers choose
// one that their own check rejects or that does no harm.
std::int64_t number(const std::map<std::string, std::string>& fields, const std::string& key, std::int64_t fallback) {
    std::int64_t value = 0;
    return wholeNumber(text(fields, key), value) ? value : fallback;
}

bool contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The pointer leads into the world's list, so it holds only until that list changes. Null means
// nobody there has the id.
const ScriptedOperative* other(const ScriptedWorldState& world, std::int64_t id) {
    for (const ScriptedOperative& op : world.others) {
        if (op.id == id) return &op;
    }
    return nullptr;
}

const ScriptedOperative* own(const ScriptedWorldState& world, std::int64_t id) {
    for (const ScriptedOperative& op : world.characters) {
        if (op.id == id) return &op;
    }
    return nullptr;
}

ScriptedOperative* ownToChange(ScriptedWorldState& world, std::int64_t id) {
    for (ScriptedOperative& op : world.characters) {
        if (op.id == id) return &op;
    }
    return nullptr;
}

// Rooms 0 to 10 stay as they are, while 11 or -1 becomes 0. Rooms must pass through here both when
// stored and when compared, or an operative and the enemies around it could be filed under
// different rooms.
int syncRoom(std::int64_t room) { return room >= 0 && room <= kLastSyncRoom ? static_cast<int>(room) : 0; }

// Only the id, name, level and state come from the operative. Room, position, health and weapon
// are fixed, so a member list does not show what the realtime packets reported.
std::string memberJson(const ScriptedOperative& op, const std::string& state) {
    return "{" + numberField("id", op.id) + "," + textField("name", op.name) + "," + numberField("level", op.level) +
           "," + numberField("room", 0) + "," + decimal("x", 0.0f) + "," + decimal("y", 0.0f) + "," +
           decimal("aim_x", 1.0f) + "," + decimal("aim_y", 0.0f) + "," + numberField("dir", 2) + "," +
           numberField("hp", 100) + "," + numberField("max_hp", 100) + "," + numberField("weapon", 1) + "," +
           numberField("fire_seq", 0) + "," + textField("state", state) + "}";
}

// Joined operatives come first, then lost ones, then the squad mate. An id without an own
// operative is skipped, which is why the comma depends on the text so far and not on the place in
// the list.
std::string membersJson(const ScriptedWorldState& world) {
    const ScriptedMission& m = world.mission;
    std::string out = "[";
    for (const std::int64_t id : m.joinedIds) {
        const ScriptedOperative* op = own(world, id);
        if (!op) continue;
        if (out.size() > 1) out += ',';
        out += memberJson(*op, "alive");
    }
    for (const std::int64_t id : m.lostIds) {
        const ScriptedOperative* op = own(world, id);
        if (!op) continue;
        if (out.size() > 1) out += ',';
        out += memberJson(*op, "lost");
    }
    if (const ScriptedOperative* mate = other(world, m.squadMateId)) {
        if (out.size() > 1) out += ',';
        out += memberJson(*mate, m.mateExtracted ? "extracted" : "alive");
    }
    return out + "]";
}

// Lost operatives do not count, so losing one lowers the party size and the enemy count scale in
// the next answer. The squad mate still counts after extracting.
int partySize(const ScriptedMission& m) { return static_cast<int>(m.joinedIds.size()) + (m.squadMateId > 0 ? 1 : 0); }

// Harder modes send more and stronger enemies; the squad adds a quarter per extra member.
std::string missionJson(const ScriptedWorldState& world, const ScriptedOperative& self) {
    const ScriptedMission& m = world.mission;
    const float power = m.difficulty == "hero" ? 1.6f : m.difficulty == "hard" ? 1.3f : 1.0f;
    // Two joined operatives and a squad mate make 3, which gives 1.0 + 0.25 * 2 = 1.5. The lower
    // bound of 0 keeps an instance nobody has joined yet at 1.0 instead of 0.75.
    const float count = 1.0f + 0.25f * static_cast<float>(std::max(partySize(m) - 1, 0));
    return "{" + numberField("instance_id", m.instanceId) + "," + textField("mission_key", m.missionKey) + "," +
           numberField("seed", m.seed) + "," + numberField("party_size", std::max(partySize(m), 1)) + "," +
           decimal("enemy_count_scale", count) + "," + decimal("enemy_power_scale", power) + "," +
           decimal("elite_scale", power) + "," + textField("difficulty_mode", m.difficulty) + "," +
           numberField("relay_mask", m.relayMask) + "," + flag("boss_defeated", m.bossDefeated) + "," +
           flag("joined", contains(m.joinedIds, self.id)) + "}";
}

// The instance is seen by those in it, its creator, and the members of the party it went out for.
bool missionVisibleTo(const ScriptedWorldState& world, const ScriptedOperative& self) {
    const ScriptedMission& m = world.mission;
    if (m.instanceId <= 0) return false;
    // A mission opened by the party leader has creatorId 0, so nobody counts as its creator and
    // its members first see it through the party check below.
    if (contains(m.joinedIds, self.id) || contains(m.lostIds, self.id) || (m.creatorId > 0 && m.creatorId == self.id)) {
        return true;
    }
    // The party has to be the current one as well: once world.partyId changes, members who neither
    // created nor joined the mission stop seeing it.
    return m.partyId > 0 && m.partyId == world.partyId && contains(world.partyMemberIds, self.id);
}

FakeAnswer status(const ScriptedWorldState& world, const ScriptedOperative& self) {
    // An operative who may not see the mission gets a successful answer with null, the same as
    // when no mission is open. The other routes refuse instead.
    if (!missionVisibleTo(world, self)) return ok(missionQuote("mission") + ":null," + missionQuote("members") + ":[]");
    return ok(missionQuote("mission") + ":" + missionJson(world, self) + "," + missionQuote("members") + ":" +
              membersJson(world));
}

// With instance 70005 and operative 101 the ticket is "mission-70005-101". ticketOperative and
// missionSender split it at the dashes again, so a change of its form has to be made in all three
// places.
std::string ticketFields(const ScriptedWorldState& world, const ScriptedOperative& self) {
    return numberField("instance_id", world.mission.instanceId) + "," +
           textField("realtime_ticket",
                     "mission-" + std::to_string(world.mission.instanceId) + "-" + std::to_string(self.id)) +
           "," + textField("realtime_endpoint", world.realtimeEndpoint);
}

bool knownMissionKey(const std::string& key) { return key == "warehouse_13" || key == "lunar_outpost"; }

// Replaces the mission as a whole, so relays, enemies, loot and settled ids of an earlier one do
// not carry over. It puts nobody into joinedIds: even the creator has to join or sync before its
// packets count.
void openMission(ScriptedWorldState& world, const std::string& key, const std::string& difficulty, std::int64_t mateId,
                 bool mateLeads, std::int64_t creatorId, std::int64_t partyId) {
    ScriptedMission made;
    made.creatorId = creatorId;
    made.partyId = partyId;
    // The counter also numbers loot and settled items, so instance ids rise with gaps. A nextId of
    // 5 gives 70005.
    made.instanceId = kMissionInstanceBase + world.nextId++;
    made.missionKey = key;
    made.difficulty = difficulty;
    // Derived from the instance id, so the same id gives the same seed: 70005 * 7919 + 17 =
    // 554369612.
    made.seed = made.instanceId * 7919 + 17;
    made.squadMateId = mateId;
    made.mateLeads = mateLeads;
    world.mission = made;
    world.missionLog.createdInstanceIds.push_back(made.instanceId);
}

FakeAnswer create(ScriptedWorldState& world, const std::map<std::string, std::string>& fields,
                  ScriptedOperative& self) {
    const std::string key = text(fields, "mission_key");
    if (!knownMissionKey(key)) return refused("invalid_mission");
    const std::string difficulty = text(fields, "difficulty");
    if (difficulty != "normal" && difficulty != "hard" && difficulty != "hero") return refused("invalid_difficulty");
    // One mission blocks the whole world, even for an operative who cannot see it. The key and
    // difficulty are checked first, so a bad request gets its own code whether or not a mission is
    // open.
    if (world.mission.instanceId > 0) return refused("mission_already_active");
    // A party with another account's operative in it goes out as it stands; anyone else has
    // the scripted squad mate along.
    const bool inParty = contains(world.partyMemberIds, self.id);
    // Another operative of the same account in the party does not count as a real mate; the
    // scripted one still comes along then.
    const bool realMate = inParty && std::any_of(world.characters.begin(), world.characters.end(), [&](const ScriptedOperative& op) {
        return op.accountId != self.accountId && contains(world.partyMemberIds, op.id);
    });
    // A mate id of 0 means that no scripted mate goes. Outside a party the partyId is 0 too, which
    // leaves the mission visible only to its creator and to those in it.
    openMission(world, key, difficulty, realMate ? 0 : SCRIPTED_SQUAD_MATE_ID, false, self.id, inParty ? world.partyId : 0);
    return ok(ticketFields(world, self));
}

// Joined, or lost and not yet back: its extraction and its leave are still taken.
bool inMission(const ScriptedMission& m, std::int64_t id) { return contains(m.joinedIds, id) || contains(m.lostIds, id); }

bool sameInstance(const ScriptedWorldState& world, const std::map<std::string, std::string>& fields) {
    return world.mission.instanceId > 0 && number(fields, "instance_id", 0) == world.mission.instanceId;
}

FakeAnswer join(ScriptedWorldState& world, const std::map<std::string, std::string>& fields, ScriptedOperative& self) {
    if (!sameInstance(world, fields) || !missionVisibleTo(world, self)) return refused("mission_not_found");
    // An operative already in keeps its place, and one coming back goes to the end. The place
    // matters because the first joined operative in a room has authority over it.
    if (!contains(world.mission.joinedIds, self.id)) world.mission.joinedIds.push_back(self.id);
    std::erase(world.mission.lostIds, self.id);
    // Joins draw rising numbers from this counter so that scriptedSessionIds can compare the
    // latest join with the latest visit. Joining again counts as a new ask.
    world.mission.joinAsk = ++world.sessionAsks;
    return ok(ticketFields(world, self));
}

FakeAnswer activateRelay(ScriptedWorldState& world, const std::map<std::string, std::string>& fields,
                         ScriptedOperative& self) {
    // Seeing the mission is not enough here: a lost operative has to join or sync again before it
    // can switch a relay.
    if (!sameInstance(world, fields) || !contains(world.mission.joinedIds, self.id))
        return refused("mission_not_found");
    // The fallback of -1 makes a missing index fail the range check; a fallback of 0 would switch
    // the first relay.
    const std::int64_t relay = number(fields, "relay_index", -1);
    if (relay < 0 || relay >= kRelayCount) return refused("invalid_relay");
    // Each relay has one bit: relay 2 adds 4, and all three together give 7. Switching a relay
    // twice changes nothing.
    world.mission.relayMask |= 1 << relay;
    return ok(numberField("relay_mask", world.mission.relayMask) + "," +
              flag("boss_defeated", world.mission.bossDefeated));
}

FakeAnswer sync(ScriptedWorldState& world, const std::map<std::string, std::string>& fields, ScriptedOperative& self) {
    if (!sameInstance(world, fields) || !missionVisibleTo(world, self)) return refused("mission_not_found");
    // A sync from an operative who is lost or not yet in works as a join. One already joined
    // leaves joinAsk alone, so its regular syncs do not outrank a visit made after the join.
    if (!contains(world.mission.joinedIds, self.id)) {
        world.mission.joinedIds.push_back(self.id);
        std::erase(world.mission.lostIds, self.id);
        world.mission.joinAsk = ++world.sessionAsks;
    }
    return ok(missionQuote("members") + ":" + membersJson(world));
}

std::string kindOf(ItemType type) {
    if (weaponIndexFromItem(type) >= 0 || exoticIndexFromItem(type) >= 0 || isMeleeItem(type)) return "weapon";
    // Scrap is asked about before the stackable test, so it is filed as material whatever
    // itemStackable says of it.
    if (type == ItemType::salvageScrap) return "material";
    if (itemStackable(type)) return "consumable";
    return "gear";
}

// "type,rarity,count,seed" stacks joined by ';'. Nothing is taken unless every stack reads.
bool readManifest(const std::string& manifest, std::vector<ScriptedItem>& stacks) {
    // An operative may come home with nothing. Without this check the split would give one empty
    // entry, which fails as a stack.
    if (manifest.empty()) return true;
    for (const std::string& entry : scriptedSplit(manifest, ';')) {
        const std::vector<std::string> parts = scriptedSplit(entry, ',');
        std::int64_t type = 0, rarity = 0, count = 0, seed = 0;
        if (parts.size() != 4 || !wholeNumber(parts[0], type) || !wholeNumber(parts[1], rarity) ||
            !wholeNumber(parts[2], count) || !wholeNumber(parts[3], seed)) {
            // Earlier entries may already be in the output at this point. extractLoot discards
            // them, since it refuses before it touches the inventory.
            return false;
        }
        // The ranges are checked on the 64-bit values, before the casts below, so a huge number
        // cannot be cut down to one that looks valid.
        if (type < 0 || type >= ITEM_TYPE_COUNT || rarity < 0 || rarity >= RARITY_COUNT || count < 1 ||
            count > kManifestStackMax || seed < 0) {
            return false;
        }
        ScriptedItem item;
        item.type = static_cast<int>(type);
        item.rarity = static_cast<int>(rarity);
        item.quantity = static_cast<int>(count);
        item.variant = static_cast<std::uint64_t>(seed);
        item.location = "inventory";
        item.kind = kindOf(toItemType(item.type));
        // Rises with rarity alone: rarity 0 gives 12 and rarity 2 gives 36, whatever the type or
        // count.
        item.salvageValue = 12 * (1 + item.rarity);
        stacks.push_back(item);
    }
    return true;
}

FakeAnswer extractLoot(ScriptedWorldState& world, const std::map<std::string, std::string>& fields,
                       ScriptedOperative& self) {
    if (!sameInstance(world, fields) || !inMission(world.mission, self.id)) return refused("mission_not_found");
    // The list belongs to the mission, so an operative can settle again in the next one. This
    // comes before the manifest is read, so a second request gets this code whatever it carries.
    if (contains(world.mission.lootSettledIds, self.id)) return refused("loot_already_settled");
    const std::string manifest = text(fields, "manifest");
    std::vector<ScriptedItem> stacks;
    if (!readManifest(manifest, stacks)) return refused("invalid_manifest");
    // The personal drop is kept by the operative whose claim the session granted, and by nobody
    // else. A manifest that carries it for anyone else is refused whole, with the reason, and
    // settles nothing: a stack the game shows as carried home is never dropped without a word.
    const ScriptedMission& m = world.mission;
    // A stack counts as the personal drop when both its type and its seed match; its rarity is not
    // compared. While lootId is 0 nothing has dropped, and no stack is held back.
    const bool ungranted = std::any_of(stacks.begin(), stacks.end(), [&](const ScriptedItem& item) {
        return m.lootId > 0 && (!m.lootClaimed || m.lootClaimerId != self.id) && item.type == SCRIPTED_LOOT_TYPE &&
               item.variant == SCRIPTED_LOOT_SEED;
    });
    if (ungranted) return refused("loot_not_granted");
    for (ScriptedItem& item : stacks) {
        item.uuid = "loot-" + std::to_string(world.nextId++);
        self.items.push_back(item);
    }
    // Marked only after the last refusal, so an operative refused for its manifest can send
    // another one. An empty manifest settles as well and uses up the one chance.
    world.mission.lootSettledIds.push_back(self.id);
    world.missionLog.settledManifests.push_back(manifest);
    return ok(numberField("items_added", static_cast<std::int64_t>(stacks.size())));
}

FakeAnswer leave(ScriptedWorldState& world, const std::map<std::string, std::string>& fields, ScriptedOperative& self) {
    // After leaving, the operative is in neither list, so a repeated leave is refused here and
    // cannot count an extraction or a death twice.
    if (!sameInstance(world, fields) || !inMission(world.mission, self.id)) return refused("mission_not_found");
    const std::string state = text(fields, "state");
    if (state != "extracted" && state != "dead" && state != "left") return refused("invalid_state");
    // A fallen operative keeps only the scrap its pack recovered.
    if (state == "dead")
        self.scrap += static_cast<int>(std::clamp<std::int64_t>(number(fields, "recovered_scrap", 0), 0, 100000));
    // The lifetime and session counts move together. The state "left" changes neither.
    if (state == "extracted") {
        self.extracts += 1;
        self.session.extracts += 1;
    } else if (state == "dead") {
        self.deaths += 1;
        self.session.deaths += 1;
    }
    ScriptedMission& m = world.mission;
    m.joinedIds.erase(std::remove(m.joinedIds.begin(), m.joinedIds.end(), self.id), m.joinedIds.end());
    std::erase(m.lostIds, self.id);
    // Removed along with the membership, so a later return starts in room 0 until its next packet
    // names a room.
    m.operativeRooms.erase(self.id);
    // Home again, the operative stands down: the party readies up again for the next mission.
    std::erase(world.readyIds, self.id);
    world.missionLog.leaveStates.push_back(state);
    // The last one in ends it; a lost game holds nothing open.
    if (m.joinedIds.empty()) {
        // Has to be read before the next line, because m refers to the world's mission and is
        // emptied there.
        world.missionLog.lastEndedInstanceId = m.instanceId;
        // Frees the world for a new mission. Operatives still listed as lost go with it, so their
        // later requests for this instance find no mission.
        m = ScriptedMission{};
        // Home again, the own operatives stand down; readying up again sends the party out.
        for (const ScriptedOperative& op : world.characters) {
            // Clears every own operative, including those who were not in the mission. The ready
            // marks of the scripted others stay.
            world.readyIds.erase(std::remove(world.readyIds.begin(), world.readyIds.end(), op.id), world.readyIds.end());
        }
    }
    return ok();
}

}  // namespace

// The routes extract_loot and leave write items, scrap and counts into self, so it has to be the
// world's own record; changes to a copy would be lost.
FakeAnswer answerScriptedMission(ScriptedWorldState& world, const std::string& route,
                                 const std::map<std::string, std::string>& fields, ScriptedOperative& self) {
    if (route == "mission/status") return status(world, self);
    if (route == "mission/create") return create(world, fields, self);
    if (route == "mission/join") return join(world, fields, self);
    if (route == "mission/activate_relay") return activateRelay(world, fields, self);
    if (route == "mission/sync") return sync(world, fields, self);
    if (route == "mission/extract_loot") return extractLoot(world, fields, self);
    if (route == "mission/leave") return leave(world, fields, self);
    return refused("unknown_route");
}

void scriptedPartyReadyChanged(ScriptedWorldState& world) {
    // With a mission open this does nothing, so calling it after each change of readiness opens
    // just one.
    if (world.mission.instanceId > 0 || world.partyId <= 0) return;
    const ScriptedOperative* leader = other(world, world.partyLeaderId);
    // The leader is looked up among the scripted others. A party led by an own operative stops
    // here and goes out through mission/create instead.
    if (!leader || !contains(world.partyMemberIds, leader->id)) return;
    const bool ownReady =
        std::any_of(world.characters.begin(), world.characters.end(), [&world](const ScriptedOperative& op) {
            return contains(world.partyMemberIds, op.id) && contains(world.readyIds, op.id);
        });
    // One ready own member is enough; the party does not wait for the rest.
    if (!ownReady) return;
    const std::string key = leader->base.unlockedRoutes.empty() ? "warehouse_13" : leader->base.unlockedRoutes.front();
    // The leader is also the squad mate, and creatorId 0 leaves the party as the way for members
    // to see the mission. A route that is no known mission becomes "warehouse_13".
    openMission(world, knownMissionKey(key) ? key : "warehouse_13", "normal", leader->id, true, 0, world.partyId);
}

// Moves the operative from joined to lost, which passes its room authority on to the next one
// there. Unlike leave, this keeps the mission open even when nobody is left in it, so the
// operative can join again or still settle and leave. An id that is not joined changes nothing, so
// none is listed as lost twice.
void scriptedMissionLost(ScriptedWorldState& world, std::int64_t operativeId) {
    ScriptedMission& m = world.mission;
    if (m.instanceId <= 0 || !contains(m.joinedIds, operativeId)) return;
    std::erase(m.joinedIds, operativeId);
    m.lostIds.push_back(operativeId);
    m.operativeRooms.erase(operativeId);
    // Its next request of its own brings it back online.
    if (ScriptedOperative* op = ownToChange(world, operativeId)) op->online = false;
}

void scriptedSessionIds(const ScriptedWorldState& world, std::int64_t& instanceId, std::int64_t& playerId) {
    // The later ask wins: a join numbered 5 loses to a visit numbered 7. A mission nobody is in
    // gives way to the visit as well, since it has no first operative to name.
    if (world.mission.instanceId > 0 && !world.mission.joinedIds.empty() &&
        world.mission.joinAsk > world.lastVisitAsk) {
        instanceId = world.mission.instanceId;
        playerId = world.mission.joinedIds.front();
        return;
    }
    instanceId = world.lastVisitInstanceId;
    playerId = world.lastVisitPlayerId;
}

// Gives the earliest joined operative in the room, or 0 when nobody is there. One who has not
// named a room yet counts as being in room 0. With 101 and 202 joined in that order and only 202
// heard from, in room 3, room 3 gives 202, room 0 gives 101 and room 4 gives 0.
std::int64_t scriptedRoomAuthority(const ScriptedMission& m, int room) {
    const int filed = syncRoom(room);
    for (const std::int64_t id : m.joinedIds) {
        const auto said = m.operativeRooms.find(id);
        if ((said == m.operativeRooms.end() ? 0 : said->second) == filed) return id;
    }
    return 0;
}

// Finds who has authority in the operative's own room, which may be the operative itself or one
// who joined before it.
std::int64_t scriptedAuthorityFor(const ScriptedMission& m, std::int64_t operativeId) {
    const auto said = m.operativeRooms.find(operativeId);
    return scriptedRoomAuthority(m, said == m.operativeRooms.end() ? 0 : said->second);
}

namespace {

// Dead enemies stay in the list and are found too, which is how registering refuses a used id. The
// pointer holds only until another enemy is added.
RealtimeEnemyState* missionEnemy(ScriptedMission& m, std::int64_t netId) {
    for (RealtimeEnemyState& e : m.enemies) {
        if (e.netId == netId) return &e;
    }
    return nullptr;
}

// Who sent a packet: the ticket "mission-<instance>-<operative>" names the operative.
std::int64_t ticketOperative(const ScriptedMission& m, const std::string& ticket) {
    const std::vector<std::string> parts = scriptedSplit(ticket, '-');
    std::int64_t id = 0;
    if (parts.size() == 3 && wholeNumber(parts[2], id) && contains(m.joinedIds, id)) return id;
    // Any other ticket counts for the first joined operative. This needs a joined operative, which
    // scriptedMissionHeard checks before it passes a packet on.
    return m.joinedIds.front();
}

// The joined operative a ticket of this mission names ("mission-<instance>-<operative>"); 0 for a
// ticket of any other session.
std::int64_t missionSender(const ScriptedMission& m, const std::string& ticket) {
    const std::vector<std::string> parts = scriptedSplit(ticket, '-');
    std::int64_t instance = 0, id = 0;
    // Stricter than ticketOperative: the instance has to match too, so a ticket from an earlier
    // mission moves no enemies and sets no room.
    if (parts.size() != 3 || parts[0] != "mission" || !wholeNumber(parts[1], instance) || instance != m.instanceId ||
        !wholeNumber(parts[2], id) || !contains(m.joinedIds, id)) {
        return 0;
    }
    return id;
}

void registerMissionEnemy(ScriptedMission& m, const std::vector<std::string>& parts) {
    std::int64_t id = 0, room = 0, type = 0, maxHp = 0, elite = 0, dir = 0;
    float x = 0.0f, y = 0.0f;
    // The count is tested first, so the places read after it exist. One unreadable field drops the
    // whole packet.
    if (parts.size() < kRegisterFields || !wholeNumber(parts[2], id) || !wholeNumber(parts[3], room) ||
        !wholeNumber(parts[4], type) || !decimalNumber(parts[5], x) || !decimalNumber(parts[6], y) ||
        !wholeNumber(parts[7], maxHp) || !wholeNumber(parts[8], elite) || !wholeNumber(parts[9], dir)) {
        return;
    }
    // An id registers once: offering it again brings nothing back to life. The sentinel stays
    // with the operative: its components break where the operative's game sees the hits land.
    if (id < 1 || maxHp < 1 || type == static_cast<std::int64_t>(EnemyType::Warden) || missionEnemy(m, id)) return;
    // The enemy starts at full health, as both hp and maxHp take the packet's one value.
    RealtimeEnemyState e;
    e.netId = id;
    e.roomIndex = syncRoom(room);
    e.type = static_cast<int>(type);
    e.x = x;
    e.y = y;
    e.hp = static_cast<int>(maxHp);
    e.maxHp = static_cast<int>(maxHp);
    e.eliteTier = static_cast<int>(elite);
    e.dir8 = static_cast<int>(dir);
    m.enemies.push_back(e);
}

void moveMissionEnemies(ScriptedMission& m, const std::vector<std::string>& parts) {
    if (parts.size() < kBatchFields) return;
    for (const std::string& entry : scriptedSplit(parts[3], ';')) {
        const std::vector<std::string> motion = scriptedSplit(entry, ',');
        std::int64_t id = 0, dir = 0;
        float x = 0.0f, y = 0.0f;
        // An unreadable entry is skipped and the others still move, unlike a manifest, which fails
        // as a whole. "12,40.5,8,3" puts enemy 12 at 40.5, 8 with direction 3.
        if (motion.size() != 4 || !wholeNumber(motion[0], id) || !decimalNumber(motion[1], x) ||
            !decimalNumber(motion[2], y) || !wholeNumber(motion[3], dir)) {
            continue;
        }
        RealtimeEnemyState* e = missionEnemy(m, id);
        // A batch neither registers an unknown enemy nor moves a dead one.
        if (!e || !e->alive) continue;
        e->x = x;
        e->y = y;
        e->dir8 = static_cast<int>(dir);
    }
}

// A reported hit takes its damage; the hit that kills counts for the operative who dealt it.
void hitMissionEnemy(ScriptedWorldState& world, const std::vector<std::string>& parts) {
    ScriptedMission& m = world.mission;
    std::int64_t id = 0, damage = 0;
    if (parts.size() < kHitFields || !wholeNumber(parts[2], id) || !wholeNumber(parts[4], damage) || damage < 1) return;
    RealtimeEnemyState* e = missionEnemy(m, id);
    if (!e || !e->alive) return;
    // Takes no more than the health left: a hit of 50 on 30 hp takes 30 and leaves 0. The bound
    // also keeps a large damage value within int for the cast.
    e->hp -= static_cast<int>(std::min<std::int64_t>(damage, e->hp));
    if (e->hp > 0) return;
    // Later hits on this enemy stop at the check above, so a kill is counted once.
    e->alive = false;
    if (ScriptedOperative* killer = ownToChange(world, ticketOperative(m, parts[1]))) {
        killer->kills += 1;
        killer->session.kills += 1;
    }
}

}  // namespace

// The first field of a datagram picks its handling, and one of an unknown kind or with too few
// fields changes nothing. No answer is given; what was heard shows in the next snapshot.
void scriptedMissionHeard(ScriptedWorldState& world, const std::string& datagram) {
    ScriptedMission& m = world.mission;
    if (m.instanceId <= 0 || m.joinedIds.empty()) return;
    const std::vector<std::string> parts = scriptedSplit(datagram, '|');
    if (parts[0] == "R") return registerMissionEnemy(m, parts);
    // Only the motion of the room's authority counts: the others animate what it sends.
    std::int64_t room = 0;
    if (parts[0] == "B") {
        const std::int64_t sender = parts.size() >= kBatchFields ? missionSender(m, parts[1]) : 0;
        // The sender has to be the authority of the room the packet names. A second operative in
        // that room is ignored until the first leaves it or the mission.
        if (sender > 0 && wholeNumber(parts[2], room) && sender == scriptedRoomAuthority(m, static_cast<int>(room))) {
            moveMissionEnemies(m, parts);
        }
        return;
    }
    if (parts[0] == "D" && parts.size() >= kDownedFields && wholeNumber(parts[kStateRoomField], room)) {
        // A downed operative still holds its place in a room, so the room is kept up to date. The
        // position and the attack count are left as they were.
        if (const std::int64_t sender = missionSender(m, parts[1])) m.operativeRooms[sender] = syncRoom(room);
        return;
    }
    if (parts[0] == "H") return hitMissionEnemy(world, parts);
    if (parts[0] == "S" && parts.size() > kStateAttackField) {
        std::int64_t room = 0, attacks = 0;
        float x = 0.0f, y = 0.0f;
        if (!wholeNumber(parts[kStateRoomField], room) || !decimalNumber(parts[kStateRoomField + 1], x) ||
            !decimalNumber(parts[kStateRoomField + 2], y) || !wholeNumber(parts[kStateAttackField], attacks)) {
            return;
        }
        // The latest room and position are shared by all senders and kept as sent, while
        // operativeRooms files a room for each operative whose ticket belongs to this mission.
        m.operativeRoom = static_cast<int>(room);
        if (const std::int64_t sender = missionSender(m, parts[1])) m.operativeRooms[sender] = syncRoom(room);
        m.operativeX = x;
        m.operativeY = y;
        // Datagrams may arrive late or out of order, so an older and lower counter must not pull
        // the count back.
        m.shotsSeen = std::max(m.shotsSeen, static_cast<int>(attacks));
        // The squad's kill drops the loot where the operative stands, once.
        if (m.lootId == 0 && m.shotsSeen >= SCRIPTED_SHOTS_BEFORE_LOOT) {
            // Taking an id also closes the condition above, so later packets neither drop a second
            // loot nor move this one.
            m.lootId = world.nextId++;
            m.lootRoom = m.operativeRoom;
            m.lootX = x;
            m.lootY = y;
        }
        return;
    }
    std::int64_t claimed = 0;
    // The first valid claim wins and later ones change nothing. The test above 0 matters before
    // the drop, when a claim of "0" would match the empty lootId.
    if (parts[0] == "C" && parts.size() == 3 && wholeNumber(parts[2], claimed) && claimed == m.lootId && m.lootId > 0 &&
        !m.lootClaimed) {
        m.lootClaimed = true;
        m.lootClaimerId = ticketOperative(m, parts[1]);
        world.missionLog.claimedLootIds.push_back(claimed);
        // With the loot secured the leader takes the boss down and extracts the squad, saying so
        // on the party's chat: the squad is not taken home without a word.
        if (m.mateLeads) {
            // Happens only when the scripted mate leads. In a mission an operative created, the
            // claim leaves the boss and the mate as they were.
            m.bossDefeated = true;
            m.mateExtracted = true;
            if (const ScriptedOperative* leader = other(world, m.squadMateId)) {
                scriptedChatSay(world, "party", leader->name, SCRIPTED_LEADER_EXTRACTS_WORDS);
            }
        }
    }
}

// Writes a "W" line, then lines for the squad mate, the enemies of one room and unclaimed loot.
// With no mission or nobody joined the text is empty. A viewerRoom below 0 stands for the room
// last heard, and without a viewerId the first joined operative is named as authority.
std::string scriptedMissionSnapshot(const ScriptedWorldState& world, std::int64_t nowMs, int viewerRoom,
                                    std::int64_t viewerId) {
    const ScriptedMission& m = world.mission;
    if (m.instanceId <= 0 || m.joinedIds.empty()) return {};
    const int room = syncRoom(viewerRoom < 0 ? m.operativeRoom : viewerRoom);
    const std::int64_t authority = viewerId > 0 ? scriptedAuthorityFor(m, viewerId) : m.joinedIds.front();
    std::string snapshot = "W|" + std::to_string(m.instanceId) + "|0|0|" + std::to_string(authority);
    if (const ScriptedOperative* mate = other(world, m.squadMateId)) {
        // The mate's attack counter follows the clock, one per second: 3500 ms gives 3, and a
        // negative time gives 0.
        const int attacks = static_cast<int>(std::max<std::int64_t>(nowMs, 0) / kMateFireEveryMs);
        char line[512];
        // The newest layout: head, shield, weapon look, colours, skins, title, attacks, ready, state.
        std::snprintf(
            line, sizeof line,
            "P|%lld|%s|%d|%d|%.1f|%.1f|1.00|0.00|2|100|100|0|0|2|13|1|%lld|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|0|0||%d|1|%s",
            static_cast<long long>(mate->id), mate->name.c_str(), mate->level, m.operativeRoom,
            static_cast<double>(m.operativeX - kMateBehind), static_cast<double>(m.operativeY + kMateBehind),
            static_cast<long long>(mate->id * 7919), mate->colors[0], mate->colors[1], mate->colors[2], mate->colors[3],
            mate->colors[4], mate->colors[5], mate->colors[6], mate->colors[7], mate->colors[8], mate->colors[9],
            attacks, m.mateExtracted ? "extracted" : "alive");
        // The break goes before each added line, so the snapshot does not end with one.
        snapshot += "\n";
        snapshot += line;
    }
    // The enemies of the operative's room, as the session holds them.
    std::size_t enemyLines = 0;
    for (const RealtimeEnemyState& e : m.enemies) {
        // Enemies past the limit are left out in the order they registered. Dead ones are still
        // sent, with 0 in the alive place, and take up lines too.
        if (e.roomIndex != room || enemyLines == kSnapshotEnemyMax) continue;
        char line[200];
        std::snprintf(line, sizeof line, "E|%lld|%d|%d|%.2f|%.2f|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d",
                      static_cast<long long>(e.netId), e.roomIndex, e.type, static_cast<double>(e.x),
                      static_cast<double>(e.y), e.hp, e.maxHp, e.alive ? 1 : 0, e.eliteTier, e.dir8, e.part1Hp,
                      e.part1MaxHp, e.part2Hp, e.part2MaxHp, e.part3Hp, e.part3MaxHp);
        snapshot += "\n";
        snapshot += line;
        ++enemyLines;
    }
    // The loot line is sent whichever room is viewed, as it names its own room. It disappears once
    // the claim is granted.
    if (m.lootId > 0 && !m.lootClaimed) {
        char line[160];
        std::snprintf(line, sizeof line, "L|%lld|%d|%.1f|%.1f|%d|%d|1|%llu", static_cast<long long>(m.lootId),
                      m.lootRoom, static_cast<double>(m.lootX), static_cast<double>(m.lootY), SCRIPTED_LOOT_TYPE,
                      SCRIPTED_LOOT_RARITY, static_cast<unsigned long long>(SCRIPTED_LOOT_SEED));
        snapshot += "\n";
        snapshot += line;
    }
    return snapshot;
}

}  // namespace vn::test
