// Full snapshots merged into players, enemies and loot.
#include "online/realtime_client.h"
#include "realtime_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vn {
namespace {

// Fields 1 to 14 of a P line: id 9, "Bo", level 3, room 2, (10.5, 20), aim (0.5, -0.5), dir 4,
// 90 of 120 hp, shield 10 of 40, weapon slot 2.
const std::string kHead = "P|9|Bo|3|2|10.5|20|0.5|-0.5|4|90|120|10|40|2";

// Every test hands text straight to parseSnapshot, with no handshake or datagram in between. A
// header naming instance 55 is accepted and one naming 56 is refused. State kept by the client
// carries over from one apply to the next, so tests that loop over cases clear what the case
// before left.
struct RealtimeSnapshot : test::RealtimeClientFixture {
    // True means the header was accepted, not that every line under it was usable: an unusable
    // line is skipped and the result stays true.
    bool apply(const std::string& text) { return client.parseSnapshot(text); }

    // A failed count fails the test and reads an empty record instead of past the list.
    const RealtimePlayerState& onlyPlayer() {
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
        // method must return a reference. The reference points into client.players, so it is taken
        // after the last apply of a test, as another one may move or drop the record.
        EXPECT_EQ(client.players.size(), 1u);
        // Static, so that the returned reference stays valid after the call.
        static const RealtimePlayerState none{};
        return client.players.empty() ? none : client.players.front();
    }
};

// Checks what every player layout shares. The fields after these move with the layout, so the
// caller checks them itself.
void expectHead(const RealtimePlayerState& p) {
    EXPECT_EQ(p.playerId, 9);
    EXPECT_EQ(p.name, "Bo");
    EXPECT_EQ(p.level, 3);
    EXPECT_EQ(p.roomIndex, 2);
    EXPECT_FLOAT_EQ(p.x, 10.5f);
    EXPECT_FLOAT_EQ(p.y, 20.0f);
    EXPECT_FLOAT_EQ(p.aimX, 0.5f);
    EXPECT_FLOAT_EQ(p.aimY, -0.5f);
    EXPECT_EQ(p.dir8, 4);
    EXPECT_EQ(p.hp, 90);
    EXPECT_EQ(p.maxHp, 120);
    EXPECT_EQ(p.shield, 10);
    EXPECT_EQ(p.shieldMax, 40);
    EXPECT_EQ(p.weaponSlot, 2);
}

// Fields of a line: one more than its separators (no line here ends in one).
std::size_t fieldCount(const std::string& line) {
    // kHead has 14 separators and so 15 fields, numbered 0 to 14; the tail "|33|1|alive" brings it
    // to 18.
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), '|')) + 1;
}

// The expected appearance, filled by position in the table below. Nearly all members are ints, so
// reordering them would shift the expected values without a compile error.
struct Look {
    int type, rarity;
    std::uint64_t seed;
    int body, armor, helmet, accent, visor, glove, boot, shoulder, backpack, glow;
    int playerSkin, weaponSkin;
    const char* title;
};

