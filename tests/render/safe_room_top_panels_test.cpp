// The safe-room top panels checked from their recorded calls without GL: which panel each
// open id draws, the row caps, the social tabs, the button contract, the records' rows, event box
// and title chips, the shop's two pages and the PvP queue label.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "core/social_overlay_buttons.h"
#include "render/safe_room_top_panels.h"
#include "safe_room_hud_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

class TopPanels : public ::testing::Test {
protected:
    // Drawn with the controls the game declares for the panel, unless the test declared its own.
    void draw(Scene3DGLFrame f) {
        if (f.overlayControls.empty()) declare(f);
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
    }
    static void declare(Scene3DGLFrame& f, int rows = 0) {
        f.overlayControls = test::declaredOverlayControls(f.shown.overlayMode, rows, f.stationTab);
    }
    static UiControl& declaredAs(Scene3DGLFrame& f, ControlAction action) {
        if (f.overlayControls.empty()) declare(f);
        for (UiControl& c : f.overlayControls) {
            if (c.action == action) return c;
        }
        ADD_FAILURE() << "no such control";
        return f.overlayControls.front();
    }
    // A named box of the layout, drawn x1 - x0 wide and y1 - y0 high.
    bool hasBox(const CanvasRect& at, bool outline) const {
        return t.hasRect(at.x0, at.y0, at.x1 - at.x0, at.y1 - at.y0, outline);
    }
    const UiDrawRecord* fillAt(const CanvasRect& at) const { return fillAt(at.x0, at.y0, at.x1 - at.x0, at.y1 - at.y0); }
    const UiDrawRecord* fillAt(float x, float y, float w, float h) const {
        for (const auto& rec : t.log.records) {
            if (rec.kind == UiDrawKind::Rect && !rec.outline && rec.x == x && rec.y == y && rec.w == w && rec.h == h)
                return &rec;
        }
        return nullptr;
    }
    void expectText(const std::string& s, float x, float y) const {
        const UiDrawRecord* rec = t.text(s);
        ASSERT_NE(rec, nullptr) << s;
        EXPECT_FLOAT_EQ(rec->x, x) << s;
        EXPECT_FLOAT_EQ(rec->y, y) << s;
    }
    static Scene3DGLFrame panel(int id, int rows = 0, const std::string& title = "LIST") {
        Scene3DGLFrame f;
        f.onlineRoom = true;
        f.shown = test::onlineRoomShown();
        f.shown.overlayMode = id;
        f.overlayTitle = title;
        f.overlaySubtitle = "SUB";
        declare(f, rows);
        return f;
    }
    RecordingRenderer t;
};

TEST_F(TopPanels, EachIdOpensItsPanelAndOthersNone) {
    struct Case {
        int id;
        const char* marker;  // a text only that panel draws
    };
    const std::vector<Case> cases = {{1, "MSG"}, {2, "READY"}, {3, "NEXT"}, {5, "REWARD PREVIEW"},
                                     {6, "BALANCE 0 TC"}, {7, "JOIN QUEUE"}};
    const std::vector<std::string> markers = {"MSG", "READY", "REWARD PREVIEW", "BALANCE 0 TC", "JOIN QUEUE"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        draw(panel(c.id));
        EXPECT_NE(t.text(c.marker), nullptr);
        for (const auto& m : markers) {
            if (m != c.marker) {
                EXPECT_EQ(t.text(m), nullptr) << m;
            }
        }
    }
    for (const int id : {0, 4, 8, 9, -1}) {
        SCOPED_TRACE(id);
        draw(panel(id, 3));
        for (const auto& m : markers) EXPECT_EQ(t.text(m), nullptr) << m;
        EXPECT_EQ(t.text("ROW0"), nullptr);
    }
}

