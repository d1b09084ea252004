// Co-op missions: status, create and join, power relays, position sync, loot settlement and leave.
#include "online/online_client.h"

#include <limits>

#include <algorithm>

#include "online/answer_checks.h"
#include "online/answer_fields.h"
#include "online/json_reader.h"
#include "online/request_forms.h"

namespace vn {
namespace {


// Positions go out with three decimals.
std::string fixed3(float value) { return formatFixed(value, 3); }

// Only the two exact lower-case words pass. Anything else, such as `Hard` or an empty text, goes
// out as `normal`, so a wrong setting never blocks creating a mission.
std::string difficultyOnWire(const std::string& difficulty) {
    if (difficulty == "hard" || difficulty == "hero") return difficulty;
    return "normal";
}

// The fallbacks describe a usable member rather than a blank one: full health at 100 of 100, and
// an aim of (1, 0), which has length 1, where (0, 0) would give no direction.
OnlineMissionMember readMember(std::string_view object) {
    OnlineMissionMember member;
    member.id = jsonInt(object, "id", 0);
    member.name = jsonString(object, "name");
    member.level = readAnswerI32(object, "level", 1);
    member.room = readAnswerI32(object, "room", 0);
    member.x = readAnswerF32(object, "x", 0.0f);
    member.y = readAnswerF32(object, "y", 0.0f);
    member.aimX = readAnswerF32(object, "aim_x", 1.0f);
    member.aimY = readAnswerF32(object, "aim_y", 0.0f);
    member.dir = readAnswerI32(object, "dir", 2);
    member.hp = readAnswerI32(object, "hp", 100);
    member.maxHp = readAnswerI32(object, "max_hp", 100);
    member.weapon = readAnswerI32(object, "weapon", 1);
    member.fireSeq = readAnswerI32(object, "fire_seq", 0);
    member.state = jsonString(object, "state");
    return member;
}

using Kind = AnswerFieldKind;
// Widest enemy scale a mission can ask for.
constexpr std::int64_t MISSION_SCALE_MAX = 100;
// `refreshMission` checks the answer against this table before it reads a value, so a field newly
// read there needs a row here as well. `instance_id` and `seed` take any 64-bit integer from the
// minimum up, while `party_size` starts at 1.
constexpr AnswerField MISSION_FIELDS[] = {
    {"instance_id", Kind::Integer, std::numeric_limits<std::int64_t>::min()},  // below 1: no mission
    {"mission_key", Kind::String, 0, 64},
    {"seed", Kind::Integer, std::numeric_limits<std::int64_t>::min()},
    {"party_size", Kind::Integer, 1, I32_MAX},
    {"enemy_count_scale", Kind::Number, 0, MISSION_SCALE_MAX},
    {"enemy_power_scale", Kind::Number, 0, MISSION_SCALE_MAX},
    {"elite_scale", Kind::Number, 0, MISSION_SCALE_MAX},
    {"difficulty_mode", Kind::String, 0, 32},
    {"relay_mask", Kind::Integer, 0, I32_MAX},
    {"boss_defeated", Kind::Bool},
    {"joined", Kind::Bool},
    {"members", Kind::List, 0, ANSWER_LIST_MAX},
};

// Used for the full status and for the sync answer, so both fill members with the same fallbacks.
std::vector<OnlineMissionMember> readMembers(std::string_view text) {
    std::vector<OnlineMissionMember> members;
    for (const std::string& object : jsonObjects(text, "members")) members.push_back(readMember(object));
    return members;
}

}  // namespace

// There are three outcomes. No mission clears the local state and returns true; an answer that
// fails the field check returns false and keeps the previous state; a valid one replaces mission
// and members together.
bool OnlineClient::refreshMission() {
    std::string answer;
    if (!get("mission/status", characterIdField(characterId), answer, true)) return false;

    OnlineMissionState state;
    // The search includes both quotes, so `mission_key` does not match. The quoted key is 9
    // characters long, which makes `at + 9` the position right after it.
    const std::size_t at = answer.find("\"mission\"");
    // A null mission (blanks around the colon allowed) or a missing key means no mission.
    if (at == std::string::npos || answerValueIsNull(answer, at + 9)) {
        mission = std::move(state);
        missionMembers.clear();
        return true;
    }
    // Fields are read after the key, so an id elsewhere earlier in the answer is not taken.
    const std::string_view rest = std::string_view(answer).substr(at);
    // Runs before anything is stored, so a malformed answer can't leave a mission that is half old
    // and half new.
    if (!answerFieldsValid(rest, MISSION_FIELDS)) {
        lastError = "invalid_mission_response";
        return false;
    }
    state.instanceId = jsonInt(rest, "instance_id", 0);
    state.missionKey = jsonString(rest, "mission_key");
    state.seed = jsonInt(rest, "seed", 0);
    state.partySize = readAnswerI32(rest, "party_size", 1);
    state.enemyCountScale = readAnswerF32(rest, "enemy_count_scale", 1.0f);
    state.enemyPowerScale = readAnswerF32(rest, "enemy_power_scale", 1.0f);
    state.eliteScale = readAnswerF32(rest, "elite_scale", 1.0f);
    state.difficultyMode = jsonString(rest, "difficulty_mode");
    // An absent difficulty becomes the same word that `difficultyOnWire` falls back to.
    if (state.difficultyMode.empty()) state.difficultyMode = "normal";
    state.relayMask = readAnswerI32(rest, "relay_mask", 0);
    state.bossDefeated = jsonBool(rest, "boss_defeated", false);
    state.joined = jsonBool(rest, "joined", false);
    // Derived from the id instead of being read: the field table lets 0 and negative ids through,
    // and here they turn into an inactive mission.
    state.active = state.instanceId > 0;

    // Members are read into a local list first, so the two moves below follow each other with no
    // step between them that could fail.
    std::vector<OnlineMissionMember> members = readMembers(rest);
    mission = std::move(state);
    missionMembers = std::move(members);
    return true;
}

// Creating is followed by a status read, since the answer is used only for the realtime access.
// False can therefore mean that the mission exists but its status could not be read; ticket and
// endpoint are already set then.
bool OnlineClient::createMission(const std::string& missionKey, const std::string& difficulty) {
    const std::string form = characterIdField(characterId) + "&mission_key=" + urlEncode(missionKey) +
                             "&difficulty=" + urlEncode(difficultyOnWire(difficulty));
    std::string answer;
    if (!post("mission/create", form, answer, true)) return false;
    realtimeTicket = jsonString(answer, "realtime_ticket");
    realtimeEndpoint = jsonString(answer, "realtime_endpoint");
    return refreshMission();
}

// Works on the instance id already held in `mission`, so a successful `refreshMission` that found
// a mission has to come first. As in `createMission`, the final result is that of the status read.
bool OnlineClient::joinMission() {
    if (mission.instanceId < 1) {
        lastError = "mission_required";
        return false;
    }
    const std::string form = characterIdField(characterId) + "&instance_id=" + std::to_string(mission.instanceId);
    std::string answer;
    if (!post("mission/join", form, answer, true)) return false;
    realtimeTicket = jsonString(answer, "realtime_ticket");
    realtimeEndpoint = jsonString(answer, "realtime_endpoint");
    return refreshMission();
}

// Both checks run before the request, so a wrong call costs no round trip. Valid relays are 0, 1
// and 2.
bool OnlineClient::activateMissionRelay(int relayIndex) {
    if (!mission.active || mission.instanceId < 1) {
        lastError = "mission_required";
        return false;
    }
    if (relayIndex < 0 || relayIndex > 2) {
        lastError = "invalid_relay";
        return false;
    }
    const std::string form = characterIdField(characterId) + "&instance_id=" + std::to_string(mission.instanceId) +
                             "&relay_index=" + std::to_string(relayIndex);
    std::string answer;
    if (!post("mission/activate_relay", form, answer, true)) return false;
    // The mask is taken from the answer and not worked out from `relayIndex`, so relays switched
    // on by other members can show up too. Missing fields keep the known values.
    mission.relayMask = readAnswerI32(answer, "relay_mask", mission.relayMask);
    mission.bossDefeated = jsonBool(answer, "boss_defeated", mission.bossDefeated);
    return true;
}

// Needs an instance id but not the `joined` flag, which it sets itself on success. The numbers are
// sent as given, without range checks; coordinates and aim are cut to three decimals, so 1.5 goes
// out as `1.500`.
bool OnlineClient::syncMission(int room, float x, float y, float aimX, float aimY, int dir, int hp, int maxHp,
                               int weapon, int fireSeq) {
    if (mission.instanceId < 1) {
        lastError = "mission_required";
        return false;
    }
    const std::string form = characterIdField(characterId) + "&instance_id=" + std::to_string(mission.instanceId) +
                             "&room=" + std::to_string(room) + "&x=" + fixed3(x) + "&y=" + fixed3(y) +
                             "&aim_x=" + fixed3(aimX) + "&aim_y=" + fixed3(aimY) + "&dir=" + std::to_string(dir) +
                             "&hp=" + std::to_string(hp) + "&max_hp=" + std::to_string(maxHp) +
                             "&weapon=" + std::to_string(weapon) + "&fire_seq=" + std::to_string(fireSeq);
    std::string answer;
    if (!post("mission/sync", form, answer, true)) return false;
    // An answer without the member list keeps the one we have.
    if (answer.find("\"members\"") != std::string::npos) missionMembers = readMembers(answer);
    // An accepted sync is taken as proof of membership, which saves a separate status read.
    mission.joined = true;
    return true;
}

// Must come before `leaveMission`, which resets the state that supplies the instance id. The
// answer is not read, so neither the mission nor any inventory changes locally.
bool OnlineClient::settleMissionLoot(const std::string& manifest) {
    if (mission.instanceId < 1) {
        lastError = "mission_required";
        return false;
    }
    const std::string form = characterIdField(characterId) + "&instance_id=" + std::to_string(mission.instanceId) +
                             "&manifest=" + urlEncode(manifest);
    std::string answer;
    return post("mission/extract_loot", form, answer, true);
}

// Without a mission id no request is sent, yet the local state is still cleared and the result is
// true, so it also serves as a plain reset.
bool OnlineClient::leaveMission(const std::string& state, int recoveredScrap) {
    if (mission.instanceId >= 1) {
        // A negative scrap amount is sent as 0.
        const std::string form = characterIdField(characterId) +
                                 "&instance_id=" + std::to_string(mission.instanceId) + "&state=" + urlEncode(state) +
                                 "&recovered_scrap=" + std::to_string(std::max(recoveredScrap, 0));
        std::string answer;
        // A failed leave keeps the mission so that the caller can try again.
        if (!post("mission/leave", form, answer, true)) return false;
    }
    // Mission, ticket, endpoint and members are dropped together, so no realtime access is left
    // over for a mission that was left.
    mission = OnlineMissionState{};
    realtimeTicket.clear();
    realtimeEndpoint.clear();
    missionMembers.clear();
    lastError.clear();
    return true;
}

}  // namespace vn
