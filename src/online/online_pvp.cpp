// PvP arena status (season, rank, queue, current match, leaderboard, rewards) and the queue and
// match requests, each followed by a fresh status read.
#include "online/online_client.h"

#include <algorithm>

#include "online/answer_fields.h"
#include "online/json_reader.h"
#include "online/request_forms.h"

namespace vn {
namespace {

// Arena positions travel as whole numbers.
float readPosition(std::string_view text, std::string_view key, float fallback) {
    // The fallback loses any fraction in the cast to an integer, so 240.0 passes through unchanged
    // while 240.5 would come back as 240. Use whole-number fallbacks.
    return static_cast<float>(jsonInt(text, key, static_cast<std::int64_t>(fallback)));
}

OnlinePvpLeaderboardEntry readLeaderboardEntry(std::string_view object) {
    OnlinePvpLeaderboardEntry entry;
    entry.characterId = jsonInt(object, "character_id", 0);
    entry.name = jsonString(object, "name");
    entry.rank = jsonString(object, "rank");
    entry.rankPoints = readAnswerI32(object, "rank_points", 0);
    entry.wins = readAnswerI32(object, "wins", 0);
    entry.kills = readAnswerI32(object, "kills", 0);
    return entry;
}

// Kills and deaths here belong to one match participant; the totals of the same name in
// OnlinePvpState come from the top level of the answer.
OnlinePvpMatchPlayer readMatchPlayer(std::string_view object) {
    OnlinePvpMatchPlayer player;
    player.characterId = jsonInt(object, "character_id", 0);
    player.name = jsonString(object, "name");
    player.team = readAnswerI32(object, "team", 0);
    player.kills = readAnswerI32(object, "kills", 0);
    player.deaths = readAnswerI32(object, "deaths", 0);
    return player;
}

OnlinePvpReward readReward(std::string_view object) {
    OnlinePvpReward reward;
    reward.id = readAnswerI32(object, "id", 0);
    reward.minRankPoints = readAnswerI32(object, "min_rank_points", 0);
    reward.rewardId = readAnswerI32(object, "reward_id", 0);
    reward.rankKey = jsonString(object, "rank_key");
    reward.rewardKind = jsonString(object, "reward_kind");
    reward.name = jsonString(object, "name");
    reward.description = jsonString(object, "description");
    // Without the key a reward counts as not owned.
    reward.owned = jsonBool(object, "owned", false);
    return reward;
}

// Every field is read from the whole answer with its default: nothing of an older status survives.
void readPvpStatus(std::string_view answer, OnlinePvpState& pvp) {
    pvp.seasonId = readAnswerI32(answer, "season_id", 0);
    pvp.seasonNo = readAnswerI32(answer, "season_no", 0);
    pvp.seasonKey = jsonString(answer, "season_key");
    pvp.seasonName = jsonString(answer, "season_name");
    pvp.seasonSubtitle = jsonString(answer, "season_subtitle");
    pvp.seasonEndsAt = jsonString(answer, "season_ends_at");
    pvp.rankName = jsonString(answer, "rank");
    pvp.rankPoints = readAnswerI32(answer, "rank_points", 0);
    pvp.peakRankPoints = readAnswerI32(answer, "peak_rank_points", 0);
    // A missing rating starts at 1000, unlike the other counters around it, which fall back to 0.
    pvp.mmr = readAnswerI32(answer, "mmr", 1000);
    pvp.arenaMarks = readAnswerI32(answer, "arena_marks", 0);
    pvp.matches = readAnswerI32(answer, "matches", 0);
    pvp.wins = readAnswerI32(answer, "wins", 0);
    pvp.losses = readAnswerI32(answer, "losses", 0);
    pvp.kills = readAnswerI32(answer, "kills", 0);
    pvp.deaths = readAnswerI32(answer, "deaths", 0);
    pvp.assists = readAnswerI32(answer, "assists", 0);
    pvp.captures = readAnswerI32(answer, "captures", 0);
    pvp.returns = readAnswerI32(answer, "returns", 0);
    pvp.mvps = readAnswerI32(answer, "mvps", 0);
    pvp.damage = jsonInt(answer, "damage", 0);
    pvp.queued = jsonBool(answer, "queued", false);
    // Falls back to true, while queued falls back to false: an answer without either key reads as
    // not queued, with ranked play selected.
    pvp.ranked = jsonBool(answer, "ranked", true);
    pvp.queueMode = jsonString(answer, "queue_mode");
    pvp.queuePlayers = readAnswerI32(answer, "queue_players", 0);
    // 0 stands for no match, the same value leavePvpMatch writes when it clears the match.
    pvp.matchId = jsonInt(answer, "match_id", 0);
    pvp.matchInstanceId = jsonInt(answer, "instance_id", 0);
    pvp.matchMode = jsonString(answer, "match_mode");
    pvp.matchStatus = jsonString(answer, "match_status");
    pvp.mapKey = jsonString(answer, "map_key");
    pvp.team = readAnswerI32(answer, "team", 0);
    pvp.teamAScore = readAnswerI32(answer, "team_a_score", 0);
    pvp.teamBScore = readAnswerI32(answer, "team_b_score", 0);
    // Two steps guard the limit: a missing key gives 25, and the maximum then lifts 0 or a
    // negative number to 1, so readers of scoreLimit always find at least 1.
    pvp.scoreLimit = std::max(readAnswerI32(answer, "score_limit", 25), 1);
    pvp.ownKills = readAnswerI32(answer, "own_kills", 0);
    pvp.ownDeaths = readAnswerI32(answer, "own_deaths", 0);
    pvp.leaderKills = readAnswerI32(answer, "leader_kills", 0);
    pvp.leaderName = jsonString(answer, "leader_name");
    pvp.flagAState = jsonString(answer, "flag_a_state");
    pvp.flagBState = jsonString(answer, "flag_b_state");
    pvp.flagACarrierId = jsonInt(answer, "flag_a_carrier_id", 0);
    pvp.flagBCarrierId = jsonInt(answer, "flag_b_carrier_id", 0);
    // The fallback flag places share the height 544 and lie equally far from x 768, with A at 240
    // and B at 1296. They apply per coordinate, so an answer with only one of them still yields a
    // full position.
    pvp.flagAX = readPosition(answer, "flag_a_x", 240.0f);
    pvp.flagAY = readPosition(answer, "flag_a_y", 544.0f);
    pvp.flagBX = readPosition(answer, "flag_b_x", 1296.0f);
    pvp.flagBY = readPosition(answer, "flag_b_y", 544.0f);
    pvp.spawnX = readPosition(answer, "spawn_x", 0.0f);
    pvp.spawnY = readPosition(answer, "spawn_y", 0.0f);
    // These two belong to the match and live in the PvP state. They are separate from the client's
    // own fields of the same name, which a safe-room visit fills.
    pvp.realtimeTicket = jsonString(answer, "realtime_ticket");
    pvp.realtimeEndpoint = jsonString(answer, "realtime_endpoint");

    // The state object outlives the read, so each list is emptied before it is filled; without
    // that, a second status with 10 players would leave 20 in the list.
    pvp.matchPlayers.clear();
    for (const std::string& object : jsonObjects(answer, "match_players")) pvp.matchPlayers.push_back(readMatchPlayer(object));
    pvp.rewards.clear();
    for (const std::string& object : jsonObjects(answer, "rewards")) pvp.rewards.push_back(readReward(object));
    pvp.leaderboard.clear();
    for (const std::string& object : jsonObjects(answer, "leaderboard")) {
        pvp.leaderboard.push_back(readLeaderboardEntry(object));
    }
}


}  // namespace

// Reads the whole status anew for the current character. The state is touched only after the
// request succeeds, so a failed read leaves the previous status in place, with the reason for a
// missing character in lastError.
bool OnlineClient::refreshPvpStatus() {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!get("pvp/status", characterIdField(characterId), answer, true)) return false;
    readPvpStatus(answer, pvp);
    return true;
}