// The tab lit is the frame's tab code, whatever the title says.
TEST_F(TopPanels, SocialListShowsTheFirstSixRowsAndItsTab) {
    struct Case {
        std::int32_t tab;
        const char* title;
        bool friends;
    };
    for (const Case& c : std::vector<Case>{{SOCIAL_TAB_FRIENDS, "SOCIAL // FRIENDS", true},
                                           {SOCIAL_TAB_PLAYERS, "SOCIAL // ONLINE", false},
                                           {SOCIAL_TAB_FRIENDS, "PLAYERS", true},
                                           {SOCIAL_TAB_PLAYERS, "SOCIAL // FRIENDS", false}}) {
        SCOPED_TRACE(c.title);
        Scene3DGLFrame f = panel(1, 8, c.title);
        f.overlayControls = test::socialOverlayControls(8, c.tab);
        draw(f);
        EXPECT_FLOAT_EQ(fillAt(SOCIAL_OVERLAY_TABS[0])->color[0], c.friends ? 0.06f : 0.015f);
        EXPECT_FLOAT_EQ(fillAt(SOCIAL_OVERLAY_TABS[1])->color[0], c.friends ? 0.015f : 0.06f);
        for (int i = 0; i < 6; ++i) EXPECT_NE(fillAt(SIDE_OVERLAY_LIST.box(i)), nullptr) << i;
        EXPECT_NE(t.text("ROW5"), nullptr);
        EXPECT_EQ(t.text("ROW6"), nullptr);
        expectText(c.title, 430, 53);
    }
    draw(panel(1, 0));
    expectText("SUB", 430, 68);
    for (const CanvasRect& button : SIDE_OVERLAY_BUTTONS) EXPECT_TRUE(hasBox(button, true));
    EXPECT_EQ(fillAt(SIDE_OVERLAY_LIST.box(0)), nullptr);
}

