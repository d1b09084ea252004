// The co-op mission's rules over the service and realtime records.
#include "game/service/online_mission_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/counter_sum.h"
#include "core/items.h"
#include "game/rules/items/bunker_settlement.h"
#include "game/rules/combat/player_scene.h"
#include "game/rules/screens/utf8_text.h"
#include "game/service/online_visit_realtime.h"

namespace vn {
namespace {

// Upper bound for item types read from the service, which arrive as plain numbers.
constexpr int ITEM_TYPE_MAX = ITEM_TYPE_COUNT - 1;
constexpr std::uint64_t RECONNECT_BASE_MS = 1200;
constexpr std::uint64_t RECONNECT_STEP_MS = 900;
constexpr std::uint64_t RECONNECT_MAX_MS = 8000;

// Remote operatives farther than this from their drawn spot jump there.
constexpr float SNAP_DISTANCE = 150.0f;
// Closer than this they stand still: no walk animation.
constexpr float WALK_THRESHOLD = 1.2f;
// Per second, as an exponential rate: at 60 frames a second each frame closes about 21 percent of
// the remaining gap.
constexpr float SMOOTHING_RATE = 14.0f;
constexpr float WALK_RATE_SNAP = 13.0f;
constexpr float WALK_RATE_BASE = 7.0f;
// The walk cycle speeds up with the gap: 20 units give 7 + 1.6 = 8.6, and from 75 units on it
// stays at the cap of 13.
constexpr float WALK_RATE_PER_UNIT = 0.08f;
// Added to the revive factor for each rank of the skill.
constexpr float RECOVERY_DRILL_BONUS = 0.04f;

// Relay rooms and their bit in the service's mask.
constexpr int RELAY_ROOMS[] = {2, 5, 7};

bool isScrap(const ItemStack& stack) { return static_cast<int>(stack.type) == SCRAP_ITEM_TYPE; }
// Loot picked up during the mission carries this marker in place of a service id, which separates
// it from items brought along.
bool isLocal(const ItemStack& stack) { return stack.uuid == LOCAL_LOOT_UUID; }

// The character goes through unsigned char because tolower is undefined for negative values other
// than EOF.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

const char* difficultyRequestValue(int deployDifficulty) {
    if (deployDifficulty == 2) return "hero";
    if (deployDifficulty == 1) return "hard";
    return "normal";
}

int threatLevelOfDifficultyMode(const std::string& mode) {
    if (mode == "hero") return 2;
    if (mode == "hard") return 1;
    return 0;
}

bool hasEquippedMissionWeapon(const std::vector<OnlineInventoryItem>& inventory) {
    return std::any_of(inventory.begin(), inventory.end(), [](const OnlineInventoryItem& item) {
        if (item.location != "equipped") return false;
        // Clamped before the conversion, so a number outside the known types becomes the nearest
        // valid one and the lookups below get a real item type.
        const ItemType type = toItemType(std::clamp(item.type, 0, ITEM_TYPE_MAX));
        return weaponIndexFromItem(type) >= 0 || exoticIndexFromItem(type) >= 0;
    });
}

// Readiness is checked before leadership, so in a party of several the leader is held back too
// until everyone, the leader included, is online and ready. With two of three ready the answer is
// "WAITING FOR PARTY READY 2/3". A party listing one member or none skips that check, and without
// a party nothing is refused.
std::string partyDeployRefusal(std::int64_t partyId, std::int64_t partyLeaderId, std::int64_t characterId,
                               const std::vector<OnlinePartyMember>& members) {
    if (partyId < 1) return {};
    if (members.size() > 1) {
        const auto ready = std::count_if(members.begin(), members.end(),
                                         [](const OnlinePartyMember& m) { return m.online && m.ready; });
        if (static_cast<std::size_t>(ready) != members.size()) {
            return "WAITING FOR PARTY READY " + std::to_string(ready) + "/" + std::to_string(members.size());
        }
    }
    if (partyLeaderId != characterId) return "WAITING FOR PARTY LEADER TO DEPLOY";
    return {};
}

std::uint64_t missionReconnectDelayMs(int attemptsBefore) {
    const std::uint64_t n = static_cast<std::uint64_t>(std::max(attemptsBefore, 0));
    // Seven failures give 900 * 7 + 1200 = 7500 ms; eight would give 8400 and are held at 8000.
    // The arithmetic is 64-bit, so even the largest attempt count cannot wrap round to a short
    // delay.
    return std::min(RECONNECT_STEP_MS * n + RECONNECT_BASE_MS, RECONNECT_MAX_MS);
}

std::string missionLootManifest(const std::vector<ItemStack>& runPack) {
    std::string manifest;
    for (const ItemStack& stack : runPack) {
        // Items with a service id stay out, as do empty stacks. Picked-up scrap is included like
        // other loot.
        if (!isLocal(stack) || stack.count <= 0) continue;
        if (!manifest.empty()) manifest += ';';
        // Type and rarity go out as their enum numbers, so renumbering either enum changes what
        // this text means to its reader.
        manifest += std::to_string(static_cast<int>(stack.type)) + "," + std::to_string(static_cast<int>(stack.rarity)) +
                    "," + std::to_string(stack.count) + "," + std::to_string(stack.seed);
    }
    return manifest;
}

int recoveredMissionScrap(const std::string& state, const std::vector<ItemStack>& runPack) {
    if (state != "dead") return 0;
    int scrap = 0;
    for (const ItemStack& stack : runPack) {
        // Scrap brought from the safe room is left out here; a negative count adds nothing.
        if (isScrap(stack) && isLocal(stack)) addSaturated(scrap, std::max(stack.count, 0));
    }
    return scrap;
}

// Each counted stack is split into a kept and a lost part that add up to its count. For example, a
// stack of 5 with a service id, of which the service still holds 3 after a fall, adds 3 to the
// returned items and 2 to the lost ones. heldAfter must therefore be the inventory read after the
// mission was settled, not the one from before it.
BunkerTransfer missionReturnSummary(const std::string& state, const std::vector<ItemStack>& runPack,
                                    const std::vector<OnlineInventoryItem>& heldAfter, int recovered) {
    const bool extracted = state == "extracted";
    BunkerTransfer summary{recovered, 0, 0, extracted};
    if (!extracted && state != "dead") return summary;
    for (const ItemStack& stack : runPack) {
        // A negative count becomes 0, which also keeps the bounds of the clamp below in order.
        const int count = std::max(stack.count, 0);
        if (isScrap(stack)) {
            // After a fall scrap adds nothing here, because the recovered amount was passed in by
            // the caller.
            if (extracted) summary.scrapBanked += count;
            continue;
        }
        // The med bay's medkits are lent for the run (no id of the service's): used up or handed
        // back, they were never the player's to secure or lose.
        if (stack.uuid.empty()) continue;
        int kept = 0;
        if (isLocal(stack)) {
            kept = extracted ? count : 0;
        } else if (!stack.uuid.empty()) {
            const auto held = std::find_if(heldAfter.begin(), heldAfter.end(),
                                           [&stack](const OnlineInventoryItem& item) { return item.uuid == stack.uuid; });
            // The service's stack may be larger than the one carried, so no more than the carried
            // count is credited. An id no longer held leaves kept at 0 and the whole stack counts
            // as lost.
            if (held != heldAfter.end()) kept = std::clamp(held->quantity, 0, count);
        }
        summary.itemsReturned += kept;
        summary.itemsLost += count - kept;
    }
    return summary;
}

std::string deployNote(std::int32_t failures) {
    if (failures < 1) return DEPLOY_NOTE;
    // A retry says how to end the retries: Esc gives up the deploy and the following.
    return "DEPLOYMENT RETRY " + std::to_string(failures) + " // THE SERVICE IS OPENING THE MISSION // ESC TO STOP";
}

std::string missionFinishStatus(const std::string& state) {
    if (state == "extracted") return "CO-OP EXTRACTION COMPLETE // LOOT SECURED";
    if (state == "dead") return "OPERATIVE RECOVERED // RETURNING TO BASE";
    return "LEFT CO-OP MISSION";
}

// Negative rooms become 0 as well; room 10 is the last that keeps its own number.
int realtimeRoomIndex(int room) { return room >= 0 && room <= REALTIME_LAST_ROOM ? room : 0; }

bool leaderSignalsExtraction(std::int64_t partyId, std::int64_t partyLeaderId, std::int64_t characterId,
                             bool bossDefeated, bool downed, int travelPhase,
                             const std::vector<OnlineMissionMember>& missionMembers) {
    // A travel already running blocks the signal, so a leader state that stays the same over many
    // frames does not start a second one.
    if (partyId < 1 || partyLeaderId == characterId || !bossDefeated || downed || travelPhase != 0) return false;
    for (const OnlineMissionMember& member : missionMembers) {
        if (member.id != partyLeaderId) continue;
        // The state is compared without regard to case. The leader's first entry decides; a leader
        // who is not listed gives no signal.
        const std::string state = lower(member.state);
        return state == "extracted" || state == "extract" || state == "completed";
    }
    return false;
}

void smoothRemoteActors(std::vector<RemoteOnlineActor>& actors, int roomIndex, float dt) {
    for (RemoteOnlineActor& actor : actors) {
        // Fades before the room check, so a flash also runs out on an operative in another room
        // instead of waiting for the player to enter.
        actor.muzzleFlash = std::max(actor.muzzleFlash - dt, 0.0f);
        if (actor.roomIndex != roomIndex) continue;
        const Vec2 gap = actor.netPos - actor.displayPos;
        const float d = length(gap);
        if (d > SNAP_DISTANCE) {
            actor.displayPos = actor.netPos;
            actor.walkPhase += WALK_RATE_SNAP * dt;
            continue;
        }
        // The exponential makes the motion independent of the frame rate: two steps of half the
        // time close the same gap as one full step. It approaches the spot without overshooting,
        // even on a long frame.
        actor.displayPos += gap * (1.0f - std::exp(-SMOOTHING_RATE * dt));
        if (d > WALK_THRESHOLD) actor.walkPhase += std::min(WALK_RATE_BASE + WALK_RATE_PER_UNIT * d, WALK_RATE_SNAP) * dt;
    }
}

// The player list decides who exists: an operative missing from it is dropped, and the result
// follows the list's order. Drawn state is carried over by player id. The result is a separate
// vector because existing is still searched while it is built.
std::vector<RemoteOnlineActor> rebuildRemoteActors(const std::vector<RemoteOnlineActor>& existing,
                                                   const std::vector<RealtimePlayerState>& players,
                                                   std::int64_t ownId, std::vector<RemoteShotReplay>& shots) {
    std::vector<RemoteOnlineActor> rebuilt;
    rebuilt.reserve(players.size());
    for (const RealtimePlayerState& p : players) {
        if (p.playerId < 1 || p.playerId == ownId) continue;
        auto known = std::find_if(existing.begin(), existing.end(),
                                  [&](const RemoteOnlineActor& a) { return a.playerId == p.playerId; });
        const bool isNew = known == existing.end();
        RemoteOnlineActor actor = reportedRemoteActor(isNew ? nullptr : &*known, p);
        // A newcomer's earlier shots are not replayed; one seen in another room is drawn where
        // it is now instead of sliding there.
        if (isNew) actor.shotsShown = p.attackCounter;
        actor.roomIndex = p.roomIndex;
        // Done before the shot is recorded, so a shot fired right after a room change starts at
        // the new position.
        if (!isNew && known->roomIndex != actor.roomIndex) actor.displayPos = actor.netPos;
        // Any difference counts, so a counter that restarted lower is noticed too. Several shots
        // between two rebuilds give one replay: going from 4 to 7 adds a single entry and then
        // marks 7 as shown.
        if (actor.attackCounter != actor.shotsShown) {
            actor.shotsShown = actor.attackCounter;
            actor.muzzleFlash = 0.11f;
            shots.push_back({actor.displayPos, actor.aimDir, actor.weaponSlot});
        }
        rebuilt.push_back(std::move(actor));
    }
    return rebuilt;
}

std::string partnerGoneWords(const RemoteOnlineActor& gone, const std::vector<OnlineMissionMember>& missionMembers) {
    const std::string name = upperCaseText(gone.name.empty() ? "OPERATIVE" : gone.name);
    const bool listed = std::any_of(missionMembers.begin(), missionMembers.end(),
                                    [&gone](const OnlineMissionMember& m) { return m.id == gone.playerId; });
    return listed ? name + " LOST // CONNECTION" : name + " LEFT THE MISSION";
}

// Ids are only ever added, each once and in the order first seen; clearing the list for a new
// mission is up to the caller. Ids below 1 are ignored.
void rememberMissionSquad(std::vector<std::int64_t>& squadIds, const std::vector<OnlineMissionMember>& missionMembers,
                          const std::vector<RemoteOnlineActor>& partners) {
    const auto remember = [&squadIds](std::int64_t id) {
        if (id >= 1 && std::find(squadIds.begin(), squadIds.end(), id) == squadIds.end()) squadIds.push_back(id);
    };
    for (const OnlineMissionMember& m : missionMembers) remember(m.id);
    for (const RemoteOnlineActor& a : partners) remember(a.playerId);
}

int selfReviveHp(int hp, const Profile& profile) {
    const float bonus = 1.0f + RECOVERY_DRILL_BONUS * static_cast<float>(profile.skillRanks[SKILL_RECOVERY_DRILL]);
    // The service's hit points are capped first, so a huge value cannot overflow the product.
    const int maxHp = playerMaxHp(profile);
    // With a maximum of 100 and rank 2 the factor is 1.08: 50 hit points become 54, while 100
    // would become 108 and is capped at 100. A reported 0 or less is treated as 1, so a revive
    // never leaves the player at zero.
    const int revived = static_cast<int>(std::lround(bonus * static_cast<float>(std::clamp(hp, 1, maxHp))));
    return std::clamp(revived, 1, maxHp);
}

bool missionReadyFlag(const std::vector<OnlinePartyMember>& members, std::int64_t characterId,
                      std::int64_t partyId) {
    for (const OnlinePartyMember& member : members) {
        // The player's own entry decides, and a member who is offline is sent as not ready even
        // with the ready mark set.
        if (member.id == characterId) return member.online && member.ready;
    }
    // Not listed: a player without a party counts as ready, one whose party list lacks them does
    // not.
    return partyId == 0;
}

// The first match wins: a melee swing hides the selected exotic, and the exotic hides the firearm.
// A swing without an equipped melee weapon falls through to the others.
RealtimeWeaponAppearance realtimeWeaponAppearance(const Profile& profile, int weaponSlot, bool exoticSelected,
                                                  bool pvpMatchActive, int pvpExotic, bool meleeSwinging) {
    if (meleeSwinging && profile.melee.equipped) {
        return {MELEE_SWING_SLOT, static_cast<int>(profile.melee.type), static_cast<int>(profile.melee.rarity),
                profile.melee.seed};
    }
    const int slot = std::clamp(weaponSlot, 0, 2);
    if (exoticSelected && (pvpExotic >= 0 || profile.exoticIndex >= 0)) {
        const int index = std::max(pvpMatchActive ? pvpExotic : profile.exoticIndex, 0);
        const int type = static_cast<int>(exoticItemFromIndex(index));
        // In a match the exotic is shown with a fixed rarity and seed, not with those of the
        // player's own copy.
        if (pvpMatchActive) return {slot, type, 3, 0};
        return {slot, type, static_cast<int>(profile.exoticRarity), profile.exoticSeed};
    }
    const LoadoutWeapon& weapon = profile.weapons[static_cast<std::size_t>(slot)];
    // Relies on the three firearm types following one another in ItemType in slot order, starting
    // with the pistol; inserting a type between them would show others the wrong weapon.
    return {slot, static_cast<int>(ItemType::pistol) + slot, static_cast<int>(weapon.rarity), weapon.seed};
}

// The bit is the room's position in RELAY_ROOMS: room 2 is bit 0, room 5 bit 1, room 7 bit 2, so a
// mask of 5 lights rooms 2 and 7. Terminals are switched on but not off again, and repeated calls
// change nothing more. Other rooms are left untouched.
void showOnlineRelays(World& world, int room, std::int32_t relayMask) {
    for (int bit = 0; bit < 3; ++bit) {
        if (RELAY_ROOMS[bit] != room) continue;
        if ((relayMask & (1 << bit)) == 0) return;
        // The outermost ring of tiles is skipped, so a terminal placed there would stay offline.
        for (int y = 1; y <= World::HEIGHT - 2; ++y) {
            for (int x = 1; x <= World::WIDTH - 2; ++x) {
                ObjectKind& tile = world.objects[static_cast<std::size_t>(World::index(x, y))];
                if (tile == OBJECT_RELAY_TERMINAL_OFFLINE) tile = OBJECT_RELAY_TERMINAL_ONLINE;
            }
        }
        return;
    }
}

}  // namespace vn
