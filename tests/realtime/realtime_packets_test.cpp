// The exact texts of the packets the client sends, captured by a loopback session peer.
#include "test_clock.h"
#include "loopback_session_peer.h"
#include "online/realtime_client.h"
#include "realtime_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vn {
namespace {

using test::LoopbackSessionPeer;
using test::ManualClock;

// One full set of tick arguments, in range by default, so a test changes only the fields it is
// about. The seed is the largest 64-bit value, which shows that it is written unsigned and in
// full.
struct TickArgs {
    int room = 2;
    float x = 12.5f, y = -3.25f, aimX = 1.0f, aimY = 0.0f;
    int dir8 = 3, hp = 80, maxHp = 100, shield = 20, shieldMax = 50;
    int weaponSlot = 1, weaponItemType = 13, weaponRarity = 2;
    std::uint64_t weaponSeed = 18446744073709551615ull;
    int colours[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int playerSkin = 4, weaponSkin = 5;
    std::string title = "ACE";
    int attackCounter = 17;
    bool ready = true;
};

// Passes the fields by position. Many neighbours are ints, so two swapped arguments would still
// compile and show up only in the packet text.
bool sendTick(RealtimeClient& client, const TickArgs& a) {
    return client.tick(a.room, a.x, a.y, a.aimX, a.aimY, a.dir8, a.hp, a.maxHp, a.shield,
                       a.shieldMax, a.weaponSlot, a.weaponItemType, a.weaponRarity, a.weaponSeed,
                       a.colours[0], a.colours[1], a.colours[2], a.colours[3], a.colours[4],
                       a.colours[5], a.colours[6], a.colours[7], a.colours[8], a.colours[9],
                       a.playerSkin, a.weaponSkin, a.title, a.attackCounter, a.ready);
}

// The client is opened but no handshake is run, and opening counts no packet, so the counters in
// the tests start at 0. The clock stands still unless a test moves it, which makes the resend
// window exact.
struct RealtimePackets : ::testing::Test {
    ManualClock clock;
    LoopbackSessionPeer peer;
    RealtimeClient client;

    void SetUp() override {
        test::useManualClock(client, clock);
        ASSERT_TRUE(client.open(peer.endpoint(), "tkt", 55, 7)) << client.lastError;
    }