// The three buttons say what they do on the row under the cursor: on a friend party invite,
// whisper and visit; on a friend request waiting for the player accept, whisper and visit; on
// PLAYERS add as friend, party invite and whisper. Each word sits centred in its own box.
TEST_F(TopPanels, SocialButtonsAreLabelledWithTheirActionOnTheRow) {
    struct Case {
        std::int32_t set;
        std::vector<std::string> words;  // left, middle, right
    };
    const std::vector<Case> cases = {{SOCIAL_BUTTONS_FRIEND, {"INVITE", "MSG", "VISIT"}},
                                     {SOCIAL_BUTTONS_FRIEND_REQUEST, {"ACCEPT", "MSG", "VISIT"}},
                                     {SOCIAL_BUTTONS_PLAYER, {"ADD", "INVITE", "MSG"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        Scene3DGLFrame f = panel(1, 2, "SOCIAL // FRIENDS");
        f.overlayControls = test::socialOverlayControls(2, SOCIAL_TAB_FRIENDS, c.set);
        draw(f);
        for (std::size_t k = 0; k < c.words.size(); ++k) {
            const CanvasRect& box = SIDE_OVERLAY_BUTTONS[k];
            const UiDrawRecord* word = t.text(c.words[k]);
            ASSERT_NE(word, nullptr) << c.words[k];
            EXPECT_FLOAT_EQ(word->y, 276);
            EXPECT_GT(word->x, box.x0) << c.words[k];
            EXPECT_LT(word->x + word->w, box.x1) << c.words[k];
            EXPECT_NEAR(word->x - box.x0, box.x1 - (word->x + word->w), 0.01f) << c.words[k];
        }
        // CLOSE is drawn where a press closes the panel, under the buttons, whatever the row.
        EXPECT_TRUE(hasBox(SOCIAL_OVERLAY_CLOSE_BUTTON, true));
        const UiDrawRecord* close = t.text("CLOSE");
        ASSERT_NE(close, nullptr);
        EXPECT_GT(close->x, SOCIAL_OVERLAY_CLOSE_BUTTON.x0);
        EXPECT_LT(close->x + close->w, SOCIAL_OVERLAY_CLOSE_BUTTON.x1);
        EXPECT_GT(close->y, SOCIAL_OVERLAY_CLOSE_BUTTON.y0);
        EXPECT_LT(close->y + close->h, SOCIAL_OVERLAY_CLOSE_BUTTON.y1);
        for (const char* other : {"ACCEPT", "VISIT", "ADD", "INVITE"}) {
            if (std::find(c.words.begin(), c.words.end(), other) == c.words.end()) {
                EXPECT_EQ(t.text(other), nullptr) << other;
            }
        }
    }
}

// A button that takes no press, as the frame says, is drawn dim: its word and its outline differ
// from those of the buttons that do; the claim reward button likewise.
TEST_F(TopPanels, ButtonsThatTakeNoPressAreDrawnDim) {
    const auto outlineAt = [this](const CanvasRect& at) -> const UiDrawRecord* {
        for (const auto& rec : t.log.records) {
            if (rec.kind == UiDrawKind::Rect && rec.outline && rec.x == at.x0 && rec.y == at.y0) return &rec;
        }
        return nullptr;
    };
    for (std::size_t off = 0; off < 3; ++off) {
        SCOPED_TRACE(off);
        Scene3DGLFrame f = panel(1, 2, "SOCIAL // ONLINE");
        f.overlayControls = test::socialOverlayControls(2, SOCIAL_TAB_PLAYERS, SOCIAL_BUTTONS_PLAYER);
        for (UiControl& c : f.overlayControls) {
            if (c.action == ControlAction::socialAction && c.box.x0 == SIDE_OVERLAY_BUTTONS[off].x0) c.enabled = false;
        }
        draw(f);
        const std::array<const char*, 3> words{"ADD", "INVITE", "MSG"};
        const std::size_t lit = off == 0 ? 1 : 0;
        ASSERT_NE(t.text(words[off]), nullptr);
        ASSERT_NE(t.text(words[lit]), nullptr);
        EXPECT_NE(t.text(words[off])->color, t.text(words[lit])->color);
        ASSERT_NE(outlineAt(SIDE_OVERLAY_BUTTONS[off]), nullptr);
        ASSERT_NE(outlineAt(SIDE_OVERLAY_BUTTONS[lit]), nullptr);
        EXPECT_NE(outlineAt(SIDE_OVERLAY_BUTTONS[off])->color, outlineAt(SIDE_OVERLAY_BUTTONS[lit])->color);
        for (std::size_t k = 0; k < 3; ++k) {
            if (k != off && k != lit) EXPECT_EQ(t.text(words[k])->color, t.text(words[lit])->color);
        }
    }
    Scene3DGLFrame records = panel(5, 1, "RECORDS");
    draw(records);
    ASSERT_NE(t.text("CLAIM REWARD"), nullptr);
    const auto liveWord = t.text("CLAIM REWARD")->color;
    ASSERT_NE(outlineAt(RECORDS_CLAIM_BUTTON), nullptr);
    const auto liveEdge = outlineAt(RECORDS_CLAIM_BUTTON)->color;
    declaredAs(records, ControlAction::claimAchievement).enabled = false;
    draw(records);
    EXPECT_NE(t.text("CLAIM REWARD")->color, liveWord);
    EXPECT_NE(outlineAt(RECORDS_CLAIM_BUTTON)->color, liveEdge);
}

// A row's state sits at its column; one too long for it ("REQUEST IN") is moved left to end
// inside the row.
TEST_F(TopPanels, SocialRowStateEndsInsideTheRow) {
    Scene3DGLFrame f = panel(1, 2, "SOCIAL // FRIENDS");
    for (UiControl& c : f.overlayControls) {
        if (c.action == ControlAction::chooseSocialRow) c.detail = c.argument == 0 ? "ONLINE" : "REQUEST IN";
    }
    draw(f);
    expectText("ONLINE", 566, SIDE_OVERLAY_LIST.box(0).y0 + 7);
    const UiDrawRecord* request = t.text("REQUEST IN");
    ASSERT_NE(request, nullptr);
    EXPECT_LT(request->x + request->w, SIDE_OVERLAY_LIST.box(1).x1);
    EXPECT_GT(request->x, 500.0f);
}

TEST_F(TopPanels, PartyAndChannelPanelsHaveTheirOwnButtonsAndNoTabs) {
    draw(panel(2, 1));
    EXPECT_EQ(t.text("FRIENDS"), nullptr);
    expectText("READY", 443, 276);
    expectText("LEAVE", 521, 276);
    expectText("X", 594, 276);
    for (const CanvasRect& button : PARTY_OVERLAY_BUTTONS) EXPECT_TRUE(hasBox(button, true));
    draw(panel(3, 1));
    expectText("PREV", 439, 276);
    expectText("NEXT", 501, 276);
    expectText("CLOSE", 563, 276);
    EXPECT_TRUE(hasBox(CHANNELS_CLOSE_BUTTON, true));
}

// Pending invites sit on the two rows the game takes clicks on, drawn before the members so that a
// fifth member covers the first where it wins the click.
TEST_F(TopPanels, PartyPanelDrawsTwoInvitesOnTheirClickRows) {
    Scene3DGLFrame f = panel(2, 5, "PARTY");
    f.overlayControls = test::partyOverlayControls(5, {"ASH", "BRAM"});
    draw(f);
    const CanvasRect first = PARTY_OVERLAY_INVITES.box(0), second = PARTY_OVERLAY_INVITES.box(1);
    ASSERT_NE(fillAt(first), nullptr);
    ASSERT_NE(fillAt(second), nullptr);
    for (const char* name : {"INVITE // ASH", "INVITE // BRAM"}) {
        const UiDrawRecord* rec = t.text(name);
        ASSERT_NE(rec, nullptr) << name;
        EXPECT_GE(rec->x, first.x0);
        EXPECT_LE(rec->x + rec->w, first.x1);
    }
    EXPECT_GE(t.text("INVITE // BRAM")->y, second.y0);
    EXPECT_LE(t.text("INVITE // BRAM")->y + t.text("INVITE // BRAM")->h, second.y1);
    std::size_t invite = 0, fifthMember = 0;
    for (std::size_t i = 0; i < t.log.records.size(); ++i) {
        const UiDrawRecord& rec = t.log.records[i];
        if (rec.kind == UiDrawKind::Rect && !rec.outline && rec.y == first.y0) invite = i;
        if (rec.kind == UiDrawKind::Rect && !rec.outline && rec.y == SIDE_OVERLAY_LIST.box(4).y0) fifthMember = i;
    }
    EXPECT_LT(invite, fifthMember);
    draw(panel(1, 5, "SOCIAL // FRIENDS"));
    EXPECT_EQ(fillAt(first), nullptr);
}

TEST_F(TopPanels, RecordsRowsAndTitleChips) {
    Scene3DGLFrame f = panel(5, 7, "RECORDS // SEASON 3");
    for (UiControl& row : f.overlayControls) {
        if (row.action != ControlAction::chooseAchievement || row.argument != 1) continue;
        row.chosen = true;
        row.value = "REWARD: NEON VISOR";
    }
    const std::vector<std::string> titles = {"IRON WILL", "VETERAN OF THE VAULT", "RAT", "LUNAR"};
    for (int i = 0; i < RECORDS_TITLE_BUTTONS.count; ++i) {
        UiControl chip;
        chip.box = RECORDS_TITLE_BUTTONS.box(i);
        chip.label = titles[static_cast<std::size_t>(i)];
        chip.action = ControlAction::equipTitle;
        chip.argument = i;
        chip.selected = i == 2;  // the keys' focus on RAT
        f.overlayControls.push_back(chip);
    }
    f.entryText = "NEON VISOR";
    f.entryDetail = "SKIN";
    draw(f);
    expectText("RECORDS // SEASON 3", 192, 52);
    // With no event the box over the rows stays empty.
    EXPECT_FALSE(hasBox(RECORDS_EVENT_BOX, true));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(hasBox(RECORDS_LIST.box(i), true)) << i;
        expectText("ROW" + std::to_string(i), 200, RECORDS_LIST.box(i).y0 + 6);
        expectText("D", 424, RECORDS_LIST.box(0).y0 + 7);
    }
    EXPECT_EQ(t.text("ROW6"), nullptr);
    expectText("NEON VISOR", 494, 190);
    expectText("REWARD: NEON VISOR", 494, 215);
    expectText("CLAIM REWARD", 514, 233);
    // Chips: two per row, each with its name where it fits (the title chips' own test cuts them).
    for (int i = 0; i < RECORDS_TITLE_BUTTONS.count; ++i) EXPECT_TRUE(hasBox(RECORDS_TITLE_BUTTONS.box(i), true));
    ASSERT_NE(t.text("RAT"), nullptr);
    EXPECT_NE(t.text("LUNAR"), nullptr);
    // The focused chip is marked without the focus mark's bar, which would cover its name's first
    // letter.
    const CanvasRect focused = RECORDS_TITLE_BUTTONS.box(2);
    EXPECT_EQ(t.of(UiDrawKind::FocusMark).size(), 1u);
    EXPECT_EQ(fillAt(focused.x0 + 3, focused.y0 + 3, 3, rectHeight(focused) - 6), nullptr);
    EXPECT_TRUE(hasBox(focused, true));
    expectText("PREV", 207, 321);
    expectText("NEXT", 277, 321);
    expectText("CLOSE", 415, 321);

    std::erase_if(f.overlayControls, [](const UiControl& c) { return c.action == ControlAction::equipTitle; });
    draw(f);
    EXPECT_NE(t.text("OWNED TITLES"), nullptr);
}

// The first community event shows in the box a click on which claims it: its name, the shared
// progress toward the goal, and CLAIM REWARD or CLAIMED at the box's right end once the goal is met.
TEST_F(TopPanels, RecordsEventBoxShowsTheFirstEvent) {
    struct Case {
        const char* name;
        std::int64_t progress, goal;
        bool claimable, claimed;
        const char* state;  // drawn at the right end, or nothing
    };
    const Case cases[] = {{"under way", 120, 500, false, false, nullptr},
                          {"goal met", 500, 500, true, false, "CLAIM REWARD"},
                          {"claimed", 640, 500, false, true, "CLAIMED"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f = panel(5, 2, "RECORDS // SEASON 3");
        UiControl chip;
        chip.box = RECORDS_TITLE_BUTTONS.box(0);
        chip.label = "RECRUIT";
        chip.action = ControlAction::equipTitle;
        f.overlayControls.push_back(chip);
        // The event's box is the claim's control, declared as the game does while an event shows.
        UiControl claim;
        claim.box = RECORDS_EVENT_BOX;
        claim.action = ControlAction::claimSessionEvent;
        f.overlayControls.push_back(claim);
        f.recordVisible = true;
        f.recordTitle = "SIGNAL HUNT";
        f.recordProgress = c.progress;
        f.recordGoal = c.goal;
        f.recordClaimable = c.claimable;
        f.recordClaimed = c.claimed;
        f.recordText = c.state ? c.state : std::to_string(c.progress) + "/" + std::to_string(c.goal);
        draw(f);
        EXPECT_TRUE(hasBox(RECORDS_EVENT_BOX, true));
        expectText("SIGNAL HUNT", 200, 95);
        expectText("PROGRESS " + std::to_string(c.progress) + "/" + std::to_string(c.goal), 200, 109);
        // The title stays a chip, not the box's heading.
        for (const UiDrawRecord& rec : t.of(UiDrawKind::Text)) {
            EXPECT_FALSE(rec.text == "RECRUIT" && rec.y < RECORDS_EVENT_BOX.y1) << "a title in the event box";
        }
        std::vector<UiDrawRecord> states;
        for (const UiDrawRecord& rec : t.of(UiDrawKind::Text)) {
            if (rec.y >= RECORDS_EVENT_BOX.y0 && rec.y < RECORDS_EVENT_BOX.y1 &&
                (rec.text == "CLAIM REWARD" || rec.text == "CLAIMED")) {
                states.push_back(rec);
            }
        }
        if (c.state == nullptr) {
            EXPECT_TRUE(states.empty());
            continue;
        }
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0].text, c.state);
        EXPECT_NEAR(states[0].x + states[0].w, 470.0f, 0.05f);  // inside the box, right of the name
        EXPECT_GE(states[0].x, 200.0f + t.r.hudTextWidth("SIGNAL HUNT", 0.51f));
    }
}

