// The other operatives of a co-op mission as the session reports them: which of them the enemies
// of this game may go for (in this room, standing or not), and how many operatives the mission's
// header line counts in the instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/service/online_mission_partners.h"

namespace vn {
namespace {

constexpr std::int64_t SELF = 5;

RealtimePlayerState sessionPlayer(std::int64_t id, int room, int hp, const std::string& state) {
    RealtimePlayerState p;
    p.playerId = id;
    p.roomIndex = room;
    p.x = 100.0f + static_cast<float>(id);
    p.y = 200.0f;
    p.aimX = 0.0f;
    p.aimY = -2.0f;
    p.hp = hp;
    p.state = state;
    return p;
}

TEST(MissionPartners, ThePartnersInThisRoomWithWhetherTheyStand) {
    const std::vector<RealtimePlayerState> players = {
        sessionPlayer(SELF, 3, 100, "alive"),   // this game's own: never a partner
        sessionPlayer(7, 3, 80, "alive"),       // standing
        sessionPlayer(8, 3, 0, "alive"),        // out of hit points
        sessionPlayer(9, 3, 40, "downed"),      // downed
        sessionPlayer(10, 4, 100, "alive"),     // another room
        sessionPlayer(0, 3, 100, "alive"),      // no id
    };
    const std::vector<MissionOperative> partners = sessionPartners(players, SELF, 3);
    ASSERT_EQ(partners.size(), 3u);
    EXPECT_EQ(partners[0].id, 7);
    EXPECT_TRUE(partners[0].standing);
    EXPECT_FLOAT_EQ(partners[0].look.pos.x, 107.0f);
    EXPECT_FLOAT_EQ(partners[0].look.aimDir.y, -1.0f);
    EXPECT_TRUE(partners[0].look.flashlightOn);  // not relayed: taken as on
    EXPECT_EQ(partners[1].id, 8);
    EXPECT_FALSE(partners[1].standing);
    EXPECT_EQ(partners[2].id, 9);
    EXPECT_FALSE(partners[2].standing);
    // Rooms past the last one are the session's room 0.
    EXPECT_EQ(sessionPartners({sessionPlayer(7, 0, 80, "alive")}, SELF, 14).size(), 1u);
}

TEST(MissionPartners, TheHeaderCountsTheOperativesOfTheInstance) {
    OnlineMissionMember leader;
    leader.id = 7;
    OnlineMissionMember self;
    self.id = SELF;
    struct Case {
        const char* name;
        int partySize;
        std::vector<RealtimePlayerState> players;
        std::vector<OnlineMissionMember> members;
        int count;
        const char* header;
    };
    const Case cases[] = {
        {"alone", 1, {}, {self}, 1, "ONLINE CO-OP // INSTANCE #41 // 1 OPERATIVE // NORMAL"},
        {"the leader already in, by the service", 1, {}, {leader, self}, 2,
         "ONLINE CO-OP // INSTANCE #41 // 2 OPERATIVES // NORMAL"},
        {"a partner the session lists", 1, {sessionPlayer(7, 1, 100, "alive")}, {}, 2,
         "ONLINE CO-OP // INSTANCE #41 // 2 OPERATIVES // NORMAL"},
        {"listed by both, counted once", 1, {sessionPlayer(7, 1, 100, "alive"), sessionPlayer(SELF, 1, 100, "alive")},
         {leader, self}, 2, "ONLINE CO-OP // INSTANCE #41 // 2 OPERATIVES // NORMAL"},
        {"a downed partner is still in the instance", 1, {sessionPlayer(7, 1, 0, "downed")}, {}, 2,
         "ONLINE CO-OP // INSTANCE #41 // 2 OPERATIVES // NORMAL"},
        {"the service's party size when it knows more", 3, {}, {}, 3,
         "ONLINE CO-OP // INSTANCE #41 // 3 OPERATIVES // NORMAL"},
    };
    for (const Case& c : cases) {
        const int count = instanceOperativeCount(SELF, c.partySize, c.players, c.members);
        EXPECT_EQ(count, c.count) << c.name;
        EXPECT_EQ(coopHeaderLine(41, count, "NORMAL"), c.header) << c.name;
    }
}

}  // namespace
}  // namespace vn