    // The datagrams the peer received, once `count` of them have arrived.
    std::vector<std::string> sent(std::size_t count) {
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        // After a timeout the list may be short, so callers check its size before indexing.
        EXPECT_TRUE(peer.waitForCaptured(count, test::HANG_GUARD_MS));
        return peer.captured();
    }
};

TEST_F(RealtimePackets, StatePacketTexts) {
    struct Case {
        const char* what;
        void (*change)(TickArgs&);
        const char* packet;
    };
    // The fields follow the order of the tick arguments, except that the state sequence is put
    // between the attack counter and the ready flag: "17|1|1" is counter 17, sequence 1, ready.
    // Floats have three decimals; 0.0625 lies exactly between two of them and comes out as 0.062.
    // A bar, carriage return or line feed in the title becomes one space each, so it cannot add a
    // field or a line.
    const Case cases[] = {
        {"plain", [](TickArgs&) {},
         "S|tkt|2|12.500|-3.250|1.000|0.000|3|80|100|20|50|1|13|2|18446744073709551615|"
         "0|1|2|3|4|5|6|7|8|9|4|5|ACE|17|1|1"},
        {"clamps low",
         [](TickArgs& a) {
             // The room passes through as -1. The other negative numbers here become 0, while a
             // maximum of 0 hit points is raised to 1.
             a.room = -1; a.dir8 = -3; a.hp = -5; a.maxHp = 0; a.shield = -1; a.shieldMax = -2;
             a.weaponSlot = -1; a.weaponItemType = -4; a.weaponRarity = -1; a.colours[0] = -1;
             a.playerSkin = -3; a.weaponSkin = -9; a.attackCounter = -2; a.ready = false;
         },
         "S|tkt|-1|12.500|-3.250|1.000|0.000|0|0|1|0|0|0|0|0|18446744073709551615|"
         "0|1|2|3|4|5|6|7|8|9|0|0|ACE|0|1|0"},
        {"clamps high",
         [](TickArgs& a) {
             // The direction stops at 7, the rarity at 3 and a colour at 11. Hit points are not
             // held to the maximum: 5000 of 100 is sent as given, and so is a seed of 0.
             a.dir8 = 9; a.weaponRarity = 5; a.colours[1] = 12; a.colours[9] = 40;
             a.hp = 5000; a.weaponSeed = 0;
         },
         "S|tkt|2|12.500|-3.250|1.000|0.000|7|5000|100|20|50|1|13|3|0|"
         "0|11|2|3|4|5|6|7|8|11|4|5|ACE|17|1|1"},
        {"long title",
         [](TickArgs& a) { a.title = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcd"; },
         "S|tkt|2|12.500|-3.250|1.000|0.000|3|80|100|20|50|1|13|2|18446744073709551615|"
         "0|1|2|3|4|5|6|7|8|9|4|5|0123456789ABCDEFGHIJKLMNOPQR|17|1|1"},
        // The cut never splits a character: 27 bytes, then a two-byte letter that would end past 28.
        {"long title ending inside a character",
         [](TickArgs& a) { a.title = "0123456789ABCDEFGHIJKLMNOPQ\xC3\xA9XYZ"; },
         "S|tkt|2|12.500|-3.250|1.000|0.000|3|80|100|20|50|1|13|2|18446744073709551615|"
         "0|1|2|3|4|5|6|7|8|9|4|5|0123456789ABCDEFGHIJKLMNOPQ|17|1|1"},
        {"four-byte character across the cut",
         [](TickArgs& a) { a.title = "0123456789ABCDEFGHIJKLMNOP\xF0\x9F\x94\xA5Z"; },
         "S|tkt|2|12.500|-3.250|1.000|0.000|3|80|100|20|50|1|13|2|18446744073709551615|"
         "0|1|2|3|4|5|6|7|8|9|4|5|0123456789ABCDEFGHIJKLMNOP|17|1|1"},
        {"fourteen two-byte letters fill the 28 bytes exactly",
         [](TickArgs& a) {
             a.title.clear();
             // Fifteen letters of two bytes make 30 bytes. The cut at 28 falls between two
             // letters, so fourteen stay whole.
             for (int i = 0; i < 15; ++i) a.title += "\xC3\xA9";
         },
         "S|tkt|2|12.500|-3.250|1.000|0.000|3|80|100|20|50|1|13|2|18446744073709551615|"
         "0|1|2|3|4|5|6|7|8|9|4|5|"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9|17|1|1"},
        {"title separators",
         [](TickArgs& a) { a.title = "A|B\rC\nD"; },
         "S|tkt|2|12.500|-3.250|1.000|0.000|3|80|100|20|50|1|13|2|18446744073709551615|"
         "0|1|2|3|4|5|6|7|8|9|4|5|A B C D|17|1|1"},
        {"empty title and fractions",
         [](TickArgs& a) { a.title = ""; a.x = 0.125f; a.aimX = -0.5f; a.aimY = 0.0625f; },
         "S|tkt|2|0.125|-3.250|-0.500|0.062|3|80|100|20|50|1|13|2|18446744073709551615|"
         "0|1|2|3|4|5|6|7|8|9|4|5||17|1|1"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(client.open(peer.endpoint(), "tkt", 55, 7));  // sequence starts again at 1
        // Drops what earlier cases sent, so that packets[0] belongs to this case.
        peer.clearCaptured();
        TickArgs args;
        c.change(args);
        EXPECT_TRUE(sendTick(client, args)) << c.what << ": " << client.lastError;
        const auto packets = sent(1);
        ASSERT_EQ(packets.size(), 1u) << c.what;
        EXPECT_EQ(packets[0], c.packet) << c.what;
        // The counter holds the number last used, not the next one.
        EXPECT_EQ(client.stateSequence, 1u);
    }
}

// The window runs from the last packet sent, not from the last call. If suppressed ticks restarted
// it, the tick at 260 ms would come 11 ms after the previous one and stay unsent. The sequence
// number takes no part in the comparison, or no two states would be identical.
TEST_F(RealtimePackets, IdenticalStateInsideTheWindowIsSentOnce) {
    TickArgs args;
    ASSERT_TRUE(sendTick(client, args));
    clock.ms += 100;
    ASSERT_TRUE(sendTick(client, args));  // suppressed: only drains
    clock.ms += 149;                      // 249 ms after the first
    // Still inside the window. A suppressed tick returns true and uses no sequence number, so true
    // does not mean that a packet went out.
    ASSERT_TRUE(sendTick(client, args));
    EXPECT_EQ(client.stateSequence, 1u);
    clock.ms += 11;  // 260 ms
    ASSERT_TRUE(sendTick(client, args));
    args.x = 13.0f;  // a changed body goes out at once
    ASSERT_TRUE(sendTick(client, args));
    const auto packets = sent(3);
    ASSERT_EQ(packets.size(), 3u);
    // The ending "|2|1" is sequence 2 and the ready flag: the repeat carries a new number although
    // its state is the same.
    EXPECT_EQ(packets[1].substr(packets[1].size() - 4), "|2|1");
    EXPECT_EQ(packets[2].substr(0, 14), "S|tkt|2|13.000");
    EXPECT_EQ(packets[2].substr(packets[2].size() - 4), "|3|1");
    // Five ticks, three packets.
    EXPECT_EQ(client.packetsSent, 3u);
}

// Downed packets take their numbers from the same counter as state packets: the state is 1, the
// downed packets are 2 and 3. The suppressed call between them uses none.
TEST_F(RealtimePackets, DownedPacketsShareTheStateSequence) {
    TickArgs args;
    ASSERT_TRUE(sendTick(client, args));
    ASSERT_TRUE(client.tickDowned(2, 12.5f, -3.25f, 0.0f, -1.0f, 11, 14));
    clock.ms += 100;
    ASSERT_TRUE(client.tickDowned(2, 12.5f, -3.25f, 0.0f, -1.0f, 11, 14));  // suppressed
    // Goes out with no time passed, because its body differs from the last one: -1 and -3 are both
    // raised to 0. In the first packet 11 was cut to 7, while 14 was left as it is.
    ASSERT_TRUE(client.tickDowned(2, 12.5f, -3.25f, 0.0f, -1.0f, -1, -3));
    const auto packets = sent(3);
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[1], "D|tkt|2|12.500|-3.250|0.000|-1.000|7|14|2");
    EXPECT_EQ(packets[2], "D|tkt|2|12.500|-3.250|0.000|-1.000|0|0|3");
}

TEST_F(RealtimePackets, HitEnemyClampsAndCountsEveryHit) {
    struct Case {
        int damage, kind, zone;
        const char* packet;
    };
    // Damage is held to 1..500, kind to 0..15 and zone to 0..4: 900, 20, -1 is sent as 500, 15, 0.
    // The last field is the hit sequence, one higher for each hit.
    const Case cases[] = {
        {900, 20, -1, "H|tkt|77|3|500|15|0|10.50|-20.25|1"},
        {0, -2, 9, "H|tkt|77|3|1|0|4|10.50|-20.25|2"},
        {42, 3, 2, "H|tkt|77|3|42|3|2|10.50|-20.25|3"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(client.hitEnemy(77, 3, c.damage, c.kind, c.zone, 10.5f, -20.25f));
    }
    const auto packets = sent(3);
    ASSERT_EQ(packets.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(packets[i], cases[i].packet);
}

// Both kinds of hit draw from one counter, so after the enemy hit these two are numbered 2 and 3.
// Damage has a floor of 1 but passes 500 here: 900 is sent whole, while 16 and 5 are cut to 15 and
// 4.
TEST_F(RealtimePackets, HitPlayerLeavesDamageUncappedAndSharesTheHitSequence) {
    ASSERT_TRUE(client.hitEnemy(77, 3, 10, 0, 0, 0.0f, 0.0f));
    ASSERT_TRUE(client.hitPlayer(12, 900, 16, 5, 1.0f, 2.0f));
    ASSERT_TRUE(client.hitPlayer(12, 0, 1, 1, -1.0f, 0.5f));
    const auto packets = sent(3);
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[1], "J|tkt|12|900|15|4|1.00|2.00|2");
    EXPECT_EQ(packets[2], "J|tkt|12|1|1|1|-1.00|0.50|3");
}

TEST_F(RealtimePackets, HitPlayerRefusesSilently) {
    // A planted text, to show that no refusal below overwrites it, not even the one on a closed
    // client. The caller has only the false result to go by.
    client.lastError = "earlier";
    EXPECT_FALSE(client.hitPlayer(7, 10, 0, 0, 0.0f, 0.0f));   // the local player
    EXPECT_FALSE(client.hitPlayer(0, 10, 0, 0, 0.0f, 0.0f));
    EXPECT_FALSE(client.hitPlayer(-4, 10, 0, 0, 0.0f, 0.0f));
    // A refused player hit uses no sequence number, unlike an enemy hit, which is counted even
    // when it cannot be sent.
    EXPECT_EQ(client.hitSequence, 0u);
    client.close();
    EXPECT_FALSE(client.hitPlayer(12, 10, 0, 0, 0.0f, 0.0f));  // closed
    EXPECT_EQ(client.hitSequence, 0u);
    EXPECT_EQ(client.lastError, "earlier");
    EXPECT_EQ(client.packetsSent, 0u);
}

// Entries are "id,x,y,direction" joined by semicolons. Ids 0 and -2 are left out without failing
// the batch, and directions 9 and -1 become 7 and 0.
TEST_F(RealtimePackets, EnemyBatchTextAndSkippedIds) {
    const std::vector<RealtimeEnemyMotion> motions = {
        {5, 10.5f, 20.25f, 9}, {0, 1.0f, 1.0f, 1}, {-2, 1.0f, 1.0f, 1}, {6, -1.5f, 0.0f, -1}};
    ASSERT_TRUE(client.updateEnemyAuthorityBatch(4, motions));
    const auto packets = sent(1);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], "B|tkt|4|5,10.50,20.25,7;6,-1.50,0.00,0");
}

TEST_F(RealtimePackets, EnemyBatchCarriesAtMost48Entries) {
    std::vector<RealtimeEnemyMotion> motions;
    // If this entry used up a place, the last id sent would be 47 instead of 48.
    motions.push_back({0, 0.0f, 0.0f, 0});  // skipped, does not use up a place
    for (int id = 1; id <= 60; ++id) motions.push_back({id, float(id), 2.0f, 0});
    ASSERT_TRUE(client.updateEnemyAuthorityBatch(1, motions));
    const auto packets = sent(1);
    ASSERT_EQ(packets.size(), 1u);
    const std::string& text = packets[0];
    const std::string prefix = "B|tkt|1|1,1.00,2.00,0;2,2.00,2.00,0;";
    EXPECT_EQ(text.substr(0, prefix.size()), prefix);
    // The leading semicolon ties the match to the start of an entry, so the whole id has to be 48.
    const std::string suffix = ";48,48.00,2.00,0";
    // Without this check a shorter text would make the subtraction below wrap around, and substr
    // would throw.
    ASSERT_GE(text.size(), suffix.size());
    EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix);
    // Semicolons stand only between entries, so 47 of them mean 48 entries.
    EXPECT_EQ(std::count(text.begin(), text.end(), ';'), 47);
}

// An empty batch and one made only of invalid ids both return true without a packet, so no prefix
// without entries is ever sent here.
TEST_F(RealtimePackets, EnemyBatchWithNothingToSendSucceedsQuietly) {
    EXPECT_TRUE(client.updateEnemyAuthorityBatch(1, {}));
    EXPECT_TRUE(client.updateEnemyAuthorityBatch(1, {{0, 1.0f, 1.0f, 0}, {-5, 1.0f, 1.0f, 0}}));
    EXPECT_EQ(client.packetsSent, 0u);
}

TEST_F(RealtimePackets, SmallPacketTexts) {
    // Hit points of 0 are sent as 1, and the last two arguments are held to 0..4 and 0..7: 9 and
    // 12 become 4 and 7.
    ASSERT_TRUE(client.registerEnemy(9, 1, 3, 1.5f, 2.25f, 0, 9, 12));
    // Negative ids go out unchanged here, as does the loot claim of -5 below; the enemy batch is
    // the one that skips them.
    ASSERT_TRUE(client.registerEnemy(-9, -1, -3, 0.0f, 0.0f, 250, -1, -1));
    ASSERT_TRUE(client.updateEnemyAuthority(9, 1, 1.5f, 2.25f, -1));
    ASSERT_TRUE(client.revivePlayer(12));
    ASSERT_TRUE(client.claimLoot(31));
    ASSERT_TRUE(client.claimLoot(-5));
    ASSERT_TRUE(client.pvpFlagAction());
    const std::vector<std::string> expected = {
        "R|tkt|9|1|3|1.50|2.25|1|4|7", "R|tkt|-9|-1|-3|0.00|0.00|250|0|0",
        "A|tkt|9|1|1.50|2.25|0",       "V|tkt|12",
        "C|tkt|31",                    "C|tkt|-5",
        "T|tkt",
    };
    EXPECT_EQ(sent(expected.size()), expected);
    // The lengths of the seven texts, 109 bytes in all: nothing is added around a packet, neither
    // line end nor zero byte.
    EXPECT_EQ(client.bytesSent, std::uint64_t(27 + 32 + 21 + 8 + 8 + 8 + 5));
}

// Refused for the same kinds of target as a player hit, but here the reason is left in lastError.
TEST_F(RealtimePackets, ReviveRefusesTheLocalAndInvalidIds) {
    for (std::int64_t target : {std::int64_t{7}, std::int64_t{0}, std::int64_t{-1}}) {
        client.lastError.clear();
        EXPECT_FALSE(client.revivePlayer(target)) << target;
        EXPECT_EQ(client.lastError, "invalid_revive_target") << target;
    }
    EXPECT_EQ(client.packetsSent, 0u);
}

TEST_F(RealtimePackets, ClosedClientRefusesEverySend) {
    client.close();
    TickArgs args;
    EXPECT_FALSE(sendTick(client, args));
    EXPECT_EQ(client.lastError, "realtime_not_open");
    // The open check comes before the number is taken, so a failed tick leaves no gap in the
    // sequence.
    EXPECT_EQ(client.stateSequence, 0u);
    client.lastError.clear();
    EXPECT_FALSE(client.tickDowned(0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(client.lastError, "realtime_not_open");

    using Send = bool (*)(RealtimeClient&);
    // Sends that report the closed client in lastError. The batch holds one valid motion, so that
    // there is something to refuse. hitPlayer is not in the list because it fails silently.
    const Send sends[] = {
        [](RealtimeClient& c) { return c.revivePlayer(12); },
        [](RealtimeClient& c) { return c.registerEnemy(1, 0, 0, 0, 0, 1, 0, 0); },
        [](RealtimeClient& c) { return c.updateEnemyAuthority(1, 0, 0, 0, 0); },
        [](RealtimeClient& c) { return c.updateEnemyAuthorityBatch(0, {{1, 0, 0, 0}}); },
        [](RealtimeClient& c) { return c.hitEnemy(1, 0, 1, 0, 0, 0, 0); },
        [](RealtimeClient& c) { return c.claimLoot(1); },
    };
    for (Send send : sends) {
        client.lastError.clear();
        EXPECT_FALSE(send(client));
        EXPECT_EQ(client.lastError, "realtime_not_open");
    }
    // The one enemy hit in the list took its number before the send failed, so the next hit would
    // carry 2.
    EXPECT_EQ(client.hitSequence, 1u) << "an enemy hit counts even when its send fails";
    client.lastError.clear();
    // Fails without leaving a text, so a caller cannot learn the reason from lastError.
    EXPECT_FALSE(client.pvpFlagAction());
    EXPECT_EQ(client.lastError, "");
}

TEST_F(RealtimePackets, TickDrainsWhatTheServerSent) {
    TickArgs args;
    ASSERT_TRUE(sendTick(client, args));
    ASSERT_EQ(sent(1).size(), 1u);
    ASSERT_TRUE(peer.send("W|55|0|0|9"));
    ASSERT_TRUE(sendTick(client, args));  // suppressed, still drains
    // The snapshot is applied although this fixture never ran the handshake.
    EXPECT_EQ(client.authorityId, 9);
    EXPECT_EQ(client.stateSequence, 1u);
}

TEST_F(RealtimePackets, ConsumeOperationsTakeOnce) {
    // The pending value is handed out once and then set to 0, which stands for "no revive
    // waiting".
    client.pendingSelfReviveHp = 90;
    EXPECT_EQ(client.consumeSelfReviveHp(), 90);
    EXPECT_EQ(client.consumeSelfReviveHp(), 0);

    RealtimePvpEvent first;
    first.label = "PICKUP";
    RealtimePvpEvent second;
    second.label = "CAPTURE";
    client.pvpEvents = {first, second};
    // Hands over the whole list in arrival order and leaves the client's own list empty, so an
    // event is not handled twice.
    const auto taken = client.consumePvpEvents();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].label, "PICKUP");
    EXPECT_EQ(taken[1].label, "CAPTURE");
    EXPECT_TRUE(client.consumePvpEvents().empty());

    client.securedLootIds.insert(41);
    EXPECT_TRUE(client.consumeLootClaimAck(41));
    // An acknowledgement is removed when taken, so a second query looks the same as one for an id
    // that was never acknowledged.
    EXPECT_FALSE(client.consumeLootClaimAck(41));
    EXPECT_FALSE(client.consumeLootClaimAck(42));
}

}  // namespace
}  // namespace vn
