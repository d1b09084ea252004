/*
 * Decides which enemies a room holds and what its combat event and the lunar meltdown set off.
 * populateWarehouseRoomEnemies spawns the room's own list, then the boss where it belongs, then
 * extras for difficulty or party size, and last retunes the whole list on the lunar mission; each
 * stage works on what the earlier ones put into core.enemies. Positions, kinds and ids of the
 * extras come from arithmetic on room index, try number and party size, with no random source.
 * activateRoomCombatEvent later adds the event's enemies and alerts the room.
 */
#include "game/rules/enemies/room_population.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/rules/enemies/enemy_types.h"

namespace vn {
namespace {

// Fixed entries of each room; the crawler rows and runner rows that follow a pattern are
// added by roomSpawnList after these, in the order of the room list.
const std::vector<RoomSpawn>& fixedRoomEntries(int room) {
    // Each entry is type, tile x, tile y, base hit points and spawn id. Online the network id is
    // made from room and spawn id, so an id must not appear twice within a room, the rows added by
    // roomSpawnList included.
    static const std::array<std::vector<RoomSpawn>, 10> ROOMS = {{
        {
            {EnemyType::Infested, 27.5f, 12.5f, 64, 10},
            {EnemyType::Infested, 35.5f, 18.5f, 64, 11},
            {EnemyType::Runner, 39.0f, 13.0f, 50, 12},
            {EnemyType::Crawler, 23.5f, 18.5f, 18, 13},
            {EnemyType::Crawler, 26.5f, 20.5f, 18, 14},
        },
        {
            {EnemyType::CrawlerNest, 37.0f, 16.0f, 150, 20},
            {EnemyType::Infested, 14.5f, 7.5f, 70, 21},
            {EnemyType::Infested, 15.5f, 23.5f, 70, 22},
            {EnemyType::Infested, 24.5f, 8.5f, 70, 23},
            {EnemyType::Infested, 34.5f, 19.0f, 70, 24},
            {EnemyType::Runner, 17.5f, 16.5f, 52, 25},
            {EnemyType::Runner, 29.5f, 16.5f, 52, 26},
        },
        {
            {EnemyType::Infested, 11.5f, 16.5f, 72, 40},
            {EnemyType::Infested, 35.5f, 16.5f, 72, 41},
            {EnemyType::Runner, 22.0f, 12.0f, 52, 42},
            {EnemyType::Runner, 26.5f, 21.5f, 52, 43},
            {EnemyType::Stalker, 38.0f, 18.0f, 60, 44},
            {EnemyType::Crawler, 18.0f, 18.5f, 18, 45},
            {EnemyType::Crawler, 30.0f, 14.0f, 18, 46},
        },
        {
            {EnemyType::Runner, 14.5f, 16.5f, 54, 50},
            {EnemyType::Runner, 33.5f, 13.5f, 54, 51},
            {EnemyType::Spitter, 36.5f, 21.5f, 64, 52},
            {EnemyType::Spitter, 17.0f, 8.5f, 64, 53},
            {EnemyType::Infested, 27.5f, 16.5f, 74, 54},
            {EnemyType::Infested, 21.0f, 23.0f, 74, 55},
        },
        {
            {EnemyType::Brute, 27.0f, 16.5f, 225, 60},
            {EnemyType::Spitter, 38.0f, 14.0f, 66, 61},
            {EnemyType::Spitter, 11.0f, 19.0f, 66, 62},
            {EnemyType::Infested, 18.5f, 14.5f, 76, 63},
            {EnemyType::Infested, 31.5f, 19.5f, 76, 64},
        },
        {
            {EnemyType::CrawlerNest, 36.0f, 22.0f, 175, 80},
            {EnemyType::CrawlerNest, 20.5f, 10.5f, 155, 81},
            {EnemyType::Spitter, 12.5f, 10.5f, 68, 82},
            {EnemyType::Spitter, 35.5f, 10.5f, 68, 83},
            {EnemyType::Stalker, 26.0f, 22.0f, 62, 84},
            {EnemyType::Infested, 21.0f, 17.0f, 76, 85},
        },
        {
            {EnemyType::Stalker, 12.5f, 11.5f, 64, 100},
            {EnemyType::Stalker, 34.5f, 18.5f, 64, 101},
            {EnemyType::Stalker, 24.5f, 24.0f, 64, 102},
            {EnemyType::Runner, 22.5f, 11.5f, 54, 103},
            {EnemyType::Runner, 30.0f, 18.0f, 54, 104},
        },
        {
            {EnemyType::Brute, 31.5f, 20.5f, 230, 120},
            {EnemyType::Brute, 16.5f, 11.5f, 215, 121},
            {EnemyType::Spitter, 12.5f, 21.5f, 70, 122},
            {EnemyType::Spitter, 36.5f, 10.5f, 70, 123},
            {EnemyType::Runner, 24.0f, 10.0f, 56, 124},
            {EnemyType::Runner, 27.0f, 23.0f, 56, 125},
            {EnemyType::Infested, 20.5f, 19.0f, 80, 126},
        },
        {
            {EnemyType::Stalker, 17.5f, 15.0f, 66, 140},
            {EnemyType::Stalker, 31.5f, 15.0f, 66, 141},
            {EnemyType::Runner, 24.5f, 18.5f, 56, 142},
            {EnemyType::Infested, 18.5f, 18.5f, 78, 143},
            {EnemyType::Infested, 30.5f, 18.5f, 78, 144},
        },
        {
            {EnemyType::Stalker, 29.5f, 16.5f, 68, 160},
            {EnemyType::Stalker, 18.5f, 13.5f, 68, 161},
            {EnemyType::Runner, 35.5f, 20.5f, 58, 162},
            {EnemyType::Runner, 14.5f, 21.5f, 58, 163},
            {EnemyType::Spitter, 37.0f, 10.0f, 72, 164},
            {EnemyType::Infested, 24.5f, 19.5f, 82, 165},
        },
    }};
    // The index is not checked here; roomSpawnList turns away rooms outside 0..9 before it calls.
    return ROOMS[static_cast<std::size_t>(room)];
}

constexpr int MAX_ROOM_ENEMIES = 56;

// The % operator keeps the sign of a negative value; this brings it into 0..m-1, so -1 modulo 16
// gives 15. m must be positive.
long long positiveMod(long long v, long long m) { return ((v % m) + m) % m; }

int roundToInt(float v) { return static_cast<int>(std::lround(v)); }

// Raises a tier but never lowers one, so a higher tier the enemy already has survives.
void raiseTier(Enemy& e, int atLeast) { e.eliteTier = std::max(e.eliteTier, atLeast); }

}  // namespace

std::vector<RoomSpawn> roomSpawnList(int room) {
    if (room < 0 || room > 9) return {};
    // This is a copy, so the rows appended below do not pile up in the static table.
    std::vector<RoomSpawn> list = fixedRoomEntries(room);
    auto add = [&](EnemyType type, float x, float y, int hp, int id) { list.push_back(RoomSpawn{type, x, y, hp, id}); };
    switch (room) {
        case 1:
            // Five crawlers in a zigzag: x runs from 23.0 to 31.8 while y alternates between 18.8
            // and 20.8. Their ids 27 to 31 follow the last fixed id, 26.
            for (int i = 0; i < 5; ++i) add(EnemyType::Crawler, 23.0f + 2.2f * i, 18.8f + 2.0f * (i % 2), 18, 27 + i);
            break;
        case 3:
            for (int i = 0; i < 3; ++i) add(EnemyType::Crawler, 30.0f + 2.0f * i, 19.0f, 18, 56 + i);
            break;
        case 4:
            // The runners take ids 65 to 68 and the crawlers 70 to 73, clear of the fixed 60 to
            // 64.
            for (int i = 0; i < 4; ++i) add(EnemyType::Runner, 15.0f + 6.2f * i, i % 2 == 0 ? 13.0f : 19.0f, 54, 65 + i);
            for (int i = 0; i < 4; ++i) add(EnemyType::Crawler, 21.0f + 2.0f * i, 18.0f + 2.2f * (i % 2), 18, 70 + i);
            break;
        case 5:
            // A grid four columns wide, where i / 4 is an integer division that gives the row: i =
            // 5 lands in column 1 of row 1, at 25.0, 19.5.
            for (int i = 0; i < 7; ++i) add(EnemyType::Crawler, 22.0f + 3.0f * (i % 4), 13.5f + 6.0f * (i / 4), 18, 86 + i);
            break;
        case 6:
            for (int i = 0; i < 4; ++i) add(EnemyType::Crawler, 17.0f + 4.0f * i, 25.0f, 18, 105 + i);
            break;
        case 7:
            for (int i = 0; i < 4; ++i) add(EnemyType::Crawler, 22.0f + 2.3f * i, 14.0f, 18, 127 + i);
            break;
        default:
            break;
    }
    return list;
}

float extraEnemyScale(bool onlineMission, int threatLevel, float enemyCountScale) {
    // The result is a factor on the whole room and not the added share, so 2.0 doubles it. 0 means
    // no extras, which online covers any scale up to 1.01.
    if (onlineMission) return enemyCountScale > 1.01f ? enemyCountScale : 0.0f;
    if (threatLevel == 2) return 2.0f;
    if (threatLevel == 1) return 1.75f;
    return 0.0f;
}

int extraEnemyCount(float scale, std::size_t current) {
    if (scale <= 0.0f) return 0;
    const long long n = static_cast<long long>(current);
    // Rounded up, so a fraction still brings an enemy: 5 enemies at 1.75 want 8.75, which becomes
    // 9, so 4 are added.
    const double wanted = std::ceil(static_cast<double>(scale * static_cast<float>(n)));
    long long extras;
    // The cap is tested in double, before the cast, so a huge scale cannot overflow the integer.
    // 30 enemies at 2.0 would want 60 and get 26 extras, which fills the room to 56.
    if (wanted > MAX_ROOM_ENEMIES - 1) extras = MAX_ROOM_ENEMIES - n;
    else extras = static_cast<long long>(wanted) - n;
    // A room already at or above the wanted number gives zero or less here, and nobody is removed.
    return extras > 0 ? static_cast<int>(extras) : 0;
}

Vec2 extraSpawnPoint(unsigned long roomIndex, int i, int c) {
    // Points extra enemies try, in world units.
    static constexpr std::array<Vec2, 16> extraSpawns = {{
        {304, 272}, {496, 272}, {720, 272}, {1008, 272}, {1232, 304}, {336, 464}, {592, 464}, {976, 464},
        {1232, 496}, {336, 720}, {560, 752}, {784, 752}, {1008, 752}, {1232, 720}, {688, 592}, {944, 592},
    }};
    // Each try moves on by one slot, so 16 tries in a row visit every point once. Room index 6,
    // try 2 and c 3 give 18 + 2 + 3 = 23, which is slot 7, at 976, 464.
    const long long slot = positiveMod(static_cast<long long>(roomIndex % 16) * 3 + i + c, 16);
    Vec2 p = extraSpawns[static_cast<std::size_t>(slot)];
    // Later laps over the same points are shifted so that enemies do not stack: tries 16 to 31
    // move by +10, -8 and tries 32 to 47 by -10, +8.
    if (i >= 16) {
        p.x += (i & 16) != 0 ? 10.0f : -10.0f;
        p.y += (i & 32) != 0 ? 8.0f : -8.0f;
    }
    return p;
}

RoomSpawn extraSpawnKind(unsigned long roomIndex, int i, int c) {
    RoomSpawn k;
    // The order of the tests sets the priority: a try that fits both the stalker and the spitter
    // pattern becomes a stalker. Room index 0 with c 1 gives Stalker, Runner, Infested, Spitter
    // for tries 0 to 3.
    if (positiveMod(static_cast<long long>(roomIndex % 5) + i, 5) == 0) {
        k.type = EnemyType::Stalker;
        k.baseHp = 62;
    } else if (positiveMod(static_cast<long long>(c) + i, 4) == 0) {
        k.type = EnemyType::Spitter;
        k.baseHp = 66;
    } else if (i % 2 != 0) {
        k.type = EnemyType::Runner;
        k.baseHp = 54;
    } else {
        k.type = EnemyType::Infested;
        k.baseHp = 74;
    }
    // Starts at 700, above the ids of the room lists and the events. The modulo keeps the product
    // well inside an int; room index 2 gives 762 + i.
    k.id = static_cast<int>(roomIndex % 1000000) * 31 + 700 + i;
    return k;
}

// Works only from list position, room index and the enemy's own values, so the order of the list
// matters: the same enemies in another order get other types and tiers.
void lunarRetuneEnemies(std::vector<Enemy>& enemies, unsigned long roomIndex) {
    const long long r = static_cast<long long>(roomIndex % 1000000);
    for (std::size_t index = 0; index < enemies.size(); ++index) {
        Enemy& e = enemies[index];
        const long long k = static_cast<long long>(index);
        // Marks every seventh position, with the start shifted by the room: room index 1 marks
        // positions 4, 11, 18 and so on.
        const bool eliteSlot = (3 * r + k) % 7 == 0;
        float factor = 1.12f;
        // Runs before the branches, so a converted enemy is treated as a Runner below and may turn
        // into a Stalker in the same pass. That happens when r + k divides by both 4 and 5, as at
        // 0 or 20.
        if (isType(e, EnemyType::Infested) && (r + k) % 4 == 0) e.type = static_cast<std::int32_t>(EnemyType::Runner);
        if (isType(e, EnemyType::Infested)) {
            if (eliteSlot) raiseTier(e, 1);
            factor = 1.26f;
        } else if (isType(e, EnemyType::Runner)) {
            if ((r + k) % 5 == 0) {
                e.type = static_cast<std::int32_t>(EnemyType::Stalker);
                factor = 1.08f;
            } else {
                factor = 1.02f;
            }
            if (eliteSlot) raiseTier(e, 1);
        } else if (isType(e, EnemyType::Brute)) {
            // A Brute gets at least tier 2 at any position, so eliteSlot plays no part here.
            raiseTier(e, 2);
            factor = 1.38f;
        } else {
            // A type without a case of its own, such as the Warden, keeps the 1.12 set above.
            if (isType(e, EnemyType::Spitter)) factor = 1.14f;
            else if (isType(e, EnemyType::Stalker)) factor = 1.08f;
            else if (isType(e, EnemyType::Crawler)) factor = 1.05f;
            else if (isType(e, EnemyType::CrawlerNest)) factor = 1.32f;
            if (eliteSlot) raiseTier(e, 1);
        }
        // Builds on hit points already scaled at spawn. A crawler with 18 goes to 18.9 and so to
        // 19; the maximum with the old value means the retune never takes any away.
        e.maxHp = std::max(roundToInt(static_cast<float>(e.maxHp) * factor), e.maxHp);
        // Refills the enemy as well, so this belongs to room set-up and not to a running fight.
        e.hp = e.maxHp;
    }
}

const RoomEventSpec* roomEventSpec(int kind) {
    // Indexed by kind minus ROOM_EVENT_LOCKDOWN, so the rows must stay in the order of the event
    // constants.
    static const std::array<RoomEventSpec, 5> EVENTS = {{
        // ROOM_EVENT_LOCKDOWN
        {3.0f, "LOCKDOWN // RACK MOTION DETECTED", 2.2f, Sfx::doorLocked, 0.78f, 0.9f,
         {{EnemyType::Runner, 39.0f, 8.0f, 54, 210},
          {EnemyType::Runner, 39.0f, 24.0f, 54, 211},
          {EnemyType::Crawler, 33.0f, 15.0f, 18, 212},
          {EnemyType::Crawler, 16.0f, 18.5f, 18, 213}}},
        // ROOM_EVENT_CONVEYOR_BREACH
        {3.6f, "CONVEYOR BREACH // HOSTILES INBOUND", 2.3f, Sfx::enemyAlert, 0.82f, 0.92f,
         {{EnemyType::Infested, 9.0f, 8.0f, 78, 220},
          {EnemyType::Infested, 39.0f, 24.0f, 78, 221},
          {EnemyType::Runner, 38.0f, 9.0f, 56, 222},
          {EnemyType::Runner, 10.0f, 23.0f, 56, 223}}},
        // ROOM_EVENT_NEST_BREACH
        {4.2f, "BIOSEAL FAILURE // NEST BREACH", 2.4f, Sfx::nestSpawn, 0.9f, 0.86f,
         {{EnemyType::Crawler, 22.0f, 24.0f, 18, 230},
          {EnemyType::Crawler, 27.0f, 8.0f, 18, 231},
          {EnemyType::Stalker, 39.0f, 16.0f, 66, 232}}},
        // ROOM_EVENT_LIGHTS_OUT
        {9.0f, "GRID FAILURE // FLASHLIGHT ADVISED", 2.8f, Sfx::electricArc, 0.82f, 0.76f,
         {{EnemyType::Stalker, 38.0f, 8.0f, 68, 240},
          {EnemyType::Stalker, 9.0f, 24.0f, 68, 241},
          {EnemyType::Crawler, 35.0f, 23.0f, 18, 242},
          {EnemyType::Crawler, 12.0f, 8.0f, 18, 243}}},
        // ROOM_EVENT_POWER_SURGE
        {6.0f, "POWER SURGE // EMERGENCY RESPONSE", 2.5f, Sfx::reactorPulse, 0.88f, 0.82f,
         {{EnemyType::Runner, 39.0f, 8.0f, 58, 250},
          {EnemyType::Runner, 9.0f, 24.0f, 58, 251},
          {EnemyType::Spitter, 38.0f, 23.0f, 72, 252}}},
    }};
    if (kind < ROOM_EVENT_LOCKDOWN || kind > ROOM_EVENT_POWER_SURGE) return nullptr;
    // Points into a static table, so the pointer stays valid for the rest of the program.
    return &EVENTS[static_cast<std::size_t>(kind - ROOM_EVENT_LOCKDOWN)];
}

void populateWarehouseRoomEnemies(EnemyScene& s, WarehouseRoom room, unsigned long roomIndex) {
    const int roomNumber = static_cast<int>(room);
    // A cleared room stays empty: the return also skips boss, extras and retune. The range test
    // comes first because it guards the index into roomCleared.
    if (roomNumber >= 0 && roomNumber < WAREHOUSE_ROOM_COUNT && s.mission.roomCleared[static_cast<std::size_t>(roomNumber)]) {
        return;
    }
    GameplayCoreState& core = s.core;
    for (const RoomSpawn& spawn : roomSpawnList(roomNumber)) {
        spawnRoomEnemy(s, spawn.type, spawn.tileX, spawn.tileY, spawn.baseHp, spawn.id);
    }
    // Placed before the extras are counted, so the boss is part of the number they scale.
    if (room == WarehouseRoom::BlackRelayCore && !core.bossDefeated) {
        core.wardenActive = false;
        spawnWarden(s);
    }

    if (roomNumber >= 0 && roomNumber <= 9) {
        const bool online = s.online.onlineMissionActive;
        const float scale = extraEnemyScale(online, s.mission.activeDifficulty, s.onlineMission.enemyCountScale);
        const int extras = extraEnemyCount(scale, core.enemies.size());
        // Offline the difficulty takes the place of the party size, so a higher one shifts both
        // the points and the kinds of the extras.
        const int c = online ? s.onlineMission.partySize : s.mission.activeDifficulty + 1;
        int placed = 0;
        // Three tries for each wanted extra keep the loop finite when points are blocked; the room
        // may then end up with fewer extras than asked for.
        for (int i = 0; i < 3 * extras && placed < extras; ++i) {
            const Vec2 point = extraSpawnPoint(roomIndex, i, c);
            // Kind and id follow the try number and not the number placed, so a refused try leaves
            // a gap in the ids.
            const RoomSpawn kind = extraSpawnKind(roomIndex, i, c);
            const float radius = enemyTypeTraits(static_cast<int>(kind.type)).collisionRadius;
            if (!core.world.canStand(point, radius)) continue;
            // Keeps extras at least 115 units from the operative, so that none appears right
            // beside the player.
            if (length(point - core.playerPos) < 115.0f) continue;
            // The points are in world units and spawnRoomEnemy takes tiles of 32 units: x 304
            // becomes tile 9.5.
            spawnRoomEnemy(s, kind.type, point.x / 32.0f, point.y / 32.0f, kind.baseHp, kind.id);
            ++placed;
        }
    }

    // Has to come last so that the retune covers the extras too.
    if (s.mission.missionId == "lunar_outpost") lunarRetuneEnemies(core.enemies, roomIndex);
}

namespace {

// Online, the game that ran the room before this one set the event off already: the enemies it
// brought came through the session under their ids.
bool setOffElsewhere(const EnemyScene& s, const RoomEventSpec& kind) {
    if (!s.online.onlineMissionActive) return false;
    // One match is enough. Dead enemies still in the list count as well, so an event whose enemies
    // were already killed is recognised while their records remain.
    return std::any_of(kind.enemies.begin(), kind.enemies.end(), [&s](const RoomSpawn& spawn) {
        const std::int64_t netId = roomEnemyNetId(s.mission.room, spawn.id);
        return std::any_of(s.core.enemies.begin(), s.core.enemies.end(), [netId](const Enemy& e) { return e.netId == netId; });
    });
}

}  // namespace

void activateRoomCombatEvent(EnemyScene& s) {
    GameplayCoreState& core = s.core;
    RoomCombatEvent& event = s.combat.roomEvent;
    // Set before the check for an event kind, so a room without one also leaves its waiting phase.
    event.phase = ROOM_EVENT_ACTIVE;
    event.pulseTimer = 0.0f;
    if (event.kind == ROOM_EVENT_NONE) return;
    if (const RoomEventSpec* kindInfo = roomEventSpec(event.kind)) {
        if (setOffElsewhere(s, *kindInfo)) {
            // Clears the event, the phase set above included, and leaves before banner, sound,
            // spawns and alert, so nothing of it plays twice.
            event = RoomCombatEvent{};
            return;
        }
        event.timer = kindInfo->duration;
        setBannerLine(core, kindInfo->statusText, kindInfo->statusSeconds);
        if (s.playSound) s.playSound(kindInfo->sound, kindInfo->volume, 0.0f, kindInfo->pitch);
        // Only nests that were in the room beforehand are woken, since the event's own enemies are
        // added after this.
        if (event.kind == ROOM_EVENT_NEST_BREACH) {
            // The nests already in the room wake up at once.
            for (Enemy& e : core.enemies) {
                if (e.alive && isType(e, EnemyType::CrawlerNest)) e.nestTimer = 0.12f;
            }
        }
        for (const RoomSpawn& spawn : kindInfo->enemies) {
            spawnCombatEventEnemy(s, spawn.type, spawn.tileX, spawn.tileY, spawn.baseHp, spawn.id);
        }
    }
    // Runs after the spawns so that the newcomers are alerted too. Nests are left out, as they do
    // not hunt.
    for (Enemy& e : core.enemies) {
        if (!e.alive || isType(e, EnemyType::CrawlerNest)) continue;
        e.awareness = 1.0f;
        // 3 is EnemyAwareness::Engaged. Target and navigation goal are set with it, so the enemies
        // have a place to head for before they have seen anyone.
        e.awareState = 3;
        e.stateTimer = 3.0f;
        e.targetPos = core.playerPos;
        e.navGoal = core.playerPos;
    }
}

void startLunarMeltdown(EnemyScene& s) {
    MissionRuntimeState& mission = s.mission;
    LunarHazardState& hazard = mission.lunarHazard;
    // The test of meltdownActive makes a second call do nothing, so a running countdown is not
    // restarted.
    if (mission.missionId != "lunar_outpost" || mission.room != 10 || hazard.meltdownActive) return;
    const int threat = mission.activeDifficulty;
    // Difficulty 0 has no meltdown.
    if (threat < 1) return;
    // The banner texts below spell out these seconds, so both must change together.
    const float seconds = threat == 1 ? 17.0f : 12.0f;
    hazard.meltdownActive = true;
    hazard.meltdownTickTimer = 0.0f;
    hazard.meltdownGraceTimer = seconds;
    setBannerLine(s.core,
              threat == 1 ? "HARD // RELAY CORE MELTDOWN // 17 SECONDS" : "HERO // RELAY CORE MELTDOWN // 12 SECONDS",
              3.0f);
    // A stronger shake already under way is kept.
    s.core.screenShake = std::max(s.core.screenShake, 1.15f);
    if (s.playSound) s.playSound(Sfx::reactorPulse, 0.86f, 0.0f, 0.78f);
}

}  // namespace vn
