// The co-op mission's rules: deploy gates, reconnect spacing, the extraction manifest and return
// summary, the squad extraction signal, the other operatives' smoothing and rebuild, the
// self-revive, the ready flag, the weapon others see and the relay display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/items.h"
#include "game/rules/items/bunker_settlement.h"
#include "game/rules/combat/player_scene.h"
#include "game/service/online_mission_rules.h"

namespace vn {
namespace {

// The uuid argument is what most pack cases turn on: "local" marks loot picked up in the mission,
// a service id such as "srv-1" marks a stack brought along, and an empty uuid marks the med bay's
// lent medkits. Rarity and seed have defaults because only the loot manifest cases depend on them.
ItemStack coopStack(ItemType type, int count, const std::string& uuid, Rarity rarity = Rarity::common,
                    std::uint64_t seed = 0) {
    ItemStack s;
    s.type = type;
    s.count = count;
    s.uuid = uuid;
    s.rarity = rarity;
    s.seed = seed;
    return s;
}

// The service's item holds its type as a plain int, hence the cast. Quantity stays at its default,
// since the weapon check is exercised through type and location alone.
OnlineInventoryItem coopItem(ItemType type, const std::string& location) {
    OnlineInventoryItem item;
    item.type = static_cast<int>(type);
    item.location = location;
    return item;
}

// Parameters follow the order id, online, ready. The deploy gate counts a member as ready only
// when both flags are set, so keep the two apart when adding cases.
OnlinePartyMember coopMember(std::int64_t id, bool online, bool ready) {
    OnlinePartyMember m;
    m.id = id;
    m.online = online;
    m.ready = ready;
    return m;
}

// The two directions treat unknown input alike: a threat level outside 0 to 2 is sent as "normal",
// and a word that doesn't match reads back as level 0.
TEST(CoopMissionRules, DifficultyWordsOnTheWireAndBack) {
    EXPECT_STREQ(difficultyRequestValue(0), "normal");
    EXPECT_STREQ(difficultyRequestValue(1), "hard");
    EXPECT_STREQ(difficultyRequestValue(2), "hero");
    EXPECT_STREQ(difficultyRequestValue(7), "normal");
    EXPECT_EQ(threatLevelOfDifficultyMode("hero"), 2);
    EXPECT_EQ(threatLevelOfDifficultyMode("hard"), 1);
    EXPECT_EQ(threatLevelOfDifficultyMode("normal"), 0);
    // The match is case-sensitive, so "HERO" is an unknown word and gives 0 rather than 2.
    EXPECT_EQ(threatLevelOfDifficultyMode("HERO"), 0);
}

// Type and location must both fit on the same item: a rifle in the stash fails on location,
// equipped armour fails on type, and an empty list has nothing to pass with.
TEST(CoopMissionRules, LoadoutNeedsAnEquippedFirearmOrExotic) {
    EXPECT_TRUE(hasEquippedMissionWeapon({coopItem(ItemType::pistol, "equipped")}));
    EXPECT_TRUE(hasEquippedMissionWeapon({coopItem(exoticItemFromIndex(0), "equipped")}));
    EXPECT_FALSE(hasEquippedMissionWeapon({coopItem(ItemType::rifle, "stash")}));
    EXPECT_FALSE(hasEquippedMissionWeapon({coopItem(ItemType::tacticalArmor, "equipped")}));
    EXPECT_FALSE(hasEquippedMissionWeapon({}));
    OnlineInventoryItem outOfRange;
    outOfRange.type = 300;  // clamped to 47, which is no weapon
    outOfRange.location = "equipped";
    // The expected value is worked out with the two index lookups instead of a fixed false. Both
    // give a negative index for a type they don't cover, so this line keeps comparing against the
    // item table's own answer for type 47.
    EXPECT_EQ(hasEquippedMissionWeapon({outOfRange}), weaponIndexFromItem(toItemType(47)) >= 0 ||
                                                          exoticIndexFromItem(toItemType(47)) >= 0);
}

// The own id is 5 throughout, and an empty refusal means the deploy may go ahead. A party of one
// skips the ready count but not the leader check, so player 5 alone under leader 9 still waits. In
// the larger parties a member counts only when online and ready: member 6, ready but offline,
// leaves the count at 1/2.
TEST(CoopMissionRules, PartyGate) {
    struct Case {
        const char* name;
        std::int64_t partyId;
        std::int64_t leader;
        std::vector<OnlinePartyMember> members;
        std::string refusal;
    };
    const std::vector<Case> cases{
        {"no party", 0, 0, {}, ""},
        {"alone and not ready skips the count", 4, 5, {coopMember(5, true, false)}, ""},
        {"alone under another leader", 4, 9, {coopMember(5, true, false)}, "WAITING FOR PARTY LEADER TO DEPLOY"},
        {"ready but offline blocks", 4, 5, {coopMember(5, true, true), coopMember(6, false, true)},
         "WAITING FOR PARTY READY 1/2"},
        {"none ready", 4, 5, {coopMember(5, true, false), coopMember(6, true, false), coopMember(7, false, false)},
         "WAITING FOR PARTY READY 0/3"},
        {"all ready, leader", 4, 5, {coopMember(5, true, true), coopMember(6, true, true)}, ""},
        {"all ready, not leader", 4, 6, {coopMember(5, true, true), coopMember(6, true, true)},
         "WAITING FOR PARTY LEADER TO DEPLOY"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(partyDeployRefusal(c.partyId, c.leader, 5, c.members), c.refusal) << c.name;
    }
}

// The delay starts at 1200 ms and grows by 900 ms for each earlier attempt, up to a ceiling of
// 8000. Attempt 7 gives 1200 + 7 x 900 = 7500; attempt 8 would give 8400 and is cut to 8000.
TEST(CoopMissionRules, ReconnectDelaysGrowToEightSeconds) {
    const std::uint64_t expected[] = {1200, 2100, 3000, 3900, 4800, 5700, 6600, 7500, 8000, 8000};
    for (int n = 0; n < 10; ++n) EXPECT_EQ(missionReconnectDelayMs(n), expected[n]) << n;
    // A long run of failures must stay at the ceiling and not grow or wrap.
    EXPECT_EQ(missionReconnectDelayMs(40), 8000u);
}

// An entry is written as type, rarity, count and seed, with semicolons between entries in pack
// order. A stack gets in only with the uuid "local" and a count above zero, so the first rifle
// becomes "13,3,1," and its seed. That seed is the largest 64-bit unsigned value: a signed
// conversion on the way would write -1 and fail here.
TEST(CoopMissionRules, ManifestListsOnlyLootPickedUpInTheMission) {
    const std::vector<ItemStack> pack{
        coopStack(ItemType::rifle, 1, "local", Rarity::prototype, 18446744073709551615ull),
        coopStack(ItemType::salvageScrap, 40, "srv-1"),  // brought in from the safe room
        coopStack(ItemType::salvageScrap, 25, "local"),
        coopStack(ItemType::combatMedkit, 0, "local"),  // used up
        coopStack(ItemType::ammo556, 30, ""),
    };
    EXPECT_EQ(missionLootManifest(pack), "13,3,1,18446744073709551615;0,0,25,0");
    EXPECT_EQ(missionLootManifest({}), "");
    // With rarity and count both 2 this entry can't show which comes first; the rifle above,
    // rarity 3 and count 1, settles that order.
    EXPECT_EQ(missionLootManifest({coopStack(ItemType::pistol, 2, "local", Rarity::rare, 9)}), "12,2,2,9");
}

// Only the "dead" ending recovers anything here, and only scrap marked "local": 25 + 5 = 30. The
// brought 40 are left out, the rifle is no scrap, and the stack of -3 adds nothing; summed as it
// stands it would pull the result down to 27.
TEST(CoopMissionRules, DyingRecoversOnlyScrapPickedUpInTheMission) {
    const std::vector<ItemStack> pack{coopStack(ItemType::salvageScrap, 40, "srv-1"),
                                      coopStack(ItemType::salvageScrap, 25, "local"),
                                      coopStack(ItemType::salvageScrap, 5, "local"),
                                      coopStack(ItemType::salvageScrap, -3, "local"),
                                      coopStack(ItemType::rifle, 1, "local")};
    EXPECT_EQ(recoveredMissionScrap("dead", pack), 30);
    EXPECT_EQ(recoveredMissionScrap("extracted", pack), 0);
    EXPECT_EQ(recoveredMissionScrap("left", pack), 0);
}

// An item as the service holds it after the mission. The type is left unset on purpose: the return
// summary pairs these with the pack's stacks through the uuid and then compares quantities.
OnlineInventoryItem heldItem(const std::string& uuid, int quantity) {
    OnlineInventoryItem item;
    item.uuid = uuid;
    item.quantity = quantity;
    item.location = "inventory";
    return item;
}

// The card counts from the pack as the mission ended and the service's items after it: the
// medkits brought from the safe room came back; the rifle found in the mission is secured by an
// extraction and lost by a fall; the med bay's pair, lent for the run, is neither.
TEST(CoopMissionRules, ReturnSummaryPerEnding) {
    // One stack of each kind the summary has to tell apart: brought scrap, found scrap, a found
    // rifle, brought medkits, and the lent pair with the empty uuid.
    const std::vector<ItemStack> pack{coopStack(ItemType::salvageScrap, 40, "srv-1"),
                                      coopStack(ItemType::salvageScrap, 25, "local"),
                                      coopStack(ItemType::rifle, 1, "local"), coopStack(ItemType::combatMedkit, 3, "m"),
                                      coopStack(ItemType::combatMedkit, 2, "")};
    // "other" is held by the service but was never in the pack. Its 5 pieces must not show up
    // among the returned items in any ending.
    const std::vector<OnlineInventoryItem> after{heldItem("srv-1", 40), heldItem("m", 3), heldItem("other", 5)};
    const BunkerTransfer extracted = missionReturnSummary("extracted", pack, after, 0);
    // An extraction banks brought and found scrap together, 40 + 25 = 65. Scrap is not counted as
    // items, so the 4 returned are three medkits and the rifle.
    EXPECT_EQ(extracted.scrapBanked, 65);
    EXPECT_EQ(extracted.itemsReturned, 4);
    EXPECT_EQ(extracted.itemsLost, 0);
    EXPECT_TRUE(extracted.extracted);
    const BunkerTransfer dead = missionReturnSummary("dead", pack, after, 25);
    // After a death the banked figure is the last argument, the recovered scrap handed in by the
    // caller, and not a sum over this pack. The three medkits are still returned because the
    // service holds them; the rifle is the single loss.
    EXPECT_EQ(dead.scrapBanked, 25);
    EXPECT_EQ(dead.itemsReturned, 3);
    EXPECT_EQ(dead.itemsLost, 1);
    EXPECT_FALSE(dead.extracted);
    // Leaving reports zeros throughout, even though the same pack and the same service items gave
    // counts for the other two endings.
    const BunkerTransfer left = missionReturnSummary("left", pack, after, 0);
    EXPECT_EQ(left.scrapBanked, 0);
    EXPECT_EQ(left.itemsReturned, 0);
    EXPECT_EQ(left.itemsLost, 0);
    EXPECT_EQ(missionFinishStatus("extracted"), "CO-OP EXTRACTION COMPLETE // LOOT SECURED");
    EXPECT_EQ(missionFinishStatus("dead"), "OPERATIVE RECOVERED // RETURNING TO BASE");
    EXPECT_EQ(missionFinishStatus("left"), "LEFT CO-OP MISSION");
}

// The give-up the player met: a shotgun, three medkits and two grenades brought, a rare rifle
// picked up, one of the med bay's two medkits used. Only the rifle is lost; after a clean
// extraction with both lent medkits handed back nothing is.
TEST(CoopMissionRules, TheMedBaysLentMedkitsAreNoLoss) {
    const std::vector<OnlineInventoryItem> after{heldItem("kes-shotgun", 1), heldItem("kes-medkit", 3),
                                                 heldItem("kes-frag", 2)};
    // The order matters further down, where the rifle is removed by its position and the lent
    // medkit is reached as the last element.
    std::vector<ItemStack> pack{coopStack(ItemType::shotgun, 1, "kes-shotgun"),
                                coopStack(ItemType::combatMedkit, 3, "kes-medkit"),
                                coopStack(ItemType::fragGrenade, 2, "kes-frag"), coopStack(ItemType::rifle, 1, "local"),
                                coopStack(ItemType::combatMedkit, 1, "")};
    const BunkerTransfer gaveUp = missionReturnSummary("dead", pack, after, 0);
    // One shotgun, three medkits and two grenades make 6. The remaining lent medkit is neither
    // returned nor lost, so the count of lost items stays at the one rifle.
    EXPECT_EQ(gaveUp.itemsReturned, 6);
    EXPECT_EQ(gaveUp.itemsLost, 1);

    // Index 3 is the rifle. Once it is gone the lent stack is still last, so back() raises its
    // count to the full pair of 2.
    pack.erase(pack.begin() + 3);  // no rifle this time
    pack.back().count = 2;
    const BunkerTransfer extracted = missionReturnSummary("extracted", pack, after, 0);
    EXPECT_EQ(extracted.itemsReturned, 6);
    EXPECT_EQ(extracted.itemsLost, 0);
}

// A brought stack is secured only as far as the service still holds it.
TEST(CoopMissionRules, ABroughtStackCountsWhatTheServiceStillHolds) {
    // The carried count splits in two: returned is the smaller of carried and held, lost is the
    // rest. Carrying 4 while the service holds 3 gives 3 returned and 1 lost, so the two columns
    // must add up to carried in any new row.
    const struct {
        const char* what;
        int carried;
        std::vector<OnlineInventoryItem> after;
        int returned, lost;
    } cases[] = {
        {"all of it", 3, {heldItem("m", 3)}, 3, 0},
        {"one more than the service holds", 4, {heldItem("m", 3)}, 3, 1},
        {"none of it", 2, {heldItem("n", 2)}, 0, 2},
        {"nothing held at all", 1, {}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ItemStack> pack{coopStack(ItemType::combatMedkit, c.carried, "m")};
        // A brought stack is judged by what the service holds, so a death and an extraction must
        // give the same split. Found loot, by contrast, depends on the ending.
        for (const char* state : {"dead", "extracted"}) {
            const BunkerTransfer summary = missionReturnSummary(state, pack, c.after, 0);
            EXPECT_EQ(summary.itemsReturned, c.returned) << state;
            EXPECT_EQ(summary.itemsLost, c.lost) << state;
        }
    }
}

// Rooms 0 to 10 go through unchanged. Anything beyond either end, here 11 and -1, becomes 0, which
// is also why players reported in room 0 can be partners for someone in room 14.
TEST(CoopMissionRules, RoomsPastTheLastCountAsRoomZero) {
    EXPECT_EQ(realtimeRoomIndex(0), 0);
    EXPECT_EQ(realtimeRoomIndex(10), 10);
    EXPECT_EQ(realtimeRoomIndex(11), 0);
    EXPECT_EQ(realtimeRoomIndex(-1), 0);
}

// Starts from one call that signals an extraction and then changes one condition at a time.
// Arguments run party id, leader id, own id, boss defeated, own player downed, travel state,
// members; every one of them has to allow the signal.
TEST(CoopMissionRules, LeaderSignalPullsFollowersOut) {
    OnlineMissionMember leader;
    leader.id = 9;
    // Mixed case on purpose: the leader's state is compared without regard to case, unlike the
    // difficulty words above. "extract", "COMPLETED" and "extracted" in the loop below count as
    // well.
    leader.state = "Extracted";
    OnlineMissionMember me;
    me.id = 5;
    me.state = "active";
    const std::vector<OnlineMissionMember> members{me, leader};
    EXPECT_TRUE(leaderSignalsExtraction(3, 9, 5, true, false, 0, members));
    for (const char* state : {"extract", "COMPLETED", "extracted"}) {
        std::vector<OnlineMissionMember> m = members;
        m[1].state = state;
        // Index 1 is the leader, because the list is built as own player first, leader second.
        // Swapping that order would change the own state and test nothing.
        EXPECT_TRUE(leaderSignalsExtraction(3, 9, 5, true, false, 0, m)) << state;
    }
    std::vector<OnlineMissionMember> fighting = members;
    fighting[1].state = "active";
    EXPECT_FALSE(leaderSignalsExtraction(3, 9, 5, true, false, 0, fighting));
    EXPECT_FALSE(leaderSignalsExtraction(3, 9, 5, false, false, 0, members)) << "boss alive";
    EXPECT_FALSE(leaderSignalsExtraction(3, 9, 5, true, true, 0, members)) << "downed";
    EXPECT_FALSE(leaderSignalsExtraction(3, 9, 5, true, false, 1, members)) << "travel runs";
    EXPECT_FALSE(leaderSignalsExtraction(3, 5, 5, true, false, 0, members)) << "is the leader";
    EXPECT_FALSE(leaderSignalsExtraction(0, 9, 5, true, false, 0, members)) << "no party";
    // Without an entry for the leader there is no state to read, and the answer must be no signal.
    EXPECT_FALSE(leaderSignalsExtraction(3, 9, 5, true, false, 0, {me})) << "leader not listed";
}

// The player id is fixed at 8 so that an actor made here is matched by the session players with id
// 8 in the rebuild tests.
RemoteOnlineActor coopActor(Vec2 display, Vec2 net, int room) {
    RemoteOnlineActor a;
    a.playerId = 8;
    a.displayPos = display;
    a.netPos = net;
    a.roomIndex = room;
    return a;
}

// Covers the per-frame step that moves the drawn spot towards the reported one. The walk phase
// advances by 7 per second plus 0.08 for each unit of gap, the extra part capped at 6: a gap of 50
// gives 11 x 0.1 = 1.1, while gaps of 100 and 151 both give 13 x 0.1 = 1.3.
TEST(CoopMissionRules, SmoothingJumpsFarGapsAndRestsOnTinyOnes) {
    const float dt = 0.1f;
    std::vector<RemoteOnlineActor> actors{
        coopActor({0, 0}, {151, 0}, 3),    // far: jumps
        coopActor({0, 0}, {1.0f, 0}, 3),   // within 1.2: no walk
        coopActor({0, 0}, {50, 0}, 3),     // walks at 7 + 0.08 x 50 = 11 per second
        coopActor({0, 0}, {100, 0}, 3),    // 0.08 x 100 = 8 > 6: walks at 13
        coopActor({0, 0}, {100, 0}, 4),    // another room: stays
    };
    // Put on the actor in the other room: its position must stay put while its flash still runs
    // down. The step of 0.1 is longer than the 0.05 left, so the timer has to stop at 0 instead of
    // going negative.
    actors[4].muzzleFlash = 0.05f;
    smoothRemoteActors(actors, 3, dt);
    EXPECT_FLOAT_EQ(actors[0].displayPos.x, 151.0f);
    EXPECT_NEAR(actors[0].walkPhase, 1.3f, 1e-5f);
    // Share of the gap closed in one step, about 0.753 for dt = 0.1. A gap of 50 therefore leaves
    // the actor near 37.7. The exponential form makes two short steps cover the same ground as one
    // long step.
    const float blend = 1.0f - std::exp(-1.4f);
    EXPECT_NEAR(actors[1].displayPos.x, blend, 1e-5f);
    EXPECT_FLOAT_EQ(actors[1].walkPhase, 0.0f);
    EXPECT_NEAR(actors[2].displayPos.x, 50.0f * blend, 1e-4f);
    EXPECT_NEAR(actors[2].walkPhase, 1.1f, 1e-5f);
    EXPECT_NEAR(actors[3].walkPhase, 1.3f, 1e-5f);
    EXPECT_FLOAT_EQ(actors[4].displayPos.x, 0.0f);
    EXPECT_FLOAT_EQ(actors[4].muzzleFlash, 0.0f);
}

// Sets place, room and attack counter only. Aim, slot and hit points keep their defaults until a
// test overrides them.
RealtimePlayerState coopPlayer(std::int64_t id, float x, float y, int room, int counter) {
    RealtimePlayerState p;
    p.playerId = id;
    p.x = x;
    p.y = y;
    p.roomIndex = room;
    p.attackCounter = counter;
    return p;
}

// Three players go in and one actor comes out: id 5 is the own player and id 0 is no player. The
// stranger carries values outside their ranges, so one rebuild shows how each is brought back
// before anything draws with it: direction 12 to 7, maximum hit points 0 to 1, item type 60 to 47,
// rarity 9 to 3.
TEST(CoopMissionRules, RebuildSkipsSelfAndAddsNewcomersWithoutOldShots) {
    std::vector<RemoteShotReplay> shots;
    RealtimePlayerState stranger = coopPlayer(8, 300, 200, 2, 17);
    stranger.aimX = 0.0f;
    // An aim this short has no usable direction. The rebuild falls back to (1, 0) instead of
    // stretching it to unit length, which would have pointed the actor along y.
    stranger.aimY = 0.005f;
    stranger.dir8 = 12;
    stranger.maxHp = 0;
    stranger.weaponSlot = 7;
    stranger.weaponItemType = 60;
    stranger.weaponRarity = 9;
    const auto actors = rebuildRemoteActors({}, {coopPlayer(5, 1, 1, 0, 0), coopPlayer(0, 1, 1, 0, 3), stranger}, 5,
                                            shots);
    ASSERT_EQ(actors.size(), 1u);
    const RemoteOnlineActor& a = actors[0];
    EXPECT_EQ(a.playerId, 8);
    EXPECT_FLOAT_EQ(a.displayPos.x, 300.0f);
    EXPECT_FLOAT_EQ(a.netPos.y, 200.0f);
    // A newcomer's counter is taken over as already shown. Otherwise the 17 attacks made before
    // this game first saw the player would be replayed at once.
    EXPECT_EQ(a.shotsShown, 17);
    EXPECT_TRUE(shots.empty());
    EXPECT_FLOAT_EQ(a.aimDir.x, 1.0f);
    EXPECT_FLOAT_EQ(a.aimDir.y, 0.0f);
    EXPECT_EQ(a.dir8, 7);
    EXPECT_EQ(a.maxHp, 1);
    EXPECT_EQ(a.weaponSlot, 1) << "a slot of 7 keeps the starting slot";
    EXPECT_EQ(a.weaponItemType, 47);
    EXPECT_EQ(a.weaponRarity, 3);
}

// Rebuilds the same player twice: first within the room, where local display state must survive,
// then after a room change, where the drawn spot has to follow at once.
TEST(CoopMissionRules, RebuildKeepsDrawnSpotReplaysShotsAndSnapsOnRoomChange) {
    RemoteOnlineActor known = coopActor({10, 10}, {12, 10}, 2);
    known.weaponSlot = 2;
    known.shotsShown = 4;
    known.walkPhase = 3.0f;
    std::vector<RemoteShotReplay> shots;
    // The counter of 5 is one ahead of the 4 shots already shown, so exactly one replay is due.
    RealtimePlayerState moved = coopPlayer(8, 40, 10, 2, 5);
    // Slot 7 is not accepted, so the actor keeps its known slot 2, and the replayed shot must use
    // that same slot.
    moved.weaponSlot = 7;
    moved.aimX = 0.0f;
    moved.aimY = -2.0f;
    auto actors = rebuildRemoteActors({known}, {moved}, 5, shots);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_FLOAT_EQ(actors[0].displayPos.x, 10.0f) << "smoothing, not the rebuild, moves it";
    EXPECT_FLOAT_EQ(actors[0].netPos.x, 40.0f);
    EXPECT_FLOAT_EQ(actors[0].walkPhase, 3.0f);
    EXPECT_EQ(actors[0].weaponSlot, 2);
    EXPECT_EQ(actors[0].shotsShown, 5);
    EXPECT_FLOAT_EQ(actors[0].muzzleFlash, 0.11f);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].slot, 2);
    EXPECT_FLOAT_EQ(shots[0].aim.y, -1.0f);
    // The shot starts at the drawn spot, x = 10, and not at the reported 40, so that it leaves the
    // figure the player sees.
    EXPECT_FLOAT_EQ(shots[0].pos.x, 10.0f);

    // The room goes from 2 to 3 with the counter still at 5: the drawn spot jumps to the new
    // position and no shot is replayed. Slot 14 is accepted here although 7 was not, so the valid
    // slots are not one unbroken range.
    RealtimePlayerState nextRoom = coopPlayer(8, 500, 60, 3, 5);
    nextRoom.weaponSlot = 14;
    // Drops the replay from the first rebuild, so that the empty check below speaks for the second
    // one alone.
    shots.clear();
    actors = rebuildRemoteActors(actors, {nextRoom}, 5, shots);
    EXPECT_FLOAT_EQ(actors[0].displayPos.x, 500.0f);
    EXPECT_EQ(actors[0].weaponSlot, 14);
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(rebuildRemoteActors(actors, {}, 5, shots).empty()) << "players gone from the session vanish";
}

// The service's hit points are scaled by the recovery drill, rounded, and then held between 1 and
// the maximum. Drill rank 5 multiplies by 1.2; vitality rank 3 lifts the maximum from 100 to 124.
// So 95 becomes 114, which fits under 124 but is cut to 100 without vitality. The INT32_MAX rows
// matter because 1.2 times that no longer fits an int: the limit must apply before the value is
// narrowed.
TEST(CoopMissionRules, SelfReviveAddsRecoveryDrillAndStaysWithinMaximum) {
    struct Case {
        int drill, vitality, hp, revived;
    };
    const Case cases[] = {
        {0, 0, 50, 50},
        {5, 0, 50, 60},    // round(1.2 x 50)
        {5, 0, 1, 1},
        {5, 0, 95, 100},   // 114 capped at 100
        {5, 3, 95, 114},   // vitality raises the cap to 124
        {5, 3, 200, 124},
        // Whatever the service sends: at most the maximum, at least 1.
        {0, 0, 1000000000, 100},
        {0, 0, INT32_MAX, 100},
        {5, 3, INT32_MAX, 124},
        {0, 0, 0, 1},
        {5, 0, -7, 1},
        {5, 0, INT32_MIN, 1},
    };
    for (const Case& c : cases) {
        Profile p;
        p.skillRanks[SKILL_RECOVERY_DRILL] = static_cast<std::uint8_t>(c.drill);
        p.skillRanks[SKILL_VITALITY] = static_cast<std::uint8_t>(c.vitality);
        EXPECT_EQ(selfReviveHp(c.hp, p), c.revived) << c.hp << " drill " << c.drill << " vitality " << c.vitality;
    }
}

// An own entry in the member list decides by itself: it must be online and ready, and a not-ready
// entry wins even when the last argument is 0. Without an own entry that argument decides, 0
// counting as ready and 3 not. Another member's readiness never stands in for the own one.
TEST(CoopMissionRules, ReadyFlagFollowsTheOwnPartyEntry) {
    EXPECT_TRUE(missionReadyFlag({}, 5, 0));
    EXPECT_FALSE(missionReadyFlag({}, 5, 3));
    EXPECT_TRUE(missionReadyFlag({coopMember(5, true, true)}, 5, 3));
    EXPECT_FALSE(missionReadyFlag({coopMember(5, false, true)}, 5, 3));
    EXPECT_FALSE(missionReadyFlag({coopMember(5, true, false)}, 5, 0));
    EXPECT_FALSE(missionReadyFlag({coopMember(6, true, true)}, 5, 3));
}

// Walks through the sources in turn: firearm slot, melee swing, the profile's exotic, and an
// exotic named by the call. The seeds 11, 33, 44 and 77 all differ, so a result taken from the
// wrong source shows up at once.
TEST(CoopMissionRules, WeaponShownToOthers) {
    Profile p;
    p.weapons[0].rarity = Rarity::rare;
    p.weapons[0].seed = 11;
    p.weapons[2].rarity = Rarity::prototype;
    p.weapons[2].seed = 33;
    p.melee = LoadoutModule{true, ItemType::combatKnife, Rarity::uncommon, 44};

    RealtimeWeaponAppearance w = realtimeWeaponAppearance(p, 0, false, false, -1, false);
    EXPECT_EQ(w.slot, 0);
    EXPECT_EQ(w.itemType, 12);
    EXPECT_EQ(w.rarity, 2);
    EXPECT_EQ(w.seed, 11u);
    // A slot of 9 is held to the last firearm slot, 2, which gives item type 14 and seed 33
    // instead of a read past the weapons.
    w = realtimeWeaponAppearance(p, 9, false, false, -1, false);
    EXPECT_EQ(w.slot, 2);
    EXPECT_EQ(w.itemType, 14);
    EXPECT_EQ(w.seed, 33u);

    w = realtimeWeaponAppearance(p, 1, false, false, -1, true);
    EXPECT_EQ(w.slot, MELEE_SWING_SLOT);
    EXPECT_EQ(w.itemType, static_cast<int>(ItemType::combatKnife));
    EXPECT_EQ(w.rarity, 1);
    EXPECT_EQ(w.seed, 44u);
    // The swing flag stays set, but without an equipped melee module there is nothing to show, so
    // the selected firearm slot 1 is reported.
    p.melee.equipped = false;
    EXPECT_EQ(realtimeWeaponAppearance(p, 1, false, false, -1, true).slot, 1);

    // An exotic selected with none in the profile falls back to the firearm.
    EXPECT_EQ(realtimeWeaponAppearance(p, 1, true, false, -1, false).itemType, 13);
    p.exoticIndex = 2;
    p.exoticRarity = Rarity::prototype;
    p.exoticSeed = 77;
    w = realtimeWeaponAppearance(p, 1, true, false, -1, false);
    EXPECT_EQ(w.itemType, static_cast<int>(exoticItemFromIndex(2)));
    EXPECT_EQ(w.rarity, static_cast<int>(Rarity::prototype));
    EXPECT_EQ(w.seed, 77u);
    // Here the exotic comes from the call's own index 1 and not from the profile's 2. It carries
    // rarity 3 and seed 0, so the profile's seed of 77 must not leak into it.
    w = realtimeWeaponAppearance(p, 1, true, true, 1, false);
    EXPECT_EQ(w.itemType, static_cast<int>(exoticItemFromIndex(1)));
    EXPECT_EQ(w.rarity, 3);
    EXPECT_EQ(w.seed, 0u);
}

// Rooms 2, 5 and 7 own the mask bits 1, 2 and 4. Mask 5 is 4 + 1 and lacks room 5's bit, so
// nothing lights there; room 4 has no relay and stays dark even with all three bits set.
TEST(CoopMissionRules, RelayDisplayLightsTheCurrentRoomsRelayOnly) {
    struct Case {
        int room;
        std::int32_t mask;
        bool lit;
    };
    const Case cases[] = {{2, 1, true}, {2, 2, false}, {5, 2, true}, {5, 5, false}, {7, 4, true}, {4, 7, false}};
    for (const Case& c : cases) {
        // A new world for every case, because a relay lit by an earlier case would otherwise still
        // be lit in the next.
        World world;
        world.objects[World::index(10, 10)] = OBJECT_RELAY_TERMINAL_OFFLINE;
        // The last column and row the scan still covers. Together with (47, 31) below it pins the
        // scan's far edge from both sides.
        world.objects[World::index(46, 30)] = OBJECT_RELAY_TERMINAL_OFFLINE;
        world.objects[World::index(47, 31)] = OBJECT_RELAY_TERMINAL_OFFLINE;  // the outer ring is not scanned
        showOnlineRelays(world, c.room, c.mask);
        const ObjectKind want = c.lit ? OBJECT_RELAY_TERMINAL_ONLINE : OBJECT_RELAY_TERMINAL_OFFLINE;
        EXPECT_EQ(world.objects[World::index(10, 10)], want) << c.room << " " << c.mask;
        EXPECT_EQ(world.objects[World::index(46, 30)], want) << c.room << " " << c.mask;
        EXPECT_EQ(world.objects[World::index(47, 31)], OBJECT_RELAY_TERMINAL_OFFLINE);
    }
}

}  // namespace
}  // namespace vn