TEST_F(TopPanels, ShopKindAndDetailSplit) {
    struct Kind {
        const char* key;
        const char* label;
    };
    for (const Kind& k : std::vector<Kind>{{"bundle", "COMPLETE BUNDLE"},
                                           {"player_skin", "PLAYER SKIN"},
                                           {"weapon_skin", "WEAPON SKIN"},
                                           {"title", "TITLE"},
                                           {"decor", "BASE DECOR"},
                                           {"", "COSMETIC"},
                                           {"Bundle", "COSMETIC"}}) {
        EXPECT_STREQ(shopKindLabel(k.key), k.label) << k.key;
    }
    const std::string exact(32, 'a');
    EXPECT_EQ(shopDetailLines(exact), std::make_pair(exact, std::string()));
    EXPECT_EQ(shopDetailLines(exact + "bc"), std::make_pair(exact, std::string("bc")));
    EXPECT_EQ(shopDetailLines(""), std::make_pair(std::string(), std::string()));
}

TEST_F(TopPanels, ShopCosmeticsPage) {
    Scene3DGLFrame f = panel(6, 8);
    for (UiControl& row : f.overlayControls) {
        if (row.action == ControlAction::chooseShopOffer) row.chosen = row.argument == 2;
    }
    f.onlineValue = 2450;
    f.entryTitle = "weapon_skin";
    f.entryText = "EMBER RIFLE";
    f.entryDetail = "A RIFLE WRAP FORGED IN THE CORE AND COOLED IN ASH";
    f.entryValues = {600, 0};
    f.overlaySubtitle = "WEAPON SKINS FROM 600 TC";  // the prices the game read from the offers
    draw(f);
    expectText("SHOP // COSMETICS & BUNDLES", 192, 50);
    expectText("WEAPON SKINS FROM 600 TC", 192, 66);
    expectText("BALANCE 2450 TC", 508, 55);
    EXPECT_FLOAT_EQ(fillAt(SHOP_TABS[0])->color[0], 0.06f);  // cosmetics tab active
    EXPECT_FLOAT_EQ(fillAt(SHOP_TABS[1])->color[0], 0.015f);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(hasBox(SHOP_REQUISITION_LIST.box(i), true)) << i;
    EXPECT_EQ(t.text("ROW6"), nullptr);
    EXPECT_NE(fillAt(195, 180, 3, 22), nullptr);  // marker of the selected third row
    EXPECT_EQ(fillAt(195, 112, 3, 22), nullptr);
    expectText("EMBER RIFLE", 416, 116);
    expectText("WEAPON SKIN", 416, 130);
    expectText("A RIFLE WRAP FORGED IN THE CORE ", 416, 228);
    expectText("AND COOLED IN ASH", 416, 239);
    expectText("600 TC", 416, 258);
    expectText("ACQUIRE ITEM", 501, 282);
    expectText("CLOSE", 555, 321);
    EXPECT_EQ(t.text("BUY NOW"), nullptr);

    // An offer the player owns has nothing to buy.
    UiControl& buy = declaredAs(f, ControlAction::buyShopOffer);
    buy.label = "OWNED";
    buy.enabled = false;
    draw(f);
    expectText("OWNED", 524, 282);
    EXPECT_EQ(t.text("ACQUIRE ITEM"), nullptr);

    f.entryText.clear();
    draw(f);
    EXPECT_NE(t.text("SELECT ITEM"), nullptr);
}

