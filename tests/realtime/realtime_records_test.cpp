// Single server records applied one datagram at a time.
#include "online/realtime_client.h"
#include "realtime_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vn {
namespace {

// Datagrams are applied directly, with no socket. The result of apply is the change mark, not a
// sign of success: records that are understood can return false, as loot acknowledgements do. The
// drain clears lastError by this mark.
struct RealtimeRecords : test::RealtimeClientFixture {
    bool apply(const std::string& text) { return applyRealtimeDatagram(client, text); }

    // Builds a known enemy in room 1 with 40 of 40 hit points, so that a test can tell untouched
    // values from those a record sets.
    void addEnemy(std::int64_t netId, float x, float y) {
        RealtimeEnemyState enemy;
        enemy.netId = netId;
        enemy.roomIndex = 1;
        enemy.x = x;
        enemy.y = y;
        enemy.hp = 40;
        enemy.maxHp = 40;
        client.enemies.push_back(enemy);
    }

    // Fills only the player list. The client also keeps attack counters in a map by player id,
    // which a test has to set itself if it needs both.
    void addPlayer(std::int64_t id, int attackCounter) {
        RealtimePlayerState player;
        player.playerId = id;
        player.attackCounter = attackCounter;
        client.players.push_back(player);
    }
};

TEST_F(RealtimeRecords, RefusalLeavesItsTextWithoutMarkingAChange) {
    // The whole datagram becomes the error text, bars included. Marking a change here would let
    // the drain clear the text it has just stored.
    EXPECT_FALSE(apply("X|kicked|by server"));
    EXPECT_EQ(client.lastError, "X|kicked|by server");
    EXPECT_FALSE(apply("X|"));
    EXPECT_EQ(client.lastError, "X|");
}

TEST_F(RealtimeRecords, LootAcknowledgements) {
    struct Case {
        const char* text;
        bool added;
    };
    // The id has to be a positive number and the third field exactly "secured", in lower case.
    // Fields after that are ignored.
    const Case cases[] = {
        {"K|41|secured", true},  {"K|41|claimed", false}, {"K|0|secured", false},
        {"K|-3|secured", false}, {"K|41", false},         {"K|41|secured|extra", true},
        {"K|x|secured", false},  {"K|41|SECURED", false},
    };
    for (const Case& c : cases) {
        client.securedLootIds.clear();
        EXPECT_FALSE(apply(c.text)) << c.text;  // never marks a change
        EXPECT_EQ(client.securedLootIds.count(41) == 1, c.added) << c.text;
        EXPECT_LE(client.securedLootIds.size(), 1u) << c.text;
    }
}

// Handshake answers and objective events both begin with "O" and the instance, so the letter alone
// does not tell them apart. An event goes on with label, actor, one more field, both scores and
// the match-over flag.
TEST_F(RealtimeRecords, ObjectiveEvents) {
    EXPECT_TRUE(apply("O|55|CAPTURE|8|x|2|1|1"));
    EXPECT_TRUE(apply("O|55|RETURN|9|x|3|1|0"));
    EXPECT_FALSE(apply("O|56|PICKUP|8|x|2|1|1"));  // another instance
    EXPECT_FALSE(apply("O|55|7"));                 // a late handshake answer
    ASSERT_EQ(client.pvpEvents.size(), 2u);
    const RealtimePvpEvent& e = client.pvpEvents[0];
    EXPECT_EQ(e.label, "CAPTURE");
    EXPECT_EQ(e.actorId, 8);
    EXPECT_EQ(e.teamAScore, 2);
    EXPECT_EQ(e.teamBScore, 1);
    EXPECT_TRUE(e.matchOver);
    // From here on the checks cover what only combat records carry; an objective event leaves
    // these at their defaults, among them a maximum of 125.
    EXPECT_EQ(e.subjectId, 0);
    EXPECT_EQ(e.subjectHp, 0);
    EXPECT_EQ(e.subjectMaxHp, 125);
    EXPECT_FALSE(e.eliminated);
    EXPECT_FALSE(e.respawned);
    EXPECT_EQ(e.victimName, "");
    EXPECT_EQ(client.pvpEvents[1].label, "RETURN");
    EXPECT_FALSE(client.pvpEvents[1].matchOver);
}

TEST_F(RealtimeRecords, CombatEventsAndTheLocalRespawn) {
    struct Case {
        const char* text;
        int pendingAfter;
    };
    // After the instance come subject, hit points, maximum, actor, the two scores, the flags for
    // eliminated, respawned and match over, and the two names. Only a record whose subject is
    // player 7 touches the pending revive: a respawn stores the hit points, an elimination clears
    // it.
    const Case cases[] = {
        {"Z|55|7|90|125|8|1|2|0|1|0|Kai|Bo", 90},   // local player respawned with 90
        {"Z|55|7|0|125|8|1|2|1|0|0|Kai|Bo", 0},     // local player eliminated
        {"Z|55|9|75|125|8|1|2|0|1|0|Kai|Cy", 33},   // someone else: unchanged
    };
    for (const Case& c : cases) {
        // A value that no record here would set, so "left alone" (33) can be told from "cleared"
        // (0).
        client.pendingSelfReviveHp = 33;
        client.pvpEvents.clear();
        EXPECT_TRUE(apply(c.text)) << c.text;
        EXPECT_EQ(client.pendingSelfReviveHp, c.pendingAfter) << c.text;
        ASSERT_EQ(client.pvpEvents.size(), 1u);
    }
    client.pvpEvents.clear();
    ASSERT_TRUE(apply("Z|55|9|75|0|8|3|4|1|1|1|Kai|Cy"));
    const RealtimePvpEvent& e = client.pvpEvents[0];
    EXPECT_EQ(e.subjectId, 9);
    EXPECT_EQ(e.subjectHp, 75);
    // The record says 0; the maximum is raised to 1.
    EXPECT_EQ(e.subjectMaxHp, 1);
    EXPECT_EQ(e.actorId, 8);
    EXPECT_EQ(e.teamAScore, 3);
    EXPECT_EQ(e.teamBScore, 4);
    EXPECT_TRUE(e.eliminated);
    EXPECT_TRUE(e.respawned);
    EXPECT_TRUE(e.matchOver);
    // Combat events reuse the label for the first name, where objective events keep the kind of
    // event. Code reading the list must not take every label for an event name.
    EXPECT_EQ(e.label, "Kai");
    EXPECT_EQ(e.victimName, "Cy");

    client.pvpEvents.clear();
    EXPECT_FALSE(apply("Z|56|7|90|125|8|1|2|0|1|0|Kai|Bo"));  // another instance
    // A combat record needs 13 fields. Without the victim's name it is dropped whole, so neither
    // the event list nor the pending revive gets part of it.
    EXPECT_FALSE(apply("Z|55|7|90|125|8|1|2|0|1|0|Kai"));     // 12 fields
    EXPECT_TRUE(client.pvpEvents.empty());
}

TEST_F(RealtimeRecords, ReviveRecords) {
    struct Case {
        const char* text;
        int pendingAfter;
    };
    // The value is at least 1, also when it is 0, negative or unreadable. A stored 0 would mean
    // "nothing pending" to consumeSelfReviveHp, and the revive would be lost. The record has no
    // instance field; the player id comes straight after the letter.
    const Case cases[] = {
        {"Y|7|60", 60}, {"Y|7|0", 1}, {"Y|7|-20", 1}, {"Y|7|lots", 1},
        {"Y|8|60", 5},  // another player: unchanged
        {"Y|7", 5},     // too short: unchanged
    };
    for (const Case& c : cases) {
        // Differs from each value the records can store here, so the last two cases show that
        // nothing was written.
        client.pendingSelfReviveHp = 5;
        EXPECT_TRUE(apply(c.text)) << c.text << ": every revive record marks a change";
        EXPECT_EQ(client.pendingSelfReviveHp, c.pendingAfter) << c.text;
    }
}

// The number of fields alone selects the layout: 20 to 24, 25 to 26, 27 to 32, 33 to 35, and 36 or
// more, tried here up to 42. Attack counter, ready flag and state sit further back in each longer
// layout, and surplus fields after them are ignored.
TEST_F(RealtimeRecords, PlayerRecordLayouts) {
    struct Case {
        std::string text;
        int body, armor, helmet, shoulder, skin;
        const char* title;
        const char* state;
    };
    // The 17 fields that the layouts have in common, up to the weapon slot. What follows them
    // differs from layout to layout.
    const std::string head = "U|55|4|9|Bo|3|2|10.5|20|0.5|-0.5|4|90|120|10|40|2";
    // Each layout at the lowest and the highest field count of its band (as a P line: the
    // record's field count less its two leading fields).
    const Case cases[] = {
        {head + "|33|1|alive", 0, 0, 0, 0, 0, "", "alive"},
        {head + "|33|1|alive|4|5|6|8", 0, 0, 0, 0, 0, "", "alive"},
        {head + "|13|2|999|4|5|33|1|alive", 4, 5, 5, 0, 0, "", "alive"},
        {head + "|13|2|999|4|5|33|1|alive|6", 4, 5, 5, 0, 0, "", "alive"},
        {head + "|13|2|999|4|5|6|8|33|1|alive", 4, 5, 6, 5, 0, "", "alive"},
        {head + "|13|2|999|4|5|6|8|33|1|alive|1|2|3|9|10", 4, 5, 6, 5, 0, "", "alive"},
        {head + "|13|2|999|4|5|6|8|1|2|3|9|10|0|33|1|alive", 4, 5, 6, 9, 0, "", "alive"},
        {head + "|13|2|999|4|5|6|8|1|2|3|9|10|0|33|1|alive|3|4", 4, 5, 6, 9, 0, "", "alive"},
        {head + "|13|2|999|4|5|6|8|1|2|3|9|10|0|3|4|ELITE|33|1|alive", 4, 5, 6, 9, 3, "ELITE",
         "alive"},
        {head + "|13|2|999|4|5|6|8|1|2|3|9|10|0|3|4|ELITE|33|1|alive|5|6|7|8|9|x", 4, 5, 6, 9, 3,
         "ELITE", "alive"},
    };
    for (const Case& c : cases) {
        client.players.clear();
        // Reset so that the 4 checked below has to come from this record.
        client.authorityId = 0;
        EXPECT_TRUE(apply(c.text)) << c.text;
        EXPECT_EQ(client.authorityId, 4);
        ASSERT_EQ(client.players.size(), 1u) << c.text;
        const RealtimePlayerState& p = client.players[0];
        EXPECT_EQ(p.playerId, 9);
        EXPECT_EQ(p.name, "Bo");
        EXPECT_EQ(p.weaponSlot, 2);
        EXPECT_EQ(p.bodyColor, c.body) << c.text;
        EXPECT_EQ(p.armorColor, c.armor) << c.text;
        // Colours that a layout lacks are filled in: with 25 or 26 fields the helmet takes the
        // armour colour 5, and from 27 to 32 the shoulder does. From 33 on the shoulder has its
        // own value, 9.
        EXPECT_EQ(p.helmetColor, c.helmet) << c.text;
        EXPECT_EQ(p.shoulderColor, c.shoulder) << c.text;
        EXPECT_EQ(p.playerSkinId, c.skin) << c.text;
        EXPECT_EQ(p.title, c.title) << c.text;
        // Shows that the right layout was chosen: in the wrong one the counter would be read from
        // another field, such as a colour.
        EXPECT_EQ(p.attackCounter, 33) << c.text;
        EXPECT_TRUE(p.ready);
        EXPECT_EQ(p.state, c.state) << c.text;
        EXPECT_EQ(client.playerLastSeenMs.at(9), clock.ms);
    }
}

TEST_F(RealtimeRecords, PlayerRecordsThatChangeNothing) {
    client.authorityId = 3;
    // One field short of the smallest layout, so even its authority is not taken and the 3 stays.
    const std::string shortRecord = "U|55|4|9|Bo|3|2|10.5|20|0.5|-0.5|4|90|120|10|40|2|33|1";  // 19
    EXPECT_FALSE(apply(shortRecord));
    EXPECT_FALSE(apply("U|56|4|9|Bo|3|2|10.5|20|0.5|-0.5|4|90|120|10|40|2|33|1|alive"));
    EXPECT_EQ(client.authorityId, 3);
    EXPECT_TRUE(client.players.empty());

    // An id of 0 still carries the authority but adds no player.
    EXPECT_FALSE(apply("U|55|7|0|Bo|3|2|10.5|20|0.5|-0.5|4|90|120|10|40|2|33|1|alive"));
    // The authority moved from 3 to 7 although the record returned false, so false does not mean
    // that nothing was stored.
    EXPECT_EQ(client.authorityId, 7);
    EXPECT_TRUE(client.players.empty());

    // An unreadable authority keeps the current one.
    EXPECT_TRUE(apply("U|55|?|9|Bo|3|2|10.5|20|0.5|-0.5|4|90|120|10|40|2|33|1|alive"));
    EXPECT_EQ(client.authorityId, 7);
}

TEST_F(RealtimeRecords, PlayerRecordKeepsTheHigherAttackCounter) {
    addPlayer(9, 50);
    // Set in both places, so that the client's two copies of the counter agree before the record
    // arrives.
    client.playerAttackCounters[9] = 50;
    EXPECT_TRUE(apply("U|55|4|9|Bo|3|2|10.5|20|0.5|-0.5|4|90|120|10|40|2|33|1|alive"));
    ASSERT_EQ(client.players.size(), 1u);
    // The record says 33, but the counter never goes back, so a late datagram cannot undo shots
    // already seen. The other values are still taken, as the 90 hit points show.
    EXPECT_EQ(client.players[0].attackCounter, 50);
    EXPECT_EQ(client.players[0].hp, 90);
}

TEST_F(RealtimeRecords, ShotRecords) {
    addPlayer(9, 10);
    client.players[0].weaponItemType = 12;
    client.players[0].weaponRarity = 1;
    client.players[0].weaponSeed = 5;

    // The short form: instance, player, counter and weapon slot. The long form adds item type,
    // rarity and seed.
    EXPECT_TRUE(apply("F|55|9|12|2"));
    EXPECT_EQ(client.players[0].attackCounter, 12);
    EXPECT_EQ(client.players[0].weaponSlot, 2);
    EXPECT_EQ(client.players[0].weaponItemType, 12);  // no weapon fields in a short record

    // The counter 11 is older than 12 and is dropped, yet slot and weapon of the same record are
    // applied. The rarity 9 is cut to 3.
    EXPECT_TRUE(apply("F|55|9|11|0|14|9|777"));  // lower counter, weapon fields with a clamp
    EXPECT_EQ(client.players[0].attackCounter, 12);
    EXPECT_EQ(client.playerAttackCounters.at(9), 12);
    EXPECT_EQ(client.players[0].weaponSlot, 0);
    EXPECT_EQ(client.players[0].weaponItemType, 14);
    EXPECT_EQ(client.players[0].weaponRarity, 3);
    EXPECT_EQ(client.players[0].weaponSeed, 777u);

    // Each field is read by itself: the counter still rises to 13 although the others are
    // unreadable.
    EXPECT_TRUE(apply("F|55|9|13|x|?|?|?"));  // unreadable: slot 1, weapon kept
    EXPECT_EQ(client.players[0].weaponSlot, 1);
    EXPECT_EQ(client.players[0].weaponItemType, 14);
    EXPECT_EQ(client.players[0].weaponRarity, 3);
    EXPECT_EQ(client.players[0].weaponSeed, 777u);

    // An unknown player: no record, but its counter and last-seen time are kept.
    clock.ms += 40;
    EXPECT_TRUE(apply("F|55|12|4|1"));
    ASSERT_EQ(client.players.size(), 1u);
    EXPECT_EQ(client.playerAttackCounters.at(12), 4);
    EXPECT_EQ(client.playerLastSeenMs.at(12), clock.ms);

    // Player id 0, another instance and a record of four fields are all refused. Two of them carry
    // counter 99, so the 13 below proves that they left no trace.
    EXPECT_FALSE(apply("F|55|0|4|1"));
    EXPECT_FALSE(apply("F|56|9|99|1"));
    EXPECT_FALSE(apply("F|55|9|99"));
    EXPECT_EQ(client.players[0].attackCounter, 13);
}

TEST_F(RealtimeRecords, EnemyMotions) {
    addEnemy(31, 1.0f, 1.0f);
    addEnemy(32, 2.0f, 2.0f);
    addEnemy(33, 3.0f, 3.0f);
    client.killedEnemyIds.insert(33);
    client.enemies[2].alive = true;  // stale flag: the kill list wins

    // Of the six entries, 31 moves with its direction cut from 9 to 7. "32,5,6" is dropped for
    // having three values, 33 is on the kill list, 99 is unknown and 0 is no valid id. The last
    // entry moves 32 to room 4 with direction 0.
    EXPECT_TRUE(apply("M|55|4|31,10.5,20.25,9;32,5,6;33,7,8,1;99,1,1,1;0,1,1,1;32,x,y,-3"));
    EXPECT_EQ(client.enemies[0].roomIndex, 4);
    EXPECT_FLOAT_EQ(client.enemies[0].x, 10.5f);
    EXPECT_FLOAT_EQ(client.enemies[0].y, 20.25f);
    EXPECT_EQ(client.enemies[0].dir8, 7);
    // 32 moved only by its 4-value entry, whose numbers are unreadable: position kept.
    EXPECT_EQ(client.enemies[1].roomIndex, 4);
    EXPECT_FLOAT_EQ(client.enemies[1].x, 2.0f);
    EXPECT_FLOAT_EQ(client.enemies[1].y, 2.0f);
    EXPECT_EQ(client.enemies[1].dir8, 0);
    // 33 is known killed: not moved.
    EXPECT_FALSE(client.enemies[2].alive);
    // Though it is not moved, the entry is put right: the stale flag goes and its 40 hit points
    // become 0.
    EXPECT_EQ(client.enemies[2].hp, 0);
    EXPECT_FLOAT_EQ(client.enemies[2].x, 3.0f);
    EXPECT_EQ(client.enemies[2].roomIndex, 1);
    ASSERT_EQ(client.enemies.size(), 3u) << "motions never create enemies";

    EXPECT_FALSE(apply("M|55|4|33,7,8,1"));  // nothing moved
    EXPECT_FALSE(apply("M|56|4|31,0,0,0"));  // another instance
    EXPECT_FLOAT_EQ(client.enemies[0].x, 10.5f);
}

TEST_F(RealtimeRecords, EnemyDeathThenUpdate) {
    addEnemy(31, 1.0f, 1.0f);
    // A known enemy stays in the list and is only marked dead, so its index does not change.
    EXPECT_TRUE(apply("D|55|31|1"));
    EXPECT_FALSE(client.enemies[0].alive);
    EXPECT_EQ(client.enemies[0].hp, 0);

    EXPECT_TRUE(apply("D|55|40|3"));  // unknown: a killed placeholder
    ASSERT_EQ(client.enemies.size(), 2u);
    const RealtimeEnemyState placeholder = client.enemies[1];
    // The record gives just the id and the room. The rest are defaults, such as direction 2 and a
    // part maximum of 160, until a full update fills them in.
    EXPECT_EQ(placeholder.netId, 40);
    EXPECT_EQ(placeholder.roomIndex, 3);
    EXPECT_EQ(placeholder.type, 0);
    EXPECT_FLOAT_EQ(placeholder.x, 0.0f);
    EXPECT_EQ(placeholder.hp, 0);
    EXPECT_EQ(placeholder.maxHp, 1);
    EXPECT_FALSE(placeholder.alive);
    EXPECT_EQ(placeholder.dir8, 2);
    EXPECT_EQ(placeholder.part3MaxHp, 160);

    // The update arrives after the death. Type and position are taken over, but its 80 hit points
    // are not: an id on the kill list stays dead whatever order the datagrams come in.
    EXPECT_TRUE(apply("N|55|40|3|6|50|60|80|100|1|1|5|x"));
    ASSERT_EQ(client.enemies.size(), 2u);
    EXPECT_FALSE(client.enemies[1].alive);
    EXPECT_EQ(client.enemies[1].hp, 0);
    EXPECT_EQ(client.enemies[1].type, 6);
    EXPECT_FLOAT_EQ(client.enemies[1].x, 50.0f);

    EXPECT_FALSE(apply("D|55|0|3"));
    EXPECT_FALSE(apply("D|56|41|3"));
    EXPECT_FALSE(apply("D|55|41"));
    // The refused records named 0 and 41; neither reached the kill list.
    EXPECT_EQ(client.killedEnemyIds, (std::unordered_set<std::int64_t>{31, 40}));
}

TEST_F(RealtimeRecords, EnemyUpdates) {
    // Twelve fields are enough for an update. The parts are read only when all six of their values
    // are there, at 18 fields, so this one keeps the defaults of 100 and 160.
    EXPECT_TRUE(apply("N|55|50|2|5|10|20|40|60|1|2|3|x"));  // 13 fields: default components
    ASSERT_EQ(client.enemies.size(), 1u);
    EXPECT_TRUE(client.enemies[0].alive);
    EXPECT_EQ(client.enemies[0].hp, 40);
    EXPECT_EQ(client.enemies[0].part1Hp, 100);
    EXPECT_EQ(client.enemies[0].part3Hp, 160);

    // The same id updates the entry in place. The six values at the end are hit points and maximum
    // for each of the three parts in turn.
    EXPECT_TRUE(apply("N|55|50|2|5|11|21|30|60|1|2|3|300|400|280|300|260|300"));  // 18 fields
    ASSERT_EQ(client.enemies.size(), 1u);
    EXPECT_EQ(client.enemies[0].hp, 30);
    EXPECT_FLOAT_EQ(client.enemies[0].x, 11.0f);
    EXPECT_EQ(client.enemies[0].part1Hp, 300);
    EXPECT_EQ(client.enemies[0].part1MaxHp, 400);
    EXPECT_EQ(client.enemies[0].part3MaxHp, 300);

    // An update with 0 hit points counts as a death: the id joins the kill list with no death
    // record, so later updates cannot revive the enemy.
    EXPECT_TRUE(apply("N|55|51|2|5|1|1|0|60|1|2|3"));  // 12 fields, no hit points left
    ASSERT_EQ(client.enemies.size(), 2u);
    EXPECT_FALSE(client.enemies[1].alive);
    EXPECT_EQ(client.killedEnemyIds.count(51), 1u);

    // Too few fields, another instance and id 0 each return before anything is added, so the list
    // stays at two.
    EXPECT_FALSE(apply("N|55|52|2|5|1|1|10|60|1|2"));  // 11 fields
    EXPECT_FALSE(apply("N|56|52|2|5|1|1|10|60|1|2|3"));
    EXPECT_FALSE(apply("N|55|0|2|5|1|1|10|60|1|2|3"));
    EXPECT_EQ(client.enemies.size(), 2u);
}

TEST_F(RealtimeRecords, OtherTextsGoToTheSnapshotParser) {
    EXPECT_TRUE(apply("W|55|0|0|8"));
    EXPECT_EQ(client.authorityId, 8);
    EXPECT_FALSE(apply(""));
    EXPECT_FALSE(apply("W"));
    // Alone, the handshake answer reaches the snapshot parser and changes nothing.
    EXPECT_FALSE(apply("O|55|7"));
    // Split at the bars alone, this text has seven fields, one fewer than the objective events
    // above. The snapshot parser reads it line by line, and the second line brings the authority
    // 9.
    EXPECT_TRUE(apply("O|55|7\nW|55|0|0|9"));  // not an event: read as a snapshot
    EXPECT_EQ(client.authorityId, 9);
}

}  // namespace
}  // namespace vn
