// The scripted world's arena: status, queue and match routes, and the match the session peer
// plays out against the operative.
#include "scripted_world_pvp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "game/service/online_pvp_match.h"
#include "online/transport_clock.h"
#include "scripted_world_json.h"
#include "scripted_world_missions.h"
#include "scripted_world_services.h"

namespace vn::test {
namespace {

constexpr std::int64_t kMatchInstanceBase = 90000;
constexpr std::int64_t kOpponentIds[] = {203, 202};  // Halden and Quill step into the arena
constexpr std::int64_t kOpponentFireEveryMs = 1500;
constexpr int kOpponentDamage = 9;
constexpr std::int64_t kOpponentRespawnMs = 2500;
// As the service's: the game counts the same five seconds down to it.
constexpr std::int64_t kOwnRespawnMs = 5000;
constexpr std::int64_t kEnemyCaptureEveryMs = 45000;
constexpr float kFlagReach = 48.0f;  // world units from a flag that a flag action needs
constexpr float kFlagAX = 240.0f, kFlagAY = 544.0f, kFlagBX = 1296.0f, kFlagBY = 544.0f;
constexpr float kCtfOpponentX = 1200.0f;
constexpr double kTwoPi = 6.283185307179586;
// Field places in a state packet "S|ticket|room|x|y|...".
constexpr std::size_t kStateXField = 3;

ScriptedOperative* ownById(ScriptedWorldState& world, std::int64_t id) {
    for (ScriptedOperative& op : world.characters) {
        if (op.id == id) return &op;
    }
    return nullptr;
}

const ScriptedOperative* ownByIdIn(const ScriptedWorldState& world, std::int64_t id) {
    for (const ScriptedOperative& op : world.characters) {
        if (op.id == id) return &op;
    }
    return nullptr;
}

const ScriptedOperative* otherById(const ScriptedWorldState& world, std::int64_t id) {
    for (const ScriptedOperative& op : world.others) {
        if (op.id == id) return &op;
    }
    return nullptr;
}

bool ctf(const ScriptedPvpMatch& m) { return m.mode == "ctf"; }
bool running(const ScriptedPvpMatch& m) { return m.matchId > 0 && !m.over; }

std::string rankName(int points) {
    if (points >= 500) return "PLATINUM";
    if (points >= 250) return "GOLD";
    if (points >= 100) return "SILVER";
    return "BRONZE";
}

ScriptedPvpOpponent* realOpponent(ScriptedPvpMatch& m) {
    for (ScriptedPvpOpponent& o : m.opponents) {
        if (o.real) return &o;
    }
    return nullptr;
}

const ScriptedPvpOpponent* realOpponent(const ScriptedPvpMatch& m) {
    for (const ScriptedPvpOpponent& o : m.opponents) {
        if (o.real) return &o;
    }
    return nullptr;
}

int leaderKills(const ScriptedPvpMatch& m) {
    int leader = m.ownKills;
    for (const ScriptedPvpOpponent& o : m.opponents) leader = std::max(leader, o.kills);
    return leader;
}

// The two scores an event carries: team scores in CTF; in deathmatch the kills of the player it
// goes to and the match leader's.
std::pair<int, int> eventScores(const ScriptedPvpMatch& m, int ownKills) {
    if (ctf(m)) return {m.teamAScore, m.teamBScore};
    return {ownKills, leaderKills(m)};
}

std::string combatText(const ScriptedPvpMatch& m, std::pair<int, int> scores, std::int64_t subject, int hp, std::int64_t actor,
                       bool eliminated, bool respawned, const std::string& label, const std::string& victim) {
    return "Z|" + std::to_string(m.instanceId) + "|" + std::to_string(subject) + "|" + std::to_string(hp) + "|" +
           std::to_string(PVP_MAX_HP) + "|" + std::to_string(actor) + "|" + std::to_string(scores.first) + "|" +
           std::to_string(scores.second) + "|" + (eliminated ? "1" : "0") + "|" + (respawned ? "1" : "0") + "|" +
           (m.over ? "1" : "0") + "|" + label + "|" + victim;
}

// One event for each game in the match, each with its own scores.
void pushCombat(ScriptedPvpMatch& m, std::int64_t subject, int hp, std::int64_t actor, bool eliminated, bool respawned,
                const std::string& label, const std::string& victim) {
    m.outbox.push_back(combatText(m, eventScores(m, m.ownKills), subject, hp, actor, eliminated, respawned, label, victim));
    if (const ScriptedPvpOpponent* o = realOpponent(m)) {
        m.opponentOutbox.push_back(
            combatText(m, eventScores(m, o->kills), subject, hp, actor, eliminated, respawned, label, victim));
    }
}

void pushObjective(ScriptedPvpMatch& m, const std::string& kind, std::int64_t actor) {
    const std::string text = "O|" + std::to_string(m.instanceId) + "|" + kind + "|" + std::to_string(actor) + "|x|" +
                             std::to_string(m.teamAScore) + "|" + std::to_string(m.teamBScore) + "|" + (m.over ? "1" : "0");
    m.outbox.push_back(text);
    if (realOpponent(m)) m.opponentOutbox.push_back(text);
}

// The match is decided: the result joins the season record and the tests' log.
void settle(ScriptedWorldState& world, bool victory) {
    ScriptedPvpMatch& m = world.pvpMatch;
    m.over = true;
    m.victory = victory;
    m.endedAtMs = transportClockNowMs();
    ScriptedPvpResult result{m.matchId, m.mode, victory, m.ownKills, m.ownDeaths, 0};
    if (ScriptedOperative* op = ownById(world, m.playerId)) {
        ScriptedPvpRecord& r = op->pvp;
        const int before = r.rankPoints;
        ++r.matches;
        ++(victory ? r.wins : r.losses);
        r.kills += m.ownKills;
        r.deaths += m.ownDeaths;
        r.damage += m.ownDamage;
        if (m.ranked) r.rankPoints = std::max(r.rankPoints + (victory ? SCRIPTED_PVP_WIN_POINTS : -SCRIPTED_PVP_LOSS_POINTS), 0);
        result.rankPointsChange = r.rankPoints - before;
    }
    world.pvpResults.push_back(result);
    // A person on the other side keeps the other result.
    if (const ScriptedPvpOpponent* o = realOpponent(m)) {
        ScriptedPvpResult theirs{m.matchId, m.mode, !victory, o->kills, o->deaths, 0};
        if (ScriptedOperative* op = ownById(world, o->id)) {
            ScriptedPvpRecord& r = op->pvp;
            const int before = r.rankPoints;
            ++r.matches;
            ++(victory ? r.losses : r.wins);
            r.kills += o->kills;
            r.deaths += o->deaths;
            r.damage += o->damage;
            if (m.ranked) r.rankPoints = std::max(r.rankPoints + (victory ? -SCRIPTED_PVP_LOSS_POINTS : SCRIPTED_PVP_WIN_POINTS), 0);
            theirs.rankPointsChange = r.rankPoints - before;
        }
        world.pvpResults.push_back(theirs);
    }
}

Vec2 opponentSpot(const ScriptedPvpMatch& m, std::size_t index, std::int64_t nowMs) {
    const double t = static_cast<double>(std::max<std::int64_t>(nowMs - m.startedMs, 0));
    const double sway = std::sin(kTwoPi * t / 4000.0 + static_cast<double>(index) * 1.7);
    const double bob = std::cos(kTwoPi * t / 3000.0 + static_cast<double>(index));
    if (ctf(m)) {
        return {kCtfOpponentX + static_cast<float>(40.0 * sway), kFlagBY - 60.0f + 120.0f * static_cast<float>(index) +
                                                                    static_cast<float>(10.0 * bob)};
    }
    // The first holds in the spawn's line; the second walks the lane further along.
    const float centre = index == 0 ? SCRIPTED_PVP_OPPONENT_X : SCRIPTED_PVP_OPPONENT_X + 320.0f;
    return {centre + static_cast<float>((index == 0 ? 16.0 : 120.0) * sway),
            SCRIPTED_PVP_SPAWN_Y + static_cast<float>(6.0 * bob)};
}

void openMatch(ScriptedWorldState& world, const ScriptedOperative& op) {
    ScriptedPvpMatch m;
    m.matchId = world.nextId++;
    m.instanceId = kMatchInstanceBase + m.matchId;
    m.playerId = op.id;
    m.mode = world.pvpQueue.mode;
    m.ranked = world.pvpQueue.ranked;
    m.team = ctf(m) ? PVP_TEAM_A : 0;
    m.scoreLimit = ctf(m) ? SCRIPTED_PVP_CTF_LIMIT : SCRIPTED_PVP_DEATHMATCH_LIMIT;
    m.ownHp = PVP_MAX_HP;
    for (const std::int64_t id : kOpponentIds) {
        const ScriptedOperative* other = otherById(world, id);
        ScriptedPvpOpponent o;
        o.id = id;
        o.name = other ? other->name : "RIVAL-" + std::to_string(id);
        o.team = ctf(m) ? PVP_TEAM_A + 1 : 0;
        o.hp = PVP_MAX_HP;
        m.opponents.push_back(o);
    }
    world.pvpMatch = m;
    world.pvpQueue = {};
}

// The one who queued first meets the other in place of the scripted opponents. The match counts
// for rank only when both asked for a ranked one; each game reads which it is before it starts.
void openDuel(ScriptedWorldState& world, const ScriptedOperative& first, const ScriptedOperative& second, bool secondRanked) {
    openMatch(world, first);
    ScriptedPvpMatch& m = world.pvpMatch;
    m.ranked = m.ranked && secondRanked;
    ScriptedPvpOpponent o;
    o.id = second.id;
    o.name = second.name;
    o.team = ctf(m) ? PVP_TEAM_A + 1 : 0;
    o.hp = PVP_MAX_HP;
    o.real = true;
    m.opponents = {o};
}

// How the match looks to one of its players.
struct PvpView {
    bool mine = false;
    int team = 0;
    int kills = 0;
    int deaths = 0;
    float spawnX = 0.0f;
    float spawnY = 0.0f;
};

PvpView viewOf(const ScriptedPvpMatch& m, const ScriptedOperative& op) {
    PvpView v;
    if (!running(m)) return v;
    if (m.playerId == op.id) {
        return {true, m.team, m.ownKills, m.ownDeaths, SCRIPTED_PVP_SPAWN_X, ctf(m) ? kFlagAY : SCRIPTED_PVP_SPAWN_Y};
    }
    const ScriptedPvpOpponent* o = realOpponent(m);
    if (!o || o->id != op.id) return v;
    return {true, o->team, o->kills, o->deaths, ctf(m) ? kCtfOpponentX : SCRIPTED_PVP_OPPONENT_X,
            ctf(m) ? kFlagBY : SCRIPTED_PVP_SPAWN_Y};
}

std::string matchPlayerJson(std::int64_t id, const std::string& name, int team, int kills, int deaths) {
    return "{" + field("character_id", id) + "," + textField("name", name) + "," + field("team", team) + "," +
           field("kills", kills) + "," + field("deaths", deaths) + "}";
}

// The match block of the status; an empty match when none runs for the operative.
std::string matchFields(const ScriptedWorldState& world, const ScriptedOperative& op) {
    const ScriptedPvpMatch& m = world.pvpMatch;
    const PvpView view = viewOf(m, op);
    const bool mine = view.mine;
    const bool dm = mine && !ctf(m);
    const auto [a, b] = mine ? eventScores(m, view.kills) : std::pair<int, int>{0, 0};
    std::string leaderName = op.name;
    int most = view.kills;
    if (mine && m.playerId != op.id && m.ownKills > most) {
        most = m.ownKills;
        leaderName = ownByIdIn(world, m.playerId)->name;
    }
    for (const ScriptedPvpOpponent& o : m.opponents) {
        if (mine && o.id != op.id && o.kills > most) {
            most = o.kills;
            leaderName = o.name;
        }
    }
    const ScriptedPvpOpponent* theirs = realOpponent(m);
    const bool flagACarried = mine && theirs && theirs->carryingFlag;
    const std::int64_t flagACarrier = flagACarried ? theirs->id : 0;
    const std::string ticket = mine ? "pvp-" + std::to_string(m.instanceId) + "-" + std::to_string(op.id) : "";
    return field("match_id", mine ? m.matchId : 0) + "," + field("instance_id", mine ? m.instanceId : 0) + "," +
           textField("match_mode", mine ? m.mode : "") + "," + textField("match_status", mine ? "active" : "") + "," +
           textField("map_key", mine ? "arena_foundry" : "") + "," + field("team_a_score", mine && !dm ? a : 0) + "," +
           field("team_b_score", mine && !dm ? b : 0) + "," + field("score_limit", mine ? m.scoreLimit : SCRIPTED_PVP_DEATHMATCH_LIMIT) +
           "," + field("own_kills", mine ? view.kills : 0) + "," + field("own_deaths", mine ? view.deaths : 0) + "," +
           field("leader_kills", dm ? b : 0) + "," + textField("leader_name", mine ? leaderName : "") + "," +
           textField("flag_a_state", flagACarried ? "carried" : "home") + "," +
           textField("flag_b_state", mine && m.carryingFlag ? "carried" : "home") + "," + field("flag_a_carrier_id", flagACarrier) +
           "," + field("flag_b_carrier_id", mine && m.carryingFlag ? m.playerId : 0) + "," +
           field("flag_a_x", static_cast<std::int64_t>(kFlagAX)) + "," + field("flag_a_y", static_cast<std::int64_t>(kFlagAY)) +
           "," + field("flag_b_x", static_cast<std::int64_t>(kFlagBX)) + "," + field("flag_b_y", static_cast<std::int64_t>(kFlagBY)) +
           "," + field("spawn_x", mine ? static_cast<std::int64_t>(view.spawnX) : 0) + "," +
           field("spawn_y", mine ? static_cast<std::int64_t>(view.spawnY) : 0) + "," + textField("realtime_ticket", ticket) + "," +
           textField("realtime_endpoint", mine ? world.realtimeEndpoint : "");
}

// Rank, season counters and the team come before the arrays, whose objects reuse their keys.
FakeAnswer statusAnswer(const ScriptedWorldState& world, const ScriptedOperative& op) {
    const ScriptedPvpRecord& r = op.pvp;
    const ScriptedPvpMatch& m = world.pvpMatch;
    const PvpView view = viewOf(m, op);
    const bool mine = view.mine;
    const bool queued = world.pvpQueue.characterId == op.id;
    std::string players = "[]";
    if (mine) {
        const ScriptedOperative* first = ownByIdIn(world, m.playerId);
        players = "[" + matchPlayerJson(m.playerId, first ? first->name : op.name, m.team, m.ownKills, m.ownDeaths);
        for (const ScriptedPvpOpponent& o : m.opponents) players += "," + matchPlayerJson(o.id, o.name, o.team, o.kills, o.deaths);
        players += "]";
    }
    const std::string leaderboard =
        "[{" + field("character_id", op.id) + "," + textField("name", op.name) + "," + textField("rank", rankName(r.rankPoints)) +
        "," + field("rank_points", r.rankPoints) + "," + field("wins", r.wins) + "," + field("kills", r.kills) + "}]";
    const std::string rewards = "[{" + field("id", 1) + "," + field("min_rank_points", 100) + "," + field("reward_id", 3) + "," +
                                textField("rank_key", "silver") + "," + textField("reward_kind", "title") + "," +
                                textField("name", "ARENA VETERAN") + "," + textField("description", "Title") + "," +
                                flagField("owned", r.rankPoints >= 100) + "}]";
    return okAnswer(field("season_id", 1) + "," + field("season_no", 1) + "," + textField("season_key", "arena_1") + "," +
                    textField("season_name", "SEASON 1 // OPEN ARENA") + "," + textField("season_subtitle", "LOCAL SERVICE") +
                    "," + textField("season_ends_at", "in 30 days") + "," + textField("rank", rankName(r.rankPoints)) + "," +
                    field("rank_points", r.rankPoints) + "," + field("peak_rank_points", r.rankPoints) + "," +
                    field("mmr", 1000 + r.rankPoints) + "," + field("arena_marks", r.wins * 10) + "," +
                    field("matches", r.matches) + "," + field("wins", r.wins) + "," + field("losses", r.losses) + "," +
                    field("kills", r.kills) + "," + field("deaths", r.deaths) + "," + field("assists", 0) + "," +
                    field("captures", 0) + "," + field("returns", 0) + "," + field("mvps", 0) + "," + field("damage", r.damage) + "," +
                    flagField("queued", queued) + "," + flagField("ranked", queued ? world.pvpQueue.ranked : m.ranked) + "," +
                    textField("queue_mode", queued ? world.pvpQueue.mode : "") + "," + field("queue_players", queued ? 3 : 0) +
                    "," + field("team", mine ? view.team : 0) + "," + matchFields(world, op) + "," +
                    field("match_players", players) + "," + field("rewards", rewards) + "," + field("leaderboard", leaderboard));
}

ScriptedPvpOpponent* opponent(ScriptedPvpMatch& m, std::int64_t id) {
    for (ScriptedPvpOpponent& o : m.opponents) {
        if (o.id == id) return &o;
    }
    return nullptr;
}

std::string ownName(ScriptedWorldState& world) {
    const ScriptedOperative* op = ownById(world, world.pvpMatch.playerId);
    return op ? op->name : "";
}

// An opponent's shot at the own operative: a scripted one's on its timer, a real one's as its
// game reports it.
void hitOwnBy(ScriptedWorldState& world, ScriptedPvpOpponent& o, int damage, std::int64_t nowMs) {
    ScriptedPvpMatch& m = world.pvpMatch;
    if (m.ownRespawnAtMs != 0 || o.hp <= 0 || (ctf(m) && o.team == m.team)) return;
    const int dealt = std::min(std::max(damage, 1), m.ownHp);
    m.ownHp -= dealt;
    o.damage += dealt;
    if (m.ownHp > 0) {
        pushCombat(m, m.playerId, m.ownHp, o.id, false, false, o.name, ownName(world));
        return;
    }
    ++m.ownDeaths;
    ++o.kills;
    m.ownRespawnAtMs = nowMs + kOwnRespawnMs;
    if (m.carryingFlag) {
        m.carryingFlag = false;
        pushObjective(m, "RETURN", o.id);
    }
    if (!ctf(m) && o.kills >= m.scoreLimit) settle(world, false);
    // The match ender is the opponent: the game reads the ending event's actor.
    pushCombat(m, m.playerId, 0, o.id, true, false, o.name, ownName(world));
}

void hitOpponent(ScriptedWorldState& world, std::int64_t target, int damage, std::int64_t nowMs) {
    ScriptedPvpMatch& m = world.pvpMatch;
    ScriptedPvpOpponent* o = opponent(m, target);
    // Friends in CTF and the fallen take no hits; neither does anyone while the operative is down.
    if (!o || o->hp <= 0 || m.ownRespawnAtMs != 0 || (ctf(m) && o->team == m.team)) return;
    const int dealt = std::min(std::max(damage, 1), o->hp);
    o->hp -= dealt;
    m.ownDamage += dealt;
    if (o->hp > 0) {
        pushCombat(m, o->id, o->hp, m.playerId, false, false, ownName(world), o->name);
        return;
    }
    ++o->deaths;
    // A person stands up when its game's countdown ends, as the own operative does.
    o->respawnAtMs = nowMs + (o->real ? kOwnRespawnMs : kOpponentRespawnMs);
    if (o->carryingFlag) {
        o->carryingFlag = false;
        pushObjective(m, "RETURN", m.playerId);
    }
    ++m.ownKills;
    if (!ctf(m) && m.ownKills >= m.scoreLimit) settle(world, true);
    pushCombat(m, o->id, 0, m.playerId, true, false, ownName(world), o->name);
}

void flagAction(ScriptedWorldState& world) {
    ScriptedPvpMatch& m = world.pvpMatch;
    if (!ctf(m) || m.ownRespawnAtMs != 0) return;
    const auto near = [&m](float x, float y) { return std::hypot(m.ownX - x, m.ownY - y) <= kFlagReach; };
    if (!m.carryingFlag && near(kFlagBX, kFlagBY)) {
        m.carryingFlag = true;
        pushObjective(m, "PICKUP", m.playerId);
    } else if (m.carryingFlag && near(kFlagAX, kFlagAY)) {
        m.carryingFlag = false;
        ++m.teamAScore;
        if (m.teamAScore >= m.scoreLimit) settle(world, true);
        pushObjective(m, "CAPTURE", m.playerId);
    }
}

// A real opponent's flag action: it takes the own team's flag at its base and scores it at its own.
void flagActionOf(ScriptedWorldState& world, ScriptedPvpOpponent& o) {
    ScriptedPvpMatch& m = world.pvpMatch;
    if (!ctf(m) || o.hp <= 0) return;
    const auto near = [&o](float x, float y) { return std::hypot(o.x - x, o.y - y) <= kFlagReach; };
    if (!o.carryingFlag && near(kFlagAX, kFlagAY)) {
        o.carryingFlag = true;
        pushObjective(m, "PICKUP", o.id);
    } else if (o.carryingFlag && near(kFlagBX, kFlagBY)) {
        o.carryingFlag = false;
        ++m.teamBScore;
        if (m.teamBScore >= m.scoreLimit) settle(world, false);
        pushObjective(m, "CAPTURE", o.id);
    }
}

// Whether the operative is one of the people of the match: the one who queued first, or the
// person met in place of the scripted opponents.
bool personOf(const ScriptedPvpMatch& m, std::int64_t id) {
    const ScriptedPvpOpponent* o = realOpponent(m);
    return m.matchId > 0 && (id == m.playerId || (o && o->id == id));
}

void markDone(ScriptedPvpMatch& m, std::int64_t id) {
    if (personOf(m, id) && std::find(m.doneIds.begin(), m.doneIds.end(), id) == m.doneIds.end()) m.doneIds.push_back(id);
}

bool doneFor(const ScriptedPvpMatch& m, std::int64_t id) {
    return std::find(m.doneIds.begin(), m.doneIds.end(), id) != m.doneIds.end();
}

// An ended match is let go once it is done for everyone in it, or once it has held the arena for
// SCRIPTED_PVP_ENDED_HOLD_MS; until then it holds the arena, and its last events still go out.
void letGoEndedMatch(ScriptedWorldState& world) {
    const ScriptedPvpMatch& m = world.pvpMatch;
    if (m.matchId <= 0 || !m.over) return;
    const ScriptedPvpOpponent* o = realOpponent(m);
    const bool doneForAll = doneFor(m, m.playerId) && (!o || doneFor(m, o->id));
    if (doneForAll || transportClockNowMs() >= m.endedAtMs + SCRIPTED_PVP_ENDED_HOLD_MS) world.pvpMatch = {};
}

// Leaving a running match forfeits it: the one who stays wins, and its game hears who left as an
// objective event "LEFT" naming the leaver, which ends the match.
void forfeit(ScriptedWorldState& world, const ScriptedOperative& leaver) {
    ScriptedPvpMatch& m = world.pvpMatch;
    const bool firstLeft = leaver.id == m.playerId;
    settle(world, !firstLeft);
    if (!realOpponent(m)) return;  // nobody stays to be told
    const std::string text = "O|" + std::to_string(m.instanceId) + "|LEFT|" + std::to_string(leaver.id) + "|x|" +
                             std::to_string(m.teamAScore) + "|" + std::to_string(m.teamBScore) + "|1";
    (firstLeft ? m.opponentOutbox : m.outbox).push_back(text);
}

// The operative a match datagram's ticket ("pvp-<instance>-<operative>") names; 0 when unread.
std::int64_t ticketSender(const std::vector<std::string>& parts) {
    if (parts.size() < 2) return 0;
    const std::size_t dash = parts[1].rfind('-');
    return dash == std::string::npos ? 0 : std::atoll(parts[1].c_str() + dash + 1);
}

}  // namespace

FakeAnswer scriptedPvpStatus(ScriptedWorldState& world, ScriptedOperative& op, const ScriptedFields&) {
    // Read after its end, the match is done for this one: its game is back home.
    if (world.pvpMatch.over) markDone(world.pvpMatch, op.id);
    letGoEndedMatch(world);
    // Nobody came within the window: the scripted opponents step in.
    if (world.pvpQueue.characterId == op.id && transportClockNowMs() >= world.pvpQueue.joinedAtMs + SCRIPTED_PVP_PAIRING_WINDOW_MS) {
        openMatch(world, op);
    }
    return statusAnswer(world, op);
}

FakeAnswer scriptedPvpQueueJoin(ScriptedWorldState& world, ScriptedOperative& op, const ScriptedFields& fields) {
    const std::string mode = fieldText(fields, "mode");
    if (mode != "deathmatch" && mode != "ctf") return refusal("invalid_mode");
    const bool ranked = fieldText(fields, "ranked") != "0";
    letGoEndedMatch(world);
    // A match holds the arena while it runs, and after its end while it is not yet done for all.
    if (world.pvpMatch.matchId > 0) {
        if (viewOf(world.pvpMatch, op).mine) return refusal("already_in_match");
        return refusal("arena_busy_match");
    }
    const ScriptedOperative* waiting = ownById(world, world.pvpQueue.characterId);
    // Another person waits: the same mode pairs the two, whichever joined first; another mode has
    // to wait for the arena.
    if (waiting && waiting->accountId != op.accountId) {
        if (world.pvpQueue.mode != mode) return refusal("arena_busy_queue");
        const ScriptedOperative first = *waiting;
        openDuel(world, first, op, ranked);
        return okAnswer();
    }
    world.pvpQueue = {op.id, mode, ranked, transportClockNowMs()};
    return okAnswer();
}

FakeAnswer scriptedPvpQueueLeave(ScriptedWorldState& world, ScriptedOperative& op, const ScriptedFields&) {
    if (world.pvpQueue.characterId == op.id) world.pvpQueue = {};
    return okAnswer();
}

// Leaving a running match forfeits it, whoever queued first; the match is then done for the one
// who left, and held for the one who stays until its game has seen the end.
FakeAnswer scriptedPvpMatchLeave(ScriptedWorldState& world, ScriptedOperative& op, const ScriptedFields&) {
    ScriptedPvpMatch& m = world.pvpMatch;
    if (personOf(m, op.id)) {
        if (!m.over) forfeit(world, op);
        markDone(m, op.id);
    }
    letGoEndedMatch(world);
    return okAnswer();
}

bool scriptedPvpSessionIds(const ScriptedWorldState& world, std::int64_t& instanceId, std::int64_t& playerId) {
    if (!running(world.pvpMatch)) return false;
    instanceId = world.pvpMatch.instanceId;
    playerId = world.pvpMatch.playerId;
    return true;
}

void scriptedPvpHeard(ScriptedWorldState& world, const std::string& datagram, std::int64_t nowMs) {
    ScriptedPvpMatch& m = world.pvpMatch;
    if (!running(m)) return;
    const std::vector<std::string> parts = scriptedSplit(datagram, '|');
    // A datagram of the real opponent's game; any other counts as the own operative's.
    ScriptedPvpOpponent* o = realOpponent(m);
    if (o && ticketSender(parts) != o->id) o = nullptr;
    if (parts[0] == "S" && parts.size() > kStateXField + 1) {
        float& x = o ? o->x : m.ownX;
        float& y = o ? o->y : m.ownY;
        x = std::strtof(parts[kStateXField].c_str(), nullptr);
        y = std::strtof(parts[kStateXField + 1].c_str(), nullptr);
    } else if (parts[0] == "J" && parts.size() >= 4) {
        const std::int64_t target = std::atoll(parts[2].c_str());
        if (!o) hitOpponent(world, target, std::atoi(parts[3].c_str()), nowMs);
        else if (target == m.playerId) hitOwnBy(world, *o, std::atoi(parts[3].c_str()), nowMs);
    } else if (parts[0] == "T") {
        if (o) flagActionOf(world, *o);
        else flagAction(world);
    }
}

void scriptedPvpStep(ScriptedWorldState& world, std::int64_t nowMs) {
    ScriptedPvpMatch& m = world.pvpMatch;
    if (!running(m)) return;
    if (m.startedMs == 0) {
        // The game counts down before the fight; the opponents hold their fire until it is over.
        m.startedMs = nowMs;
        for (std::size_t i = 0; i < m.opponents.size(); ++i) {
            m.opponents[i].nextShotMs = nowMs + static_cast<std::int64_t>(PVP_COUNTDOWN_MS) + 700 * static_cast<std::int64_t>(i + 1);
        }
        m.nextEnemyCaptureMs = nowMs + kEnemyCaptureEveryMs;
    }
    if (m.ownRespawnAtMs != 0 && nowMs >= m.ownRespawnAtMs) {
        m.ownRespawnAtMs = 0;
        m.ownHp = PVP_MAX_HP;
        pushCombat(m, m.playerId, m.ownHp, 0, false, true, "RESPAWN", ownName(world));
    }
    for (ScriptedPvpOpponent& o : m.opponents) {
        if (m.over) return;
        if (o.hp <= 0 && o.respawnAtMs != 0 && nowMs >= o.respawnAtMs) {
            o.hp = PVP_MAX_HP;
            o.respawnAtMs = 0;
            o.nextShotMs = std::max(o.nextShotMs, nowMs + kOpponentFireEveryMs);
            // Every game hears who stood up: a person's own game stands it up, the others' take rounds
            // at it again.
            pushCombat(m, o.id, o.hp, 0, false, true, "RESPAWN", o.name);
        }
        // A person fires for itself.
        if (o.real || o.hp <= 0 || nowMs < o.nextShotMs) continue;
        o.nextShotMs = nowMs + kOpponentFireEveryMs;
        ++o.attacks;
        hitOwnBy(world, o, kOpponentDamage, nowMs);
    }
    if (ctf(m) && !m.over && !realOpponent(m) && nowMs >= m.nextEnemyCaptureMs) {
        m.nextEnemyCaptureMs = nowMs + kEnemyCaptureEveryMs;
        ++m.teamBScore;
        if (m.teamBScore >= m.scoreLimit) settle(world, false);
        pushObjective(m, "CAPTURE", m.opponents.front().id);
    }
}

std::vector<std::string> scriptedPvpTakeEvents(ScriptedWorldState& world) {
    std::vector<std::string> events;
    events.swap(world.pvpMatch.outbox);
    return events;
}

std::vector<std::string> scriptedPvpTakeOpponentEvents(ScriptedWorldState& world) {
    std::vector<std::string> events;
    events.swap(world.pvpMatch.opponentOutbox);
    return events;
}

bool scriptedPvpInMatch(const ScriptedWorldState& world, std::int64_t instanceId, std::int64_t playerId) {
    const ScriptedPvpMatch& m = world.pvpMatch;
    if (!running(m) || m.instanceId != instanceId) return false;
    const ScriptedPvpOpponent* o = realOpponent(m);
    return playerId == m.playerId || (o && o->id == playerId);
}

std::int64_t scriptedPvpRealOpponent(const ScriptedWorldState& world) {
    const ScriptedPvpOpponent* o = realOpponent(world.pvpMatch);
    return o ? o->id : 0;
}

std::string scriptedPvpSnapshot(const ScriptedWorldState& world, std::int64_t nowMs) {
    const ScriptedPvpMatch& m = world.pvpMatch;
    if (m.matchId <= 0) return {};
    std::string snapshot = "W|" + std::to_string(m.instanceId) + "|0|0|" + std::to_string(m.playerId);
    for (std::size_t i = 0; i < m.opponents.size(); ++i) {
        const ScriptedPvpOpponent& o = m.opponents[i];
        if (o.hp <= 0 || o.real) continue;  // a person's own state goes out beside
        const ScriptedOperative* look = otherById(world, o.id);
        const std::array<int, 10> colors = look ? look->colors : std::array<int, 10>{};
        const Vec2 at = opponentSpot(m, i, nowMs);
        // Facing the operative: they fight towards it.
        const Vec2 toward{m.ownX - at.x, m.ownY - at.y};
        const float reach = std::max(std::hypot(toward.x, toward.y), 1.0f);
        char line[512];
        std::snprintf(line, sizeof line,
                      "P|%lld|%s|%d|0|%.1f|%.1f|%.2f|%.2f|%d|%d|%d|0|0|1|13|2|%lld|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|0|0||%d|1|alive",
                      static_cast<long long>(o.id), o.name.c_str(), look ? look->level : 10, static_cast<double>(at.x),
                      static_cast<double>(at.y), static_cast<double>(toward.x / reach), static_cast<double>(toward.y / reach),
                      direction8(Vec2{toward.x / reach, toward.y / reach}), o.hp, PVP_MAX_HP,
                      static_cast<long long>(o.id * 7919), colors[0], colors[1], colors[2], colors[3], colors[4], colors[5],
                      colors[6], colors[7], colors[8], colors[9], o.attacks);
        snapshot += "\n";
        snapshot += line;
    }
    return snapshot;
}

}  // namespace vn::test