TEST_F(TopPanels, ShopCurrencyPageShowsAtMostFourPackages) {
    Scene3DGLFrame f = panel(6);
    f.stationTab = 1;
    declare(f, 4);  // the game declares no more cards than the row holds
    const char* names[4] = {"500 TC", "1100 TC", "2400 TC", "5000 TC"};
    for (UiControl& card : f.overlayControls) {
        if (card.action != ControlAction::buyCreditPackage) continue;
        card.label = names[card.argument];
        card.detail = "4.99 EUR";
    }
    draw(f);
    expectText("TESSARK CREDITS // BUY TC", 192, 50);
    EXPECT_FLOAT_EQ(fillAt(SHOP_TABS[0])->color[0], 0.015f);
    EXPECT_FLOAT_EQ(fillAt(SHOP_TABS[1])->color[0], 0.06f);
    const char* badges[4] = {"STARTER", "POPULAR", "BEST VALUE", "MAX VALUE"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float x = SHOP_PACKAGE_CARD_ROW.box(i).x0;
        EXPECT_TRUE(hasBox(SHOP_PACKAGE_CARD_ROW.box(i), true));
        expectText(badges[i], x + 8, 118);
        expectText(names[i], x + 8, 144);
        EXPECT_TRUE(t.hasRect(x + 8, 254, 80, 20, true));
    }
    expectText("SECURE CHECKOUT BY OUR PAYMENT PROVIDER // PACKAGES FROM 4.99 EUR", 192, 66);
    EXPECT_EQ(t.text("CATALOG"), nullptr);
    EXPECT_NE(t.text("CLOSE"), nullptr);
}

