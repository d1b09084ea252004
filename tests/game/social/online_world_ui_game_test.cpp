// The chat and party panels of an online world's scene frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/social/online_world_ui_game.h"
#include "test_support.h"

namespace vn {
namespace {

// Checks what fillOnlineWorldUi copies from the chat and party records into a scene frame. A case
// sets up records in the fixture, fills one frame and compares the frame's fields; the header text
// is checked by a direct call instead. The fixture starts with the safe room active, so a case
// about another state must change the flags before it calls fill(). The environment setting is
// declared ahead of the client because members are constructed in that order, which puts the
// setting in place first.
struct OnlineWorldFixture {
    test::ScopedEnv api{"VANTREL_API_URL", "http://127.0.0.1:9/api.php"};
    OnlineClient client;
    OnlineRuntimeState online;

    OnlineWorldFixture() { online.onlineSafeRoomActive = true; }

    // Entries go to the back of the list, so the order of the calls is the order of the chat,
    // newest last. The cases about the last seven entries count on that.
    void chat(const std::string& scope, const std::string& sender, const std::string& message) {
        OnlineChatEntry entry;
        entry.scope = scope;
        entry.sender = sender;
        entry.message = message;
        client.chat.push_back(entry);
    }

    // The returned reference points into the vector: the next call may move the elements and leave
    // it dangling, so use it before adding another member.
    OnlinePartyMember& member(std::int64_t id, const std::string& name, int level, int hp, int maxHp, bool ready,
                              bool isOnline) {
        OnlinePartyMember m;
        m.id = id;
        m.name = name;
        m.level = level;
        m.hp = hp;
        m.maxHp = maxHp;
        m.ready = ready;
        m.online = isOnline;
        client.partyMembers.push_back(m);
        return client.partyMembers.back();
    }

