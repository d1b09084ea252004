// The account, operative bay and hub frames the entry screens hand to the renderer.
#include <gtest/gtest.h>

#include "core/ui_screen.h"
#include "game/entry/online_entry_frame_game.h"
#include "render/frame_common.h"
#include "test_support.h"

namespace vn {
namespace {

// Members are built in the order they are declared, so the environment variable is set before the
// client is constructed, and it outlives the client on the way down. Keep `api` first. Tests write
// straight into `client` and `online`, then read the result from `frame`.
struct EntryFrameFixture {
    test::ScopedEnv api{"VANTREL_API_URL", "http://127.0.0.1:9/api.php"};
    OnlineClient client;
    OnlineRuntimeState online;
    Ui3DGLFrame frame;

    // Returns the filler's own answer: true when it handles the screen, false when the caller
    // must. The same frame is passed each time, so a test that fills twice has to reset it in
    // between or old values may pass for new ones.
    bool fill(UiScreen screen, int selection = 0) {
        return fillOnlineEntryFrame(frame, static_cast<int>(screen), selection, client, online, "STATUS", "PARTY");
    }
};

TEST(OnlineEntryFrame, OtherScreensAreLeftToTheCaller) {
    EntryFrameFixture f;
    EXPECT_FALSE(f.fill(UiScreen::OnlineSafeRoom));
    EXPECT_FALSE(f.fill(UiScreen::Friends));
    // Compared with a freshly built frame, not a fixed number, so the check holds whatever the
    // default is: a refused screen must leave the frame as it was.
    EXPECT_EQ(f.frame.screen, Ui3DGLFrame{}.screen);
    EXPECT_TRUE(f.frame.onlineStatus.empty());
}

TEST(OnlineEntryFrame, AccountScreenCarriesTheFields) {
    EntryFrameFixture f;
    f.online.emailInput = "pilot@example.org";
    f.online.passwordInput = "pw";
    f.online.rememberEmail = true;
    ASSERT_TRUE(f.fill(UiScreen::OnlineAccount));
    EXPECT_EQ(f.frame.screen, 1);
    ASSERT_EQ(f.frame.controls.size(), 6u);
    EXPECT_EQ(f.frame.controls[0].value, "pilot@example.org");
    EXPECT_EQ(f.frame.controls[1].value, "pw");
    // The control carries the password's real text, and this flag is what tells it apart from a
    // plain field.
    EXPECT_TRUE(f.frame.controls[1].masked);
    EXPECT_EQ(f.frame.controls[2].value, "YES");
    EXPECT_TRUE(f.frame.controls[0].selected);
    EXPECT_EQ(f.frame.onlineStatus, "STATUS");
}

TEST(OnlineEntryFrame, OperativeBayWithoutOperativesFillsOnlyCountsAndForm) {
    EntryFrameFixture f;
    f.client.characterSlotMax = 4;
    // The open form is what gives the three controls below, with the typed name in the first.
    f.online.characterCreateOpen = true;
    f.online.characterNameInput = "WREN";
    ASSERT_TRUE(f.fill(UiScreen::OperativeBay));
    EXPECT_TRUE(f.frame.createMode);
    ASSERT_EQ(f.frame.controls.size(), 3u);
    EXPECT_EQ(f.frame.controls[0].value, "WREN");
    EXPECT_EQ(f.frame.controls[2].label, "BACK TO LOGIN");
    EXPECT_EQ(f.frame.operativeCount, 0);
    EXPECT_EQ(f.frame.operativeSlotsUsed, 0);
    EXPECT_EQ(f.frame.operativeSlotsMax, 4);
    EXPECT_TRUE(f.frame.operativeName.empty());
    // With no operative to read from, the level keeps the frame's default.
    EXPECT_EQ(f.frame.operativeLevel, Ui3DGLFrame{}.operativeLevel);
}

// The index 6 is past a list of two, so it is clamped to 1 and WREN's values fill the frame.
// KESTREL keeps default numbers, so reading the wrong entry would show.
TEST(OnlineEntryFrame, OperativeBayShowsTheClampedOperative) {
    EntryFrameFixture f;
    OnlineCharacterSummary a;
    a.id = 11;
    a.name = "KESTREL";
    OnlineCharacterSummary b;
    b.id = 12;
    b.name = "WREN";
    b.equippedTitle = "WARDEN";
    b.level = 9;
    b.safeRoomLevel = 3;
    b.scrap = 4250;
    b.extracts = 7;
    b.deaths = 2;
    b.bodyColor = 40;  // out of the palette: clamped to the last entry
    b.armorColor = 2;
    b.helmetColor = 5;
    b.glowColor = 9;
    // The two skin ids differ so that a mix-up shows: the preview must take 901, the player's.
    b.playerSkinId = 901;
    b.weaponSkinId = 77;
    f.client.characters = {a, b};
    f.online.characterIndex = 6;
    ASSERT_TRUE(f.fill(UiScreen::OperativeBay));
    EXPECT_EQ(f.frame.selectedOperative, 1);
    EXPECT_EQ(f.frame.operativeCount, 2);
    EXPECT_EQ(f.frame.operativeName, "WREN");
    EXPECT_EQ(f.frame.operativeTitle, "WARDEN");
    EXPECT_EQ(f.frame.operativeLevel, 9);
    EXPECT_EQ(f.frame.operativeBaseLevel, 3);
    EXPECT_EQ(f.frame.operativeScrap, 4250);
    EXPECT_EQ(f.frame.operativeExtracts, 7);
    EXPECT_EQ(f.frame.operativeDeaths, 2);
    EXPECT_EQ(f.frame.previewLook.primaryColor, cosmeticPaletteRgb(11));
    EXPECT_EQ(f.frame.previewLook.secondaryColor, cosmeticPaletteRgb(2));
    // Helmet and glow colours travel as palette indices in slots 0 and 7, while body and armour
    // arrive as looked-up RGB values.
    EXPECT_EQ(f.frame.previewLook.paletteSlots[0], 5);
    EXPECT_EQ(f.frame.previewLook.paletteSlots[7], 9);
    EXPECT_EQ(f.frame.previewSkinId, 901);
}

// Filled twice: first with no chat and no party, where deploying is enabled, then as a member of a
// party led by someone else.
TEST(OnlineEntryFrame, HubShowsOnlyTheNewestChatLineAndThePartyState) {
    EntryFrameFixture f;
    f.client.characterId = 77;
    f.client.characterName = "KESTREL";
    f.client.channel = 3;
    f.client.onlineCount = 128;
    f.client.scrap = 2450;
    f.client.mailbox.resize(2);
    f.online.chatScope = 2;
    f.online.chatInput = "on my way";
    ASSERT_TRUE(f.fill(UiScreen::GlobalWorld));
    EXPECT_TRUE(f.frame.chatLines.empty());
    ASSERT_EQ(f.frame.controls.size(), 10u);
    EXPECT_EQ(f.frame.controls[8].label, "DEPLOY WAREHOUSE 13 // CO-OP");
    EXPECT_TRUE(f.frame.controls[8].enabled);

    // Entries run from oldest to newest, so the last one is shown; its "party" scope becomes the
    // [P] prefix.
    f.client.chat = {OnlineChatEntry{1, "global", "ONYX", "old", 3}, OnlineChatEntry{2, "party", "WREN", "go", 3}};
    f.client.partyId = 9;
    // The leader is 80 and this character is 77, so deploying stays disabled although both members
    // are online and this one is ready.
    f.client.partyLeaderId = 80;
    OnlinePartyMember me;
    me.id = 77;
    me.online = true;
    me.ready = true;
    OnlinePartyMember lead;
    lead.id = 80;
    lead.online = true;
    f.client.partyMembers = {me, lead};
    // Starts from an empty frame so that nothing left by the first fill can satisfy the checks
    // below.
    f.frame = Ui3DGLFrame{};
    ASSERT_TRUE(f.fill(UiScreen::GlobalWorld));
    EXPECT_EQ(f.frame.screen, 3);
    EXPECT_EQ(f.frame.characterName, "KESTREL");
    EXPECT_EQ(f.frame.channel, 3);
    EXPECT_EQ(f.frame.onlineCount, 128);
    EXPECT_EQ(f.frame.scrap, 2450);
    EXPECT_EQ(f.frame.dropboxCount, 2);
    ASSERT_EQ(f.frame.controls.size(), 10u);
    EXPECT_EQ(f.frame.controls[0].value, "on my way");
    EXPECT_EQ(f.frame.controls[1].value, "PARTY");
    ASSERT_EQ(f.frame.chatLines.size(), 1u);
    EXPECT_EQ(f.frame.chatLines[0], "[P] WREN: go");
    // A member of another's party waits for the leader to deploy.
    EXPECT_EQ(f.frame.controls[8].label, "WAIT FOR PARTY LEADER TO DEPLOY");
    EXPECT_FALSE(f.frame.controls[8].enabled);
}

// A row carries the whole name: the drawing cuts it where its column ends.
TEST(OnlineEntryFrame, PlayerRowsCarryTheWholeName) {
    EntryFrameFixture f;
    OnlinePlayerInfo p;
    // The string is 31 bytes long, and byte 28 is the first half of a two-byte character, so a cut
    // there by bytes would leave broken UTF-8. Comparing the label with the full name catches any
    // shortening.
    p.name = std::string(27, 'a') + "\xC3\xA9\xC3\xA9";  // 29 characters, the 28th two bytes long
    p.level = 4;
    p.channel = 2;
    f.client.players = {p};
    ASSERT_TRUE(f.fill(UiScreen::Players, 0));
    ASSERT_EQ(f.frame.controls.size(), 4u);  // the row, PREV, NEXT, CLOSE
    EXPECT_EQ(f.frame.controls[0].label, p.name);
    EXPECT_TRUE(f.frame.controls[0].selected);
    EXPECT_TRUE(f.frame.controls[0].enabled);
    EXPECT_EQ(f.frame.listTitle, "ONLINE / PLAYERS");
    EXPECT_EQ(f.frame.listSubtitle, "PLAYERS FROM ALL CHANNELS // SELECT FOR SOCIAL ACTIONS");
}

}  // namespace
}  // namespace vn