// A service that sells no credit packages: the page says nothing is sold, with no word of paying.
TEST_F(TopPanels, ShopCurrencyPageWithoutPackagesSaysNothingIsSold) {
    Scene3DGLFrame f = panel(6);
    f.stationTab = 1;
    declare(f);
    draw(f);
    expectText("TESSARK CREDITS", 192, 50);
    expectText("NO CREDIT PACKAGES ARE SOLD HERE", 192, 66);
    expectText("NOTHING IS SOLD HERE", 208, 178);
    expectText("TC ARE EARNED WITH ACHIEVEMENTS AND EVENTS", 208, 202);
    EXPECT_TRUE(hasBox({192, 150, 600, 240}, true));
    for (const UiDrawRecord& rec : t.log.records) {
        if (rec.kind != UiDrawKind::Text) continue;
        for (const char* word : {"PAYMENT", "CHECKOUT", "BUY", "CREDITED"}) {
            EXPECT_EQ(rec.text.find(word), std::string::npos) << rec.text;
        }
    }
    EXPECT_FALSE(hasBox(SHOP_PACKAGE_CARD_ROW.box(0), true));
    EXPECT_NE(t.text("CLOSE"), nullptr);
}

// The modes and the ranked switch are drawn as the game declares them, the chosen mode lit; the
// queue button says what the game declared for it.
TEST_F(TopPanels, PvpModesStatusRewardsAndQueueLabel) {
    Scene3DGLFrame f = panel(7, 0, "PVP ARENA");
    draw(f);
    expectText("PVP ARENA", 194, 52);
    for (const CanvasRect& mode : PVP_MODE_BUTTONS) EXPECT_TRUE(hasBox(mode, true));
    const auto* shortMode = t.text("DEATHMATCH");
    ASSERT_NE(shortMode, nullptr) << "DEATHMATCH";
    EXPECT_FLOAT_EQ(shortMode->scale, 0.6f);  // ten characters
    EXPECT_FLOAT_EQ(shortMode->y, 99);
    const auto* longMode = t.text("CAPTURE THE FLAG");
    ASSERT_NE(longMode, nullptr) << "CAPTURE THE FLAG";
    EXPECT_FLOAT_EQ(longMode->scale, 0.49f);  // longer than eleven
    expectText("UNRANKED", PVP_RANKED_BUTTON.x0 + 8, 99);
    expectText("JOIN QUEUE", 242, 297);
    EXPECT_EQ(t.text("SEASON REWARDS"), nullptr);
    expectText("CLOSE", 550, 321);

    declare(f);
    declaredAs(f, ControlAction::joinOrLeavePvpQueue).label = "LEAVE QUEUE";
    for (const std::size_t entries : {2u, 3u}) {
        SCOPED_TRACE(entries);
        f.overlayLines2.clear();
        for (std::size_t i = 0; i < entries; ++i) {
            // A season reward earned is marked; it says nothing of the queue.
            f.overlayLines2.push_back({"S" + std::to_string(i), "V" + std::to_string(i), "D" + std::to_string(i),
                                       false, true, i == 2});
        }
        draw(f);
        expectText("LEAVE QUEUE", 242, 297);
        expectText("S0", 194, 150);
        expectText("V0", 194, 173);
        expectText("S1", 194, 198);
        expectText("V1", 194, 220);
        expectText("D1", 194, 240);
        EXPECT_EQ(t.text("SEASON REWARDS") != nullptr, entries > 2);
        if (entries > 2) {
            const auto* s2 = t.text("S2");
            ASSERT_NE(s2, nullptr) << "S2";
            EXPECT_FLOAT_EQ(s2->x, 394);
            const auto* d2 = t.text("D2");
            ASSERT_NE(d2, nullptr) << "D2";
            EXPECT_FLOAT_EQ(d2->x, 568);
        }
    }
}

}  // namespace
}  // namespace vn
