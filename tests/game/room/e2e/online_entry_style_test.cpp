// The style locker's clicks on a real game object against the fake service: tabs, grid pages,
// equipping and unequipping skins and titles, and saving one colour slot.
#include <gtest/gtest.h>

#include <string>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "game/game.h"
#include "game/inventory/gear_controls.h"
#include "../../e2e/game_fixture.h"
#include "test_support.h"

namespace vn {
namespace {

// Drives the locker by canvas points alone: each click goes straight to the pointer handler, its
// requests are settled, and the test then reads the style array, the status words and the bodies
// the fake service received. Answers are staged before the click that needs them, and a later
// answer for a route takes the place of the earlier one. The constants index the style array,
// whose field 0 holds the chosen colour slot.
constexpr std::size_t STYLE_TAB_FIELD = 1;
constexpr std::size_t STYLE_SKIN_PAGE_FIELD = 2;
constexpr std::size_t STYLE_SKIN_FIELD = 5;
constexpr std::size_t STYLE_TITLE_FIELD = 7;

class OnlineStyleLockerClicks : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    // Declared after fx because it refers to the service fx owns; members are built in the order
    // they are declared.
    test::FakeOnlineService& service = *fx.service;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel style locker test"));
        // Signed in by setting the fields directly, so no login request shows up among those the
        // tests count.
        game().onlineClient.token = "tok";
        game().onlineClient.characterId = 77;
        // The character panel shown on its style page, where these presses land.
        game().core.inventoryOpen = true;
        game().safeRoomUi.stationPanel = PANEL_CHARACTER;
        game().safeRoomUi.stationSelection = CHARACTER_PAGE_STYLE;
    }
    Game& game() { return *fx.game; }
    // A click, and the answers to what it asked the service.
    void click(float x, float y, unsigned char button = SDL_BUTTON_LEFT) {
        // Settling before returning lets a test check the outcome on its next line, with no frames
        // to run.
        game().handleCharacterStylePointer(x, y, button);
        EXPECT_TRUE(test::settleOnlineRequests(game()));
    }
    std::array<std::int32_t, 8>& style() { return game().safeRoomUi.characterStyle; }
    // Fills the client's own copy without asking the service. Ids run from 900, so a count of 9
    // gives 900 to 908.
    void ownSkins(int count, int equipped) {
        auto& c = game().onlineClient.customization;
        c.ownedPlayerSkins.clear();
        for (int i = 0; i < count; ++i) c.ownedPlayerSkins.push_back({900 + i, "reward"});
        c.playerSkinId = equipped;
    }
};

TEST_F(OnlineStyleLockerClicks, SkinGridPagesEquipAndUnequip) {
    ownSkins(9, 903);
    // Opening the tab also moves the choice to the worn skin, 903, which the test never chose
    // itself.
    click(40, 70);  // operative skins tab
    EXPECT_EQ(style()[STYLE_TAB_FIELD], 0);
    EXPECT_EQ(style()[STYLE_SKIN_FIELD], 903);
    click(330, 280);  // next page: ten entries make two
    EXPECT_EQ(style()[STYLE_SKIN_PAGE_FIELD], 1);
    // Already on the last page, so the page number must stay at 1.
    click(330, 280);
    EXPECT_EQ(style()[STYLE_SKIN_PAGE_FIELD], 1);
    // Nine skins and one further entry make ten. The first page takes nine of them, up to 907,
    // which leaves 908 in the first cell here.
    click(300, 120);  // page 2, cell 0: the ninth skin
    EXPECT_EQ(style()[STYLE_SKIN_FIELD], 908);
    click(400, 120);  // an empty cell
    EXPECT_EQ(style()[STYLE_SKIN_FIELD], 908);
    click(300, 120, SDL_BUTTON_RIGHT);
    click(250, 280);  // previous page
    EXPECT_EQ(style()[STYLE_SKIN_PAGE_FIELD], 0);

    // The locker opens on the worn skin: equipping it keeps it, asking nothing; with nothing
    // chosen nothing is sent either.
    service.answer("character/cosmetic_equip", R"({"ok":true})");
    service.answer("character/customization", R"({"ok":true,"player_skin_id":0,"player_skins":[{"id":900}]})");
    style()[STYLE_SKIN_FIELD] = 903;
    click(500, 280);
    EXPECT_EQ(game().core.statusText, "OPERATIVE SKIN ALREADY EQUIPPED");
    EXPECT_EQ(style()[STYLE_SKIN_FIELD], 903);
    style()[STYLE_SKIN_FIELD] = -1;
    click(500, 280);
    EXPECT_EQ(game().core.statusText, "SELECT AN OPERATIVE SKIN TO EQUIP");
    // An accepting answer was staged before both presses, so a request sent by mistake would have
    // gone through and been counted here.
    EXPECT_TRUE(service.requestsFor("character/cosmetic_equip").empty());

    // UNEQUIP takes it off.
    style()[STYLE_SKIN_FIELD] = 903;
    // Taking a skin off uses the equip route with cosmetic_id=0, and the choice follows to 0.
    click(500, 309);
    const auto sent = service.requestsFor("character/cosmetic_equip");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("kind=player_skin"), std::string::npos);
    EXPECT_NE(sent[0].body.find("cosmetic_id=0"), std::string::npos);
    EXPECT_EQ(game().core.statusText, "OPERATIVE SKIN UNEQUIPPED");
    EXPECT_FLOAT_EQ(game().core.statusTimer, 1.3f);
    EXPECT_EQ(style()[STYLE_SKIN_FIELD], 0);

    service.answer("character/cosmetic_equip", R"({"ok":false,"error":"not_owned"})", 403);
    // 901 is not the worn skin, so the press does reach the service; the refusal leaves the choice
    // in place.
    style()[STYLE_SKIN_FIELD] = 901;
    click(500, 280);
    EXPECT_EQ(game().core.statusText, "SKIN EQUIP FAILED // not_owned");
    EXPECT_EQ(style()[STYLE_SKIN_FIELD], 901);
}