// The number of fields picks the layout, with steps at 18, 23, 25, 31 and 34. A count between two
// steps reads as the lower one and its surplus fields are ignored, as the 24, 30, 33 and 40 field
// cases show. Counter, ready flag and state come after the appearance, so the counter is field 15
// of an 18 field line but field 31 of a 34 field line.
TEST_F(RealtimeSnapshot, PlayerLayoutsByFieldCount) {
    struct Case {
        const char* what;
        std::string tail;  // fields 15 onwards
        Look look;
    };
    // Appearance fields that a layout lacks take defaults, and a missing or empty helmet takes the
    // armor color, 5 here. In the last case rarity 7 is cut to 3, body 15 to 11, and accent -2 and
    // player skin -3 are raised to 0.
    const Case cases[] = {
        {"18 fields", "|33|1|alive", {0, 0, 0, 0, 0, 0, 0, 7, 11, 11, 0, 11, 7, 0, 0, ""}},
        {"22 fields", "|33|1|alive|x|x|x|x", {0, 0, 0, 0, 0, 0, 0, 7, 11, 11, 0, 11, 7, 0, 0, ""}},
        {"23 fields", "|13|2|999|4|5|33|1|alive",
         {13, 2, 999, 4, 5, 5, 0, 7, 11, 11, 0, 11, 7, 0, 0, ""}},
        {"24 fields", "|13|2|999|4|5|33|1|alive|6",
         {13, 2, 999, 4, 5, 5, 0, 7, 11, 11, 0, 11, 7, 0, 0, ""}},
        {"25 fields", "|13|2|999|4|5|6|8|33|1|alive",
         {13, 2, 999, 4, 5, 6, 8, 7, 11, 11, 5, 11, 7, 0, 0, ""}},
        {"30 fields", "|13|2|999|4|5|6|8|33|1|alive|1|2|3|9|10",
         {13, 2, 999, 4, 5, 6, 8, 7, 11, 11, 5, 11, 7, 0, 0, ""}},
        {"25 fields, empty helmet", "|13|2|999|4|5||8|33|1|alive",
         {13, 2, 999, 4, 5, 5, 8, 7, 11, 11, 5, 11, 7, 0, 0, ""}},
        {"31 fields", "|13|2|999|4|5|6|8|1|2|3|9|10|0|33|1|alive",
         {13, 2, 999, 4, 5, 6, 8, 1, 2, 3, 9, 10, 0, 0, 0, ""}},
        {"33 fields", "|13|2|999|4|5|6|8|1|2|3|9|10|0|33|1|alive|3|4",
         {13, 2, 999, 4, 5, 6, 8, 1, 2, 3, 9, 10, 0, 0, 0, ""}},
        {"34 fields", "|13|2|999|4|5|6|8|1|2|3|9|10|0|3|4|ELITE|33|1|alive",
         {13, 2, 999, 4, 5, 6, 8, 1, 2, 3, 9, 10, 0, 3, 4, "ELITE"}},
        {"40 fields", "|13|2|999|4|5|6|8|1|2|3|9|10|0|3|4|ELITE|33|1|alive|5|6|7|8|9|x",
         {13, 2, 999, 4, 5, 6, 8, 1, 2, 3, 9, 10, 0, 3, 4, "ELITE"}},
        {"34 fields, empty helmet and clamps", "|13|7|999|15|5||-2|1|2|3|9|10|0|-3|4|A B|33|1|alive",
         {13, 3, 999, 11, 5, 5, 0, 1, 2, 3, 9, 10, 0, 0, 4, "A B"}},
    };
    for (const Case& c : cases) {
        client.players.clear();
        // The client keeps the highest counter seen for an id. Left in place, the 33 of the case
        // before would hide a smaller number read from the wrong field.
        client.playerAttackCounters.clear();
        // stoul reads the leading digits and stops at the space, so each label must begin with its
        // field count. This catches a miscounted tail before it tests the wrong layout.
        ASSERT_EQ(fieldCount(kHead + c.tail), std::stoul(c.what)) << c.what;
        ASSERT_TRUE(apply("W|55|0|0\n" + kHead + c.tail)) << c.what;
        const RealtimePlayerState& p = onlyPlayer();
        SCOPED_TRACE(c.what);
        expectHead(p);
        EXPECT_EQ(p.weaponItemType, c.look.type);
        EXPECT_EQ(p.weaponRarity, c.look.rarity);
        EXPECT_EQ(p.weaponSeed, c.look.seed);
        EXPECT_EQ(p.bodyColor, c.look.body);
        EXPECT_EQ(p.armorColor, c.look.armor);
        EXPECT_EQ(p.helmetColor, c.look.helmet);
        EXPECT_EQ(p.accentColor, c.look.accent);
        EXPECT_EQ(p.visorColor, c.look.visor);
        EXPECT_EQ(p.gloveColor, c.look.glove);
        EXPECT_EQ(p.bootColor, c.look.boot);
        EXPECT_EQ(p.shoulderColor, c.look.shoulder);
        EXPECT_EQ(p.backpackColor, c.look.backpack);
        EXPECT_EQ(p.glowColor, c.look.glow);
        EXPECT_EQ(p.playerSkinId, c.look.playerSkin);
        EXPECT_EQ(p.weaponSkinId, c.look.weaponSkin);
        EXPECT_EQ(p.title, c.look.title);
        EXPECT_EQ(p.attackCounter, 33);
        EXPECT_TRUE(p.ready);
        EXPECT_EQ(p.state, "alive");
    }
}