// Joining does not set the queue fields itself; they come from the status read that follows. A
// false return may therefore mean that the join was accepted and only the status read failed.
bool OnlineClient::joinPvpQueue(const std::string& mode, bool ranked) {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    // The mode is free text and is encoded for the form. The parentheses around the choice are
    // needed because + binds tighter than the conditional operator.
    const std::string form =
        characterIdField(characterId) + "&mode=" + urlEncode(mode) + "&ranked=" + (ranked ? "1" : "0");
    std::string answer;
    if (!post("pvp/queue/join", form, answer, true)) return false;
    return refreshPvpStatus();
}

// As with joining, the queued flag changes only through the status read; if that fails, the old
// flag remains until the next successful one.
bool OnlineClient::leavePvpQueue() {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!post("pvp/queue/leave", characterIdField(characterId), answer, true)) return false;
    return refreshPvpStatus();
}

// Leaves the match on the service first and touches local state only once that has succeeded, so a
// refused request keeps the match id and the realtime data for another try.
bool OnlineClient::leavePvpMatch() {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!post("pvp/match/leave", characterIdField(characterId), answer, true)) return false;
    // Cleared before the status read, so a failed read still leaves no match behind.
    pvp.matchId = 0;
    // Only the identity, status and connection data are cleared here. Scores, players and flags
    // keep their last values until a status read replaces them.
    pvp.matchInstanceId = 0;
    pvp.matchStatus.clear();
    pvp.realtimeTicket.clear();
    pvp.realtimeEndpoint.clear();
    // The result is that of the read, so false can follow a completed leave.
    return refreshPvpStatus();
}

}  // namespace vn