TEST_F(OnlineStyleLockerClicks, TitlesTabHighlightsTheEquippedOneOrNone) {
    service.answer("records/state", R"({"ok":true,"titles":[]})");
    // A leftover choice that no title in the empty list matches; opening the tab must reset it to
    // 0.
    style()[STYLE_TITLE_FIELD] = 5;
    click(330, 70);  // titles tab
    EXPECT_EQ(style()[STYLE_TAB_FIELD], 3);
    EXPECT_EQ(service.requestsFor("records/state").size(), 1u);
    EXPECT_EQ(style()[STYLE_TITLE_FIELD], 0);

    game().onlineClient.titles = {OnlineTitle{14, 1, "k", "WARDEN", false}};
    service.answer("records/state", R"({"ok":false,"error":"down"})", 503);  // keeps the list
    click(260, 110);  // "none"
    click(380, 110);  // the title
    EXPECT_EQ(style()[STYLE_TITLE_FIELD], 14);
    service.answer("records/equip_title", R"({"ok":true})");
    // The same point equips a skin on the skins tab; the open tab decides which route is asked.
    click(500, 280);
    const auto sent = service.requestsFor("records/equip_title");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("title_id=14"), std::string::npos);
    EXPECT_EQ(game().core.statusText, "TITLE EQUIPPED");
}

TEST_F(OnlineStyleLockerClicks, GlowSlotWithTheLastSwatchSavesOnlyGlow) {
    auto& c = game().onlineClient.customization;
    // Reset so that the colours not set here, such as visor 7, are the struct's defaults in the
    // body expected below.
    c = OnlineCustomizationState{};
    c.bodyColor = 3;
    c.playerSkinId = 902;
    style()[STYLE_TAB_FIELD] = 2;
    click(500, 220);  // slot 9: glow
    EXPECT_EQ(style()[0], 9);
    service.answer("character/customization_save", R"({"ok":true})");
    // A swatch saves at once, with no separate button. The request carries all ten colours and the
    // skin, so the untouched ones must go out as they were.
    click(560, 300);  // swatch 11
    const auto sent = service.requestsFor("character/customization_save");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("body_color=3&armor_color=0&helmet_color=0&accent_color=0&visor_color=7&"
                                "glove_color=11&boot_color=11&shoulder_color=0&backpack_color=11&glow_color=11&"
                                "player_skin_id=902"),
              std::string::npos)
        << sent[0].body;
    EXPECT_EQ(game().core.statusText, "OPERATIVE COLOR SAVED");
    EXPECT_FLOAT_EQ(game().core.statusTimer, 1.1f);

    service.answer("character/customization_save", R"({"ok":false,"error":"bad_color"})", 400);
    click(250, 265);
    EXPECT_EQ(game().core.statusText, "COLOR SAVE FAILED // bad_color");
    EXPECT_FLOAT_EQ(game().core.statusTimer, 1.4f);
}

}  // namespace
}  // namespace vn