// One unusable line costs just itself. Ids must be above zero, and each kind has a least length:
// 18 fields for P, 12 for E and 9 for L.
TEST_F(RealtimeSnapshot, ShortOrNamelessLinesAreIgnored) {
    const std::string lines[] = {
        kHead + "|33|1",                  // 17 fields
        "P|0|Zed|3|2|1|1|1|0|2|1|1|0|0|1|0|0|x",  // id 0
        "P|-4|Zed|3|2|1|1|1|0|2|1|1|0|0|1|0|0|x",
        "PP|9|Bo|3|2|1|1|1|0|2|1|1|0|0|1|0|0|x",  // kind of two characters
        "E|31|2|5|100|200|40|60|1|2|3",     // 11 fields
        "L|41|1|5.5|6.5|12|2|0",            // 8 fields
        "L|0|1|5.5|6.5|12|2|0|777",         // id 0
        "Q|1|2|3|4",
        "W|55",
    };
    for (const std::string& line : lines) {
        client.players.clear();
        client.enemies.clear();
        client.loot.clear();
        // The good header still makes the snapshot count as applied. All three lists are checked,
        // so a line taken for another kind would show up too.
        EXPECT_TRUE(apply("W|55|0|0|3\n" + line)) << line;
        EXPECT_TRUE(client.players.empty()) << line;
        EXPECT_TRUE(client.enemies.empty()) << line;
        EXPECT_TRUE(client.loot.empty()) << line;
    }
}

// Two rules meet here. Text that is no number takes the field's fallback, such as 100 for hp,
// while a readable number outside the range is moved to its edge, such as shield -5 to 0. The
// fallback aim (1, 0) still points somewhere, which (0, 0) would not.
TEST_F(RealtimeSnapshot, UnreadableNumbersTakeTheirFallbacks) {
    ASSERT_TRUE(apply("W|55|0|0\nP|9||lvl|r|x|y||||hp|0|-5|-1|s|33|1|idle"));
    const RealtimePlayerState& p = onlyPlayer();
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.roomIndex, 0);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.aimX, 1.0f);
    EXPECT_FLOAT_EQ(p.aimY, 0.0f);
    EXPECT_EQ(p.dir8, 2);
    EXPECT_EQ(p.hp, 100);
    EXPECT_EQ(p.maxHp, 1);  // 0 raised to at least 1
    EXPECT_EQ(p.shield, 0);
    EXPECT_EQ(p.shieldMax, 0);
    EXPECT_EQ(p.weaponSlot, 1);
    EXPECT_EQ(p.state, "idle");
}

// A number too large for its type is treated as unreadable, not cut to the largest value: a maxHp
// of 3000000000 is past the 32-bit limit of 2147483647 and gives the fallback 100.
TEST_F(RealtimeSnapshot, OutOfRangeNumbersReadAsFallbacks) {
    ASSERT_TRUE(apply("W|55|0|0\nP|9|Bo|99999999999|2|1e99|20|0.5|-0.5|4|90|3000000000|10|40|2|"
                      "33|1|alive\nE|31|2|5|1|1|99999999999|60|1|2|3|x\n"
                      "L|41|1|5.5|6.5|12|2|5|99999999999999999999999"));
    const RealtimePlayerState& p = onlyPlayer();
    EXPECT_EQ(p.level, 1);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.maxHp, 100);
    ASSERT_EQ(client.enemies.size(), 1u);
    // The fallback is 1 and not 0, since an enemy reported with 0 hp is recorded as killed for
    // good.
    EXPECT_EQ(client.enemies[0].hp, 1);
    ASSERT_EQ(client.loot.size(), 1u);
    EXPECT_EQ(client.loot[0].seed, 0u);
}