    // Starts from a new frame each time, so whatever differs from a default frame was written by
    // the one fill.
    Scene3DGLFrame fill() {
        Scene3DGLFrame frame;
        fillOnlineWorldUi(frame, online, client);
        return frame;
    }
};

TEST(OnlineWorldUi, OfflineWritesNothing) {
    OnlineWorldFixture f;
    // The records below are enough for an open entry, a chat line and a party of two, so the empty
    // frame comes from this flag and not from a lack of data.
    f.online.onlineSafeRoomActive = false;
    f.online.chatScope = 2;
    f.online.chatEntryOpen = true;
    f.online.chatInput = "draft";
    f.chat("global", "kes", "hello");
    f.client.partyId = 4;
    f.member(1, "A", 3, 10, 10, true, true);
    f.member(2, "B", 3, 10, 10, true, true);
    const Scene3DGLFrame frame = f.fill();
    EXPECT_FALSE(frame.chatTyping);
    EXPECT_TRUE(frame.chatInput.empty());
    EXPECT_TRUE(frame.chatLines.empty());
    EXPECT_FALSE(frame.partyVisible);
    EXPECT_TRUE(frame.partyLines.empty());
}

TEST(OnlineWorldUi, HeaderNamesTheScopeAndTheWhisperTarget) {
    struct Case {
        int scope;
        const char* target;
        const char* header;
    };
    // Scopes outside 0..4 fall back to GLOBAL. The row with 5 also has a target, which shows that
    // a name alone does not bring up WHISPER; scope 4 without a name ends right after the word,
    // with no trailing space.
    const Case cases[] = {
        {0, "", "CHAT // GLOBAL"},   {1, "", "CHAT // CHANNEL"},         {2, "", "CHAT // PARTY"},
        {3, "", "CHAT // TRADE"},    {4, "", "CHAT // WHISPER"},          {4, "VEX", "CHAT // WHISPER VEX"},
        {5, "VEX", "CHAT // GLOBAL"}, {-1, "", "CHAT // GLOBAL"},
    };
    for (const Case& c : cases) EXPECT_EQ(chatHeaderText(c.scope, c.target), c.header) << c.scope << " " << c.target;
}

// The frame carries the entry's state and the line being typed, folded or not: whether the panel
// is folded is the frame's record of what shows.
TEST(OnlineWorldUi, CopiesTheEntryState) {
    const struct {
        bool hidden;
        bool typing;
    } cases[] = {{false, true}, {false, false}, {true, false}};
    // The folded row expects the same values as the unfolded one that is not typing: folding must
    // not blank the draft.
    for (const auto& c : cases) {
        OnlineWorldFixture f;
        f.online.chatPanelHidden = c.hidden;
        f.online.chatEntryOpen = c.typing;
        f.online.chatInput = "on my way";
        const Scene3DGLFrame frame = f.fill();
        EXPECT_EQ(frame.chatTyping, c.typing) << c.hidden << c.typing;
        EXPECT_EQ(frame.chatInput, "on my way");
    }
}

TEST(OnlineWorldUi, EntryLinesTagTheScopeInUpperCase) {
    OnlineWorldFixture f;
    f.chat("global", "kes", "hi");
    f.chat("party", "vex", "ready?");
    f.chat("", "sys", "maintenance");
    f.chat("\xC3\xA9t\xC3\xA9", "x", "y");  // a multi-byte first character is kept whole
    const Scene3DGLFrame frame = f.fill();
    ASSERT_EQ(frame.chatLines.size(), 4u);
    EXPECT_EQ(frame.chatLines[0], "[G] kes: hi");
    EXPECT_EQ(frame.chatLines[1], "[P] vex: ready?");
    // An entry without a scope still gets a tag, so its line keeps the same shape as the others.
    EXPECT_EQ(frame.chatLines[2], "[?] sys: maintenance");
    // The tag is one character of two bytes; taking only the first byte would leave broken UTF-8.
    // Upper-casing turns g into G and p into P but leaves this letter as it came.
    EXPECT_EQ(frame.chatLines[3], "[\xC3\xA9] x: y");
}

TEST(OnlineWorldUi, ShowsOnlyTheLastSevenEntries) {
    OnlineWorldFixture f;
    for (int i = 0; i < 10; ++i) f.chat("global", "p" + std::to_string(i), "m");
    const Scene3DGLFrame frame = f.fill();
    std::vector<std::string> expected;
    // Of p0 to p9 the last seven are p3 to p9, oldest first. Each takes one line, so seven lines
    // stay under the limit of eight and only the limit on entries is at work here.
    for (int i = 3; i < 10; ++i) expected.push_back("[G] p" + std::to_string(i) + ": m");
    EXPECT_EQ(frame.chatLines, expected);
}

TEST(OnlineWorldUi, LastSevenEntriesWrappedAt47KeepTheLastEightLines) {
    OnlineWorldFixture f;
    f.chat("trade", "old", "dropped: only the last seven entries are read");
    // Seven entries: five of one line and two that wrap into 4 lines each, 13 lines in all.
    const std::string longMessage = std::string(20, 'a') + " " + std::string(30, 'b') + " " +
                                    std::string(30, 'c') + " " + std::string(30, 'd');
    for (int i = 0; i < 5; ++i) f.chat("global", "s" + std::to_string(i), "short");
    f.chat("party", "vex", longMessage);
    f.chat("whisper", "kes", longMessage);
    const Scene3DGLFrame frame = f.fill();
    // The tag and name take 9 characters, so the first line holds 29; a space and the 30 b's would
    // make 60, over 47, and the line breaks there. Two runs of 30 with a space make 61, so each
    // later run stands alone. Of the 13 lines the five short ones come first and drop out, which
    // leaves these eight.
    const std::vector<std::string> expected = {
        "[P] vex: " + std::string(20, 'a'), std::string(30, 'b'), std::string(30, 'c'), std::string(30, 'd'),
        "[W] kes: " + std::string(20, 'a'), std::string(30, 'b'), std::string(30, 'c'), std::string(30, 'd'),
    };
    ASSERT_EQ(frame.chatLines.size(), 8u);
    EXPECT_EQ(frame.chatLines, expected);
}

TEST(OnlineWorldUi, ChatCutInsideACharacterKeepsTheRestOfItsLine) {
    OnlineWorldFixture f;
    // In UTF-8, E2 announces three bytes and only two are there. Below, E9 also announces three
    // but a space follows it, and F0 announces four with three present. The wrapping must neither
    // drop these bytes nor swallow the text after them.
    f.chat("global", "a", "cut \xE2\x82");
    f.chat("global", "b", "lone \xE9 lead then text");
    f.chat("global", "c", "cut four \xF0\x9F\x94");
    const Scene3DGLFrame frame = f.fill();
    const std::vector<std::string> expected = {"[G] a: cut \xE2\x82", "[G] b: lone \xE9 lead then text",
                                               "[G] c: cut four \xF0\x9F\x94"};
    EXPECT_EQ(frame.chatLines, expected);
}

TEST(OnlineWorldUi, PartyRowsShowLeaderLevelHealthAndReadiness) {
    OnlineWorldFixture f;
    f.client.partyId = 12;
    // The leader's mark goes by id, not by position in the list: the row of member 7 gets the "L
    // // " prefix.
    f.client.partyLeaderId = 7;
    f.member(7, "KESTREL", 14, 80, 116, true, true);
    f.member(8, "VEX", 9, 40, 100, false, true);
    // With no maximum health the row shows the level alone, not "HP 0/0".
    f.member(9, "ORIN", 3, 0, 0, true, false);
    const Scene3DGLFrame frame = f.fill();
    EXPECT_TRUE(frame.partyVisible);
    EXPECT_EQ(frame.partySize, 3);
    EXPECT_EQ(frame.partyReady, 1);  // ORIN is ready but offline
    struct Row {
        const char* text;
        const char* value;
        const char* detail;
        bool maxed;
    };
    // Being offline comes before readiness: ORIN is ready but reads OFF and is not highlighted.
    // Only a member who is both online and ready gets READY with maxed set, the same rule that
    // makes partyReady 1 while partySize counts all three.
    const Row rows[] = {
        {"L // KESTREL", "LV14 // HP 80/116", "READY", true},
        {"VEX", "LV9 // HP 40/100", "WAIT", false},
        {"ORIN", "LV3", "OFF", false},
    };
    // Stops the test on a wrong count, since the loop below indexes three rows.
    ASSERT_EQ(frame.partyLines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const PanelLine3DGL& line = frame.partyLines[i];
        EXPECT_EQ(line.text, rows[i].text);
        EXPECT_EQ(line.value, rows[i].value);
        EXPECT_EQ(line.detail, rows[i].detail);
        EXPECT_EQ(line.maxed, rows[i].maxed) << i;
        EXPECT_FALSE(line.selected);
        EXPECT_TRUE(line.enabled);
    }
}

// In a co-op mission the party list is the squad that deployed: a member who stayed in the room,
// ready or not, is neither listed nor counted; one the mission listed before and no longer does
// (who left it) still is, as the party's panel in its own room counts it; before the mission's
// members are known, the party.
TEST(OnlineWorldUi, InAMissionThePartyListCountsTheSquadThatDeployed) {
    struct Case {
        const char* name;
        bool mission;
        std::vector<std::int64_t> deployed;
        int size, ready;
        std::vector<std::string> rows;
        std::vector<std::int64_t> squad{};  // every member the mission listed so far
    };
    // Rows without a last list have an empty squad. With {7} deployed the count is still 2,
    // because the player, id 8, is counted even when the mission's list lacks them. With {8}
    // deployed and squad {7, 8}, KESTREL stays listed and ORIN, who is in neither list, does not.
    const Case cases[] = {
        {"in the room", false, {}, 3, 3, {"L // KESTREL", "VEX", "ORIN"}},
        {"ORIN stayed behind", true, {7, 8}, 2, 2, {"L // KESTREL", "VEX"}},
        {"the member list not read yet", true, {}, 3, 3, {"L // KESTREL", "VEX", "ORIN"}},
        {"the player missing from the list", true, {7}, 2, 2, {"L // KESTREL", "VEX"}},
        {"ORIN left the mission since", true, {7, 8}, 3, 2, {"L // KESTREL", "VEX", "ORIN"}, {7, 8, 9}},
        {"ORIN stayed behind, KESTREL left since", true, {8}, 2, 2, {"L // KESTREL", "VEX"}, {7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWorldFixture f;
        // The two flags are set as opposites, so a case is either in the room or in a mission.
        f.online.onlineSafeRoomActive = !c.mission;
        f.online.onlineMissionActive = c.mission;
        f.client.characterId = 8;
        f.client.partyId = 12;
        f.client.partyLeaderId = 7;
        f.member(7, "KESTREL", 14, 80, 116, true, true);
        f.member(8, "VEX", 9, 40, 100, true, true);
        f.member(9, "ORIN", 3, 50, 100, true, true);
        f.online.missionSquadIds = c.squad;
        // Index 2 is ORIN, the third member added above. Where the squad includes 9 this gives
        // three listed and two ready; where it does not, ORIN is left out whatever the flag says.
        if (!c.squad.empty()) f.client.partyMembers[2].ready = false;  // ORIN home again, stood down
        for (const std::int64_t id : c.deployed) {
            OnlineMissionMember m;
            // Only the id is filled in, so matching a mission member to a party member can rest on
            // nothing else.
            m.id = id;
            f.client.missionMembers.push_back(m);
        }
        const Scene3DGLFrame frame = f.fill();
        EXPECT_TRUE(frame.partyVisible);
        EXPECT_EQ(frame.partySize, c.size);
        EXPECT_EQ(frame.partyReady, c.ready);
        std::vector<std::string> rows;
        for (const PanelLine3DGL& line : frame.partyLines) rows.push_back(line.text);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(OnlineWorldUi, NoPartyPanelWithoutAPartyOfTwo) {
    struct Case {
        const char* name;
        std::int64_t partyId;
        int members;
    };
    // The panel needs both a party id and at least two members: one member with an id is too few,
    // and three members without an id do not count as a party.
    const Case cases[] = {{"party of one", 5, 1}, {"no party id", 0, 3}, {"empty", 5, 0}};
    for (const Case& c : cases) {
        OnlineWorldFixture f;
        f.client.partyId = c.partyId;
        for (int i = 0; i < c.members; ++i) f.member(i + 1, "M", 1, 1, 1, true, true);
        const Scene3DGLFrame frame = f.fill();
        EXPECT_FALSE(frame.partyVisible) << c.name;
        EXPECT_EQ(frame.partySize, 0) << c.name;
        EXPECT_TRUE(frame.partyLines.empty()) << c.name;
    }
}

}  // namespace
}  // namespace vn
