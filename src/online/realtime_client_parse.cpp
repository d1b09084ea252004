// Reading what the server sends: full snapshots merged into players, enemies and loot, and the
// single records (refusals, loot acknowledgements, events, revives, player and enemy updates).
#include "online/realtime_client.h"
#include "online/realtime_client_text.h"

#include <algorithm>

namespace vn {
namespace {

using realtime::split;
using realtime::toFloat;
using realtime::toI64;
using realtime::toInt;
using realtime::toU64;
// Views into the datagram being read.
using Fields = std::vector<std::string_view>;

// A player last heard of at 10000 outlives a snapshot stamped 13500 and is dropped by one stamped
// 13501.
constexpr std::uint64_t kPlayerExpiryMs = 3500;

// Fields past the end read as empty text, so every reader falls back.
std::string_view at(const Fields& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string_view{};
}

// The clamp comes after the fallback, so a number out of range lands on the nearest end: 15 gives
// 11 and -2 gives 0.
int colour(std::string_view text, int fallback) { return std::clamp(toInt(text, fallback), 0, 11); }

// Reads a player whose id sits at fields[base]; count is the field count the line would have as
// a P line, which picks the layout. Offsets below are P field numbers minus one.
RealtimePlayerState readPlayer(const Fields& fields, std::size_t base) {
    // A P line has base 1, so count is its own size. A U record has two more fields in front and
    // base 3: its shortest form of 20 fields counts as 18, the least a P line may have.
    const std::size_t count = fields.size() - (base - 1);
    auto f = [&](std::size_t pIndex) { return at(fields, base + pIndex - 1); };
    RealtimePlayerState p;
    p.playerId = toI64(f(1), 0);
    p.name = f(2);
    p.level = toInt(f(3), 1);
    p.roomIndex = toInt(f(4), 0);
    p.x = toFloat(f(5), 0.0f);
    p.y = toFloat(f(6), 0.0f);
    p.aimX = toFloat(f(7), 1.0f);
    p.aimY = toFloat(f(8), 0.0f);
    p.dir8 = toInt(f(9), 2);
    p.hp = toInt(f(10), 100);
    // At least 1, so hp can be divided by it.
    p.maxHp = std::max(toInt(f(11), 100), 1);
    p.shield = std::max(toInt(f(12), 0), 0);
    p.shieldMax = std::max(toInt(f(13), 0), 0);
    p.weaponSlot = toInt(f(14), 1);

    // Each layout ends in the same three fields, so the tail moves back as fields are put before
    // it. The shortest line, 18 fields, has them at 15, 16 and 17.
    std::size_t tail = 15;  // where attack counter, ready and state begin
    if (count >= 23) {
        p.weaponItemType = toInt(f(15), 0);
        p.weaponRarity = std::clamp(toInt(f(16), 0), 0, 3);
        p.weaponSeed = toU64(f(17), 0);
        p.bodyColor = colour(f(18), 0);
        p.armorColor = colour(f(19), 0);
    }
    // Five fields were put in, so the tail is 20 to 22 and 23 fields are enough. The helmet has no
    // colour of its own here and takes the armour's; the parts not named keep the struct's
    // defaults.
    if (count >= 23 && count <= 24) {
        p.helmetColor = p.armorColor;
        tail = 20;
    } else if (count >= 25 && count <= 30) {
        // The armour colour has to be read before this, being the fallback for the helmet and
        // copied to the shoulders. With the tail at 22 to 24, this layout starts at 25 fields.
        p.helmetColor = colour(f(20), p.armorColor);
        p.accentColor = colour(f(21), 0);
        p.shoulderColor = p.armorColor;
        tail = 22;
    } else if (count >= 31) {
        p.helmetColor = colour(f(20), p.armorColor);
        p.accentColor = colour(f(21), 0);
        p.visorColor = colour(f(22), 7);
        p.gloveColor = colour(f(23), 11);
        p.bootColor = colour(f(24), 11);
        p.shoulderColor = colour(f(25), p.armorColor);
        p.backpackColor = colour(f(26), 11);
        p.glowColor = colour(f(27), 7);
        tail = 28;
        // From 34 fields on, the skins and the title take 28 to 30 and push the tail to 31. In a
        // line of 31 to 33 fields the same index 28 is still the attack counter, so the length
        // must decide before anything is read there.
        if (count >= 34) {
            p.playerSkinId = std::max(toInt(f(28), 0), 0);
            p.weaponSkinId = std::max(toInt(f(29), 0), 0);
            p.title = f(30);
            tail = 31;
        }
    }
    p.attackCounter = toInt(f(tail), 0);
    p.ready = toInt(f(tail + 1), 0) != 0;
    p.state = f(tail + 2);
    return p;
}

// Reads an enemy whose net id sits at fields[base]; components need the line's full length.
RealtimeEnemyState readEnemy(const Fields& fields, std::size_t base, bool withParts) {
    // An E line passes base 1; an N record, with the instance in front, passes base 2, so there
    // f(1) is fields[2].
    auto f = [&](std::size_t eIndex) { return at(fields, base + eIndex - 1); };
    RealtimeEnemyState e;
    e.netId = toI64(f(1), 0);
    e.roomIndex = toInt(f(2), 0);
    e.type = toInt(f(3), 0);
    e.x = toFloat(f(4), 0.0f);
    e.y = toFloat(f(5), 0.0f);
    e.hp = toInt(f(6), 1);
    e.maxHp = std::max(toInt(f(7), 1), 1);
    e.alive = toInt(f(8), 1) != 0;
    e.eliteTier = toInt(f(9), 0);
    e.dir8 = toInt(f(10), 2);
    // Without the parts their values stay as the struct sets them, and the caller has to have
    // checked that the line reaches f(16).
    if (withParts) {
        e.part1Hp = toInt(f(11), 100);
        e.part1MaxHp = std::max(toInt(f(12), 100), 1);
        e.part2Hp = toInt(f(13), 100);
        e.part2MaxHp = std::max(toInt(f(14), 100), 1);
        e.part3Hp = toInt(f(15), 160);
        e.part3MaxHp = std::max(toInt(f(16), 160), 1);
    }
    return e;
}

RealtimeLootState readLoot(const Fields& fields) {
    RealtimeLootState l;
    l.lootId = toI64(at(fields, 1), 0);
    l.roomIndex = toInt(at(fields, 2), 0);
    l.x = toFloat(at(fields, 3), 0.0f);
    l.y = toFloat(at(fields, 4), 0.0f);
    l.itemType = toInt(at(fields, 5), 0);
    l.rarity = toInt(at(fields, 6), 0);
    // A missing, zero or negative count becomes one item.
    l.count = std::max(toInt(at(fields, 7), 1), 1);
    l.seed = toU64(at(fields, 8), 0);
    return l;
}

// Keeps the shot counter monotonic per player and notes when the player was last heard of.
void notePlayer(RealtimeClient& client, RealtimePlayerState& player, std::uint64_t nowMs) {
    // try_emplace leaves a stored counter alone, so inserted tells a first sighting from a repeat.
    // With 7 stored, a late record saying 5 has its own counter raised to 7, and the stored one
    // stays 7.
    auto [entry, inserted] = client.playerAttackCounters.try_emplace(player.playerId, player.attackCounter);
    if (!inserted) {
        player.attackCounter = std::max(player.attackCounter, entry->second);
        entry->second = player.attackCounter;
    }
    client.playerLastSeenMs[player.playerId] = nowMs;
}

// The known record is replaced whole, so a field the new line is too short to carry goes back to
// its default. An unknown id is added at the end.
void mergePlayer(RealtimeClient& client, const RealtimePlayerState& player) {
    for (RealtimePlayerState& known : client.players) {
        if (known.playerId == player.playerId) {
            known = player;
            return;
        }
    }
    client.players.push_back(player);
}

// Marks a freshly read enemy dead when the record says so or the id is already known killed.
void settleKilled(RealtimeClient& client, RealtimeEnemyState& enemy) {
    // Either sign is enough: a record flagged alive with 0 hp still counts as a kill, and its id
    // is remembered.
    if (!enemy.alive || enemy.hp <= 0) {
        enemy.alive = false;
        enemy.hp = 0;
        client.killedEnemyIds.insert(enemy.netId);
    }
    // Datagrams can arrive out of order, so an older record that still shows the enemy alive must
    // not bring it back.
    if (client.killedEnemyIds.count(enemy.netId) != 0) {
        enemy.alive = false;
        enemy.hp = 0;
    }
}

// Overwrites the alive flag and hp as well, so callers hold the enemy against killedEnemyIds
// before they pass it in.
void replaceEnemy(RealtimeClient& client, const RealtimeEnemyState& enemy) {
    for (RealtimeEnemyState& known : client.enemies) {
        if (known.netId == enemy.netId) {
            known = enemy;
            return;
        }
    }
    client.enemies.push_back(enemy);
}

// The pointer goes into client.enemies and is good only until that vector grows or shrinks.
RealtimeEnemyState* findEnemy(RealtimeClient& client, std::int64_t netId) {
    for (RealtimeEnemyState& known : client.enemies) {
        if (known.netId == netId) return &known;
    }
    return nullptr;
}

// Field 1 is the instance in each record that asks this, which keeps out late datagrams meant for
// another instance.
bool forInstance(const RealtimeClient& client, const Fields& fields) {
    return toI64(at(fields, 1), 0) == client.instanceId;
}

// False leaves the client untouched, and applyRealtimeDatagram then tries the same text as a
// snapshot.
bool applyObjectiveEvent(RealtimeClient& client, const Fields& fields) {
    if (fields.size() < 8 || !forInstance(client, fields)) return false;
    RealtimePvpEvent event;
    event.label = fields[2];
    event.actorId = toI64(fields[3], 0);
    event.teamAScore = toInt(fields[5], 0);
    event.teamBScore = toInt(fields[6], 0);
    event.matchOver = toInt(fields[7], 0) != 0;
    client.pvpEvents.push_back(std::move(event));
    return true;
}

bool applyCombatEvent(RealtimeClient& client, const Fields& fields) {
    if (fields.size() < 13 || !forInstance(client, fields)) return false;
    RealtimePvpEvent event;
    event.subjectId = toI64(fields[2], 0);
    event.subjectHp = toInt(fields[3], 0);
    event.subjectMaxHp = std::max(toInt(fields[4], 125), 1);
    event.actorId = toI64(fields[5], 0);
    event.teamAScore = toInt(fields[6], 0);
    event.teamBScore = toInt(fields[7], 0);
    event.eliminated = toInt(fields[8], 0) != 0;
    event.respawned = toInt(fields[9], 0) != 0;
    event.matchOver = toInt(fields[10], 0) != 0;
    event.label = fields[11];
    event.victimName = fields[12];
    // Only events about the local player matter here. A respawn leaves its hp to be picked up, and
    // any other event about this player sets it back to 0, which stands for no revive waiting.
    if (event.subjectId == client.localPlayerId) {
        client.pendingSelfReviveHp = event.respawned ? event.subjectHp : 0;
    }
    // The event is moved from here, so the check on its subject has to come before.
    client.pvpEvents.push_back(std::move(event));
    return true;
}

bool applyPlayerUpdate(RealtimeClient& client, const Fields& fields) {
    if (fields.size() < 20 || !forInstance(client, fields)) return false;
    // An authority that can't be read leaves the present one in place.
    client.authorityId = toI64(fields[2], client.authorityId);
    RealtimePlayerState player = readPlayer(fields, 3);
    if (player.playerId < 1) return false;
    // Has to run before the merge: it raises the attack counter in this very record, and a late
    // update would otherwise turn the counter in the player list back.
    notePlayer(client, player, client.now());
    mergePlayer(client, player);
    return true;
}

bool applyShot(RealtimeClient& client, const Fields& fields) {
    if (fields.size() < 5 || !forInstance(client, fields)) return false;
    const std::int64_t playerId = toI64(fields[2], 0);
    const int attackCounter = toInt(fields[3], 0);
    const int weaponSlot = toInt(fields[4], 1);
    if (playerId < 1) return false;
    // Refers to the stored counter whether it was there or has just been put in. The count is kept
    // even for a player not listed yet: if shot 9 comes before a first record saying 8, notePlayer
    // raises that record to 9.
    int& highest = client.playerAttackCounters.try_emplace(playerId, attackCounter).first->second;
    highest = std::max(highest, attackCounter);
    // A shot is a sign of life too, so it puts off the player's expiry.
    client.playerLastSeenMs[playerId] = client.now();
    for (RealtimePlayerState& player : client.players) {
        if (player.playerId != playerId) continue;
        player.attackCounter = std::max(player.attackCounter, attackCounter);
        player.weaponSlot = weaponSlot;
        // The weapon itself is optional; a shorter record changes only the counter and the slot.
        if (fields.size() >= 8) {
            player.weaponItemType = toInt(fields[5], player.weaponItemType);
            player.weaponRarity = std::clamp(toInt(fields[6], player.weaponRarity), 0, 3);
            player.weaponSeed = toU64(fields[7], player.weaponSeed);
        }
        break;
    }
    return true;
}

bool applyEnemyMotions(RealtimeClient& client, const Fields& fields) {
    if (fields.size() < 4 || !forInstance(client, fields)) return false;
    const int roomIndex = toInt(fields[2], 0);
    bool changed = false;
    // Field 3 packs many enemies as id,x,y,direction parted by semicolons: "12,4.5,3,2;13,1,1,6"
    // moves enemies 12 and 13. An entry without exactly four values is passed over and the others
    // still count.
    for (const std::string_view entry : split(fields[3], ';')) {
        const Fields values = split(entry, ',');
        if (values.size() != 4) continue;
        const std::int64_t netId = toI64(values[0], 0);
        if (netId < 1) continue;
        RealtimeEnemyState* enemy = findEnemy(client, netId);
        // A motion has no type or hp, so it can't introduce an enemy; one not yet listed waits for
        // a snapshot or an N record.
        if (enemy == nullptr) continue;
        // A motion sent before the kill may arrive after it. The enemy stays dead where it lies,
        // and the entry doesn't count as a change.
        if (client.killedEnemyIds.count(netId) != 0) {
            enemy->alive = false;
            enemy->hp = 0;
            continue;
        }
        enemy->roomIndex = roomIndex;
        enemy->x = toFloat(values[1], enemy->x);
        enemy->y = toFloat(values[2], enemy->y);
        enemy->dir8 = std::clamp(toInt(values[3], enemy->dir8), 0, 7);
        changed = true;
    }
    return changed;
}

bool applyEnemyDeath(RealtimeClient& client, const Fields& fields) {
    if (fields.size() < 4 || !forInstance(client, fields)) return false;
    const std::int64_t netId = toI64(fields[2], 0);
    const int roomIndex = toInt(fields[3], 0);
    if (netId < 1) return false;
    // Noted whether or not the enemy is listed, so that a later snapshot can't show it alive.
    client.killedEnemyIds.insert(netId);
    if (RealtimeEnemyState* enemy = findEnemy(client, netId)) {
        enemy->alive = false;
        enemy->hp = 0;
    } else {
        // The death came before any record of the enemy. The entry holds its id and room; a later
        // full record may fill in the rest, but killedEnemyIds keeps it dead.
        RealtimeEnemyState placeholder;
        placeholder.netId = netId;
        placeholder.roomIndex = roomIndex;
        placeholder.hp = 0;
        placeholder.maxHp = 1;
        placeholder.alive = false;
        client.enemies.push_back(placeholder);
    }
    return true;
}

bool applyEnemyUpdate(RealtimeClient& client, const Fields& fields) {
    if (fields.size() < 12 || !forInstance(client, fields)) return false;
    // 18 fields because the last part value, f(16), is fields[17] with base 2; an E line needs 17.
    RealtimeEnemyState enemy = readEnemy(fields, 2, fields.size() >= 18);
    if (enemy.netId < 1) return false;
    settleKilled(client, enemy);
    replaceEnemy(client, enemy);
    return true;
}

}  // namespace

// Reads every line into lists first and merges them only once a W line has named this instance,
// since that line may stand anywhere in the text. The result tells whether one did.
bool applyRealtimeSnapshot(RealtimeClient& client, std::string_view text, std::uint64_t snapshotMs) {
    std::vector<RealtimePlayerState> listedPlayers;
    std::vector<RealtimeEnemyState> listedEnemies;
    std::vector<RealtimeLootState> listedLoot;
    bool matched = false;
    std::int64_t authority = client.authorityId;

    for (std::string_view line : split(text, '\n')) {
        // Lines may end in CR LF; a CR left on would become part of the last field, such as a
        // player's state or title.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const Fields fields = split(line, '|');
        if (fields.size() < 4 || fields[0].size() != 1) continue;
        switch (fields[0][0]) {
            case 'W':
                if (toI64(fields[1], 0) == client.instanceId) {
                    matched = true;
                    // A W line of four fields names no authority, and the one known before is
                    // kept.
                    if (fields.size() >= 5) authority = toI64(fields[4], 0);
                }
                break;
            case 'P': {
                if (fields.size() < 18) break;
                RealtimePlayerState player = readPlayer(fields, 1);
                if (player.playerId < 1) break;
                notePlayer(client, player, snapshotMs);
                listedPlayers.push_back(std::move(player));
                break;
            }
            case 'E': {
                if (fields.size() < 12) break;
                RealtimeEnemyState enemy = readEnemy(fields, 1, fields.size() >= 17);
                if (enemy.netId < 1) break;
                settleKilled(client, enemy);
                listedEnemies.push_back(enemy);
                break;
            }
            case 'L': {
                if (fields.size() < 9) break;
                const RealtimeLootState item = readLoot(fields);
                if (item.lootId >= 1) listedLoot.push_back(item);
                break;
            }
            default:
                break;
        }
    }
    if (!matched) return false;

    // Merged, not replaced: a player this snapshot leaves out stays until the expiry below. Those
    // it lists were stamped with snapshotMs while being read, so they can't expire here.
    for (const RealtimePlayerState& player : listedPlayers) mergePlayer(client, player);
    std::erase_if(client.players, [&](const RealtimePlayerState& player) {
        const auto seen = client.playerLastSeenMs.find(player.playerId);
        return seen != client.playerLastSeenMs.end() && seen->second + kPlayerExpiryMs < snapshotMs;
    });
    // Taken by value so it can be changed. A later line of the same text may have added the id to
    // the killed set after this one was read, so the set is asked again.
    for (RealtimeEnemyState enemy : listedEnemies) {
        if (client.killedEnemyIds.count(enemy.netId) != 0) {
            enemy.alive = false;
            enemy.hp = 0;
        }
        replaceEnemy(client, enemy);
    }
    // Loot, unlike players and enemies, is replaced whole: an item not listed is gone, and a
    // snapshot without L lines empties the list.
    client.loot = std::move(listedLoot);
    client.authorityId = authority;
    client.snapshotsTaken += 1;
    return true;
}

bool RealtimeClient::parseSnapshot(const std::string& text) {
    return applyRealtimeSnapshot(*this, text, now());
}

// The result says whether the caller should count a change in the game state. A refusal or a loot
// acknowledgement is stored but returns false.
bool applyRealtimeDatagram(RealtimeClient& client, std::string_view text) {
    const std::string_view kind = text.substr(0, std::min<std::size_t>(text.size(), 2));
    if (kind == "X|") {
        client.lastError = std::string(text);
        return false;
    }
    if (kind == "K|") {
        const Fields fields = split(text, '|');
        // Any other answer about the item is ignored. The ids form a set, so a repeated
        // acknowledgement adds nothing.
        if (fields.size() >= 3 && fields[2] == "secured") {
            const std::int64_t lootId = toI64(fields[1], 0);
            if (lootId >= 1) client.securedLootIds.insert(lootId);
        }
        return false;
    }
    if (kind == "Y|") {
        const Fields fields = split(text, '|');
        if (fields.size() >= 3 && toI64(fields[1], 0) == client.localPlayerId) {
            // At least 1, because 0 means that no revive is waiting.
            client.pendingSelfReviveHp = std::max(toInt(fields[2], 1), 1);
        }
        return true;
    }
    // A snapshot that starts with its W line comes in here too, matches no case and drops out to
    // the snapshot reader below.
    if (kind.size() == 2 && kind[1] == '|') {
        const Fields fields = split(text, '|');
        switch (kind[0]) {
            case 'O':
                if (applyObjectiveEvent(client, fields)) return true;
                break;  // not an event (a late handshake answer): try it as a snapshot
            case 'Z':
                if (applyCombatEvent(client, fields)) return true;
                break;
            case 'U':
                // From here on the record's own answer is final: one that is too short or for
                // another instance is not tried as a snapshot, as O and Z are.
                return applyPlayerUpdate(client, fields);
            case 'F':
                return applyShot(client, fields);
            case 'M':
                return applyEnemyMotions(client, fields);
            case 'D':
                return applyEnemyDeath(client, fields);
            case 'N':
                return applyEnemyUpdate(client, fields);
            default:
                break;
        }
    }
    return applyRealtimeSnapshot(client, text, client.now());
}

}  // namespace vn