// The standard number readers accept the words nan and inf, so these need a check of their own
// after reading. A NaN let through would fail every comparison made with it later.
TEST_F(RealtimeSnapshot, NonFiniteCoordinatesReadAsFallbacks) {
    ASSERT_TRUE(apply("W|55|0|0\nP|9|Bo|3|2|nan|inf|-inf|NaN|4|90|120|10|40|2|33|1|alive\n"
                      "E|31|2|5|inf|nan|40|60|1|2|3|x\nL|41|1|-inf|nan|12|2|5|7"));
    const RealtimePlayerState& p = onlyPlayer();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.aimX, 1.0f);
    EXPECT_FLOAT_EQ(p.aimY, 0.0f);
    ASSERT_EQ(client.enemies.size(), 1u);
    EXPECT_FLOAT_EQ(client.enemies[0].x, 0.0f);
    EXPECT_FLOAT_EQ(client.enemies[0].y, 0.0f);
    ASSERT_EQ(client.loot.size(), 1u);
    EXPECT_FLOAT_EQ(client.loot[0].x, 0.0f);
    EXPECT_FLOAT_EQ(client.loot[0].y, 0.0f);
}

TEST_F(RealtimeSnapshot, WrongInstanceChangesNothingButBookkeeping) {
    ASSERT_TRUE(apply("W|55|0|0|4\n" + kHead + "|33|1|alive\nL|41|1|5.5|6.5|12|2|1|7"));
    const std::string other = "W|56|0|0|8\n" + kHead + "|40|0|gone\n"
                              "E|31|2|5|1|1|0|60|1|2|3|x\nL|42|1|1|1|1|1|1|1";
    // This text differs from the applied one in authority, counter, state and loot, and adds an
    // enemy, so anything taken over from it would show below.
    EXPECT_FALSE(apply(other));
    EXPECT_EQ(client.authorityId, 4);
    ASSERT_EQ(client.players.size(), 1u);
    EXPECT_EQ(client.players[0].attackCounter, 33);
    EXPECT_EQ(client.players[0].state, "alive");
    EXPECT_TRUE(client.enemies.empty());
    ASSERT_EQ(client.loot.size(), 1u);
    EXPECT_EQ(client.loot[0].lootId, 41);
    // The ignored snapshot still taught the client the kill and the higher shot counter.
    EXPECT_EQ(client.killedEnemyIds.count(31), 1u);
    EXPECT_EQ(client.playerAttackCounters.at(9), 40);
    EXPECT_FALSE(apply(kHead + "|50|1|alive"));  // no W line at all
}

// A header without a fifth field keeps the known authority, here 5, while one whose fifth field is
// unreadable resets it to 0.
TEST_F(RealtimeSnapshot, AuthorityFromTheHeader) {
    client.authorityId = 5;
    ASSERT_TRUE(apply("W|55|0|0"));
    EXPECT_EQ(client.authorityId, 5);
    ASSERT_TRUE(apply("W|55|0|0|12"));
    EXPECT_EQ(client.authorityId, 12);
    ASSERT_TRUE(apply("W|55|0|0|nobody"));
    EXPECT_EQ(client.authorityId, 0);
}

// Datagrams can arrive late or out of order, so the counter keeps the larger of 33 and 20. The
// ready flag and state have no such guard and follow the snapshot applied last.
TEST_F(RealtimeSnapshot, AttackCounterNeverGoesBack) {
    ASSERT_TRUE(apply("W|55|0|0\n" + kHead + "|33|1|alive"));
    ASSERT_TRUE(apply("W|55|0|0\n" + kHead + "|20|0|down"));
    const RealtimePlayerState& p = onlyPlayer();
    EXPECT_EQ(p.attackCounter, 33);
    EXPECT_FALSE(p.ready);
    EXPECT_EQ(p.state, "down");
    EXPECT_EQ(client.playerAttackCounters.at(9), 33);
}

// The limit is inclusive: a player silent for exactly 3500 ms stays and one silent for 3501 ms
// goes.
TEST_F(RealtimeSnapshot, PlayersUnheardOfFor3500MsDisappear) {
    const std::string bo = kHead + "|1|0|a";
    const std::string cy = "P|10|Cy|3|2|10.5|20|0.5|-0.5|4|90|120|10|40|2|1|0|a";
    struct Case {
        std::uint64_t later;
        bool boStays;
    };
    for (const Case c : {Case{3400, true}, Case{3500, true}, Case{3501, false}, Case{3600, false}}) {
        client.players.clear();
        // The last-seen times are kept apart from the player list, so clearing the players alone
        // would leave them behind.
        client.playerLastSeenMs.clear();
        ASSERT_TRUE(apply("W|55|0|0\n" + bo + "\n" + cy));
        RealtimePlayerState unknown;
        unknown.playerId = 11;  // never named by the server: no last-seen entry, never expires
        client.players.push_back(unknown);
        clock.ms += c.later;
        // Naming Cy again renews that player's time, while Bo's age has grown to c.later.
        ASSERT_TRUE(apply("W|55|0|0\n" + cy));
        std::vector<std::int64_t> ids;
        for (const auto& p : client.players) ids.push_back(p.playerId);
        // Removal keeps the order of the players that remain.
        const std::vector<std::int64_t> expected =
            c.boStays ? std::vector<std::int64_t>{9, 10, 11} : std::vector<std::int64_t>{10, 11};
        EXPECT_EQ(ids, expected) << c.later;
    }
}

// Either sign of death is enough: 31 has 0 hp with its alive flag at 1, and 32 has 40 hp with the
// flag at 0. Both end up dead with 0 hp and in killedEnemyIds.
TEST_F(RealtimeSnapshot, KilledEnemiesStayKilled) {
    ASSERT_TRUE(apply("W|55|0|0\nE|31|2|5|100|200|0|60|1|2|3|x\nE|32|2|5|1|1|40|60|0|0|0|x\n"
                      "E|33|2|5|1|1|40|60|1|0|0|x"));
    ASSERT_EQ(client.enemies.size(), 3u);
    EXPECT_FALSE(client.enemies[0].alive);
    EXPECT_EQ(client.enemies[0].hp, 0);
    EXPECT_FALSE(client.enemies[1].alive);
    EXPECT_EQ(client.enemies[1].hp, 0);
    EXPECT_TRUE(client.enemies[2].alive);
    EXPECT_EQ(client.killedEnemyIds, (std::unordered_set<std::int64_t>{31, 32}));

    // A later 50 hp with the alive flag set does not revive 31, though its room and position still
    // follow the snapshot. Enemies 32 and 33 are not named here and stay in the list.
    ASSERT_TRUE(apply("W|55|0|0\nE|31|3|5|7|8|50|60|1|2|3|x"));
    ASSERT_EQ(client.enemies.size(), 3u) << "a snapshot never removes enemies";
    EXPECT_FALSE(client.enemies[0].alive);
    EXPECT_EQ(client.enemies[0].hp, 0);
    EXPECT_EQ(client.enemies[0].roomIndex, 3);
    EXPECT_FLOAT_EQ(client.enemies[0].x, 7.0f);
}

// The short line has 12 fields and gets default part hit points of 100, 100 and 160. The long one
// has 17, with three pairs of hp and maximum from field 11 on. A maximum of 0 is raised to 1, for
// the enemy and for a part alike.
TEST_F(RealtimeSnapshot, EnemyFieldsAndComponentHitPoints) {
    ASSERT_TRUE(apply("W|55|0|0\nE|31|2|5|100.5|200|40|0|1|2|3|x\n"
                      "E|32|1|9|1|2|400|500|1|4|6|300|0|280|300|260|300"));
    ASSERT_EQ(client.enemies.size(), 2u);
    const RealtimeEnemyState& plain = client.enemies[0];
    EXPECT_EQ(plain.netId, 31);
    EXPECT_EQ(plain.roomIndex, 2);
    EXPECT_EQ(plain.type, 5);
    EXPECT_FLOAT_EQ(plain.x, 100.5f);
    EXPECT_FLOAT_EQ(plain.y, 200.0f);
    EXPECT_EQ(plain.hp, 40);
    EXPECT_EQ(plain.maxHp, 1);
    EXPECT_EQ(plain.eliteTier, 2);
    EXPECT_EQ(plain.dir8, 3);
    EXPECT_EQ(plain.part1Hp, 100);
    EXPECT_EQ(plain.part1MaxHp, 100);
    EXPECT_EQ(plain.part2Hp, 100);
    EXPECT_EQ(plain.part2MaxHp, 100);
    EXPECT_EQ(plain.part3Hp, 160);
    EXPECT_EQ(plain.part3MaxHp, 160);
    const RealtimeEnemyState& boss = client.enemies[1];
    EXPECT_EQ(boss.part1Hp, 300);
    EXPECT_EQ(boss.part1MaxHp, 1);
    EXPECT_EQ(boss.part2Hp, 280);
    EXPECT_EQ(boss.part2MaxHp, 300);
    EXPECT_EQ(boss.part3Hp, 260);
    EXPECT_EQ(boss.part3MaxHp, 300);
}

// Loot has no memory between snapshots, unlike enemies, which stay, and players, which stay until
// they expire.
TEST_F(RealtimeSnapshot, LootIsReplacedByEachAppliedSnapshot) {
    ASSERT_TRUE(apply("W|55|0|0\nL|41|1|5.5|6.5|12|2|0|777\nL|42|0|1|2|3|9|4|18446744073709551615"));
    ASSERT_EQ(client.loot.size(), 2u);
    const RealtimeLootState& first = client.loot[0];
    EXPECT_EQ(first.lootId, 41);
    EXPECT_EQ(first.roomIndex, 1);
    EXPECT_FLOAT_EQ(first.x, 5.5f);
    EXPECT_FLOAT_EQ(first.y, 6.5f);
    EXPECT_EQ(first.itemType, 12);
    EXPECT_EQ(first.rarity, 2);
    EXPECT_EQ(first.count, 1);  // 0 raised to at least 1
    EXPECT_EQ(first.seed, 777u);
    EXPECT_EQ(client.loot[1].rarity, 9);  // not clamped
    // The largest unsigned 64-bit value, which a signed or floating-point reading would not
    // preserve.
    EXPECT_EQ(client.loot[1].seed, 18446744073709551615ull);
    // A header with no L lines is therefore a full statement that no loot is left.
    ASSERT_TRUE(apply("W|55|0|0|2"));
    EXPECT_TRUE(client.loot.empty());
}

// The authority, state and seed checked here each end their line, where a carriage return left in
// place would stick to the value.
TEST_F(RealtimeSnapshot, CarriageReturnsAndBlankLines) {
    ASSERT_TRUE(apply("W|55|0|0|6\r\n\r\n\n" + kHead + "|33|1|alive\r\nL|41|1|5.5|6.5|12|2|3|7\r\n"));
    EXPECT_EQ(client.authorityId, 6);
    EXPECT_EQ(onlyPlayer().state, "alive");
    ASSERT_EQ(client.loot.size(), 1u);
    EXPECT_EQ(client.loot[0].seed, 7u);
}

// Player 9 is updated in its own slot, so the list keeps its size and order. Cy is missing from
// the second snapshot but stays, because the test moves no time forward between the two.
TEST_F(RealtimeSnapshot, KnownPlayersAreUpdatedInPlace) {
    const std::string cy = "P|10|Cy|3|2|10.5|20|0.5|-0.5|4|90|120|10|40|2|1|0|a";
    ASSERT_TRUE(apply("W|55|0|0\n" + kHead + "|1|0|a\n" + cy));
    ASSERT_TRUE(apply("W|55|0|0\nP|9|Bo|4|5|1|1|1|0|2|50|120|0|0|1|2|1|b"));
    ASSERT_EQ(client.players.size(), 2u);
    EXPECT_EQ(client.players[0].playerId, 9);
    EXPECT_EQ(client.players[0].level, 4);
    EXPECT_EQ(client.players[0].hp, 50);
    EXPECT_EQ(client.players[1].playerId, 10);
}

}  // namespace
}  // namespace vn
