// The style locker with a slow or silent service: STYLE opening it on the look and the records,
// the TITLES tab, a skin put on, a title taken off and colour layers painted in a row. The frames
// keep coming while they wait, a tour ends as the undelayed one does with the same saves sent, a
// request that times out says so on the panel and Esc closes it, a control pressed again while its
// request is out sends nothing, every colour pressed is saved in order, and an answer that arrives
// after the panel closed updates the look and opens nothing. No request is made on the frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "game/rules/screens/controls.h"
#include "game/inventory/gear_controls.h"
#include "game/rules/safe_room/online_entry_style.h"
#include "game/rules/online/online_wait.h"
#include "../../e2e/online_wait_rig.h"
#include "../../e2e/safe_room_service_stock.h"
#include "game/room/style_locker_requests_game.h"
#include "game/inventory/gear_controls_game.h"

namespace vn {
namespace {

using test::FakeAnswer;
using test::FakeRequest;
using test::OnlineWaitRig;

constexpr std::int32_t WORN_SKIN = 901;
constexpr std::int32_t OTHER_SKIN = 902;
constexpr std::int32_t WORN_TITLE = 12;
constexpr const char* TIMEOUT = "THE SERVICE DID NOT ANSWER IN TIME";
constexpr std::array<const char*, STYLE_COLOR_SLOTS> COLOR_KEYS = {
    "body_color", "armor_color", "helmet_color", "accent_color", "visor_color",
    "glove_color", "boot_color", "shoulder_color", "backpack_color", "glow_color"};

// The operative's look and titles as the service keeps them, changed as the player saves.
struct StyleBook {
    std::mutex lock;
    std::array<std::int32_t, STYLE_COLOR_SLOTS> colors{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::int32_t playerSkin = WORN_SKIN;
    std::int32_t title = WORN_TITLE;

    std::string look() const {
        std::string out = R"({"ok":true)";
        for (std::size_t i = 0; i < colors.size(); ++i) {
            out += ",\"" + std::string(COLOR_KEYS[i]) + "\":" + std::to_string(colors[i]);
        }
        return out + R"(,"player_skin_id":)" + std::to_string(playerSkin) +
               R"(,"weapon_skin_id":0,"player_skins":[{"id":901,"source":"reward"},{"id":902,"source":"reward"}]})";
    }
    std::string records() const {
        const auto worn = [this](int id) { return title == id ? std::string("true") : std::string("false"); };
        return R"({"ok":true,"titles":[{"id":11,"title_key":"light","name":"FIRST LIGHT","equipped":)" + worn(11) +
               R"(},{"id":12,"title_key":"iron","name":"IRON WILL","equipped":)" + worn(12) + "}]}";
    }

    void serve(test::FakeOnlineService& service) {
        auto route = [&](const char* name, auto change) {
            service.handle(name, [this, change](const FakeRequest& r) {
                std::lock_guard hold(lock);
                return FakeAnswer{200, change(r)};
            });
        };
        route("character/customization", [this](const FakeRequest&) { return look(); });
        route("records/state", [this](const FakeRequest&) { return records(); });
        route("character/cosmetic_equip", [this](const FakeRequest& r) {
            playerSkin = std::stoi(test::safeRoomStockField(r.body, "cosmetic_id"));
            return std::string(R"({"ok":true})");
        });
        route("records/equip_title", [this](const FakeRequest& r) {
            title = std::stoi(test::safeRoomStockField(r.body, "title_id"));
            return records();
        });
        route("character/customization_save", [this](const FakeRequest& r) {
            for (std::size_t i = 0; i < colors.size(); ++i) {
                colors[i] = std::stoi(test::safeRoomStockField(r.body, COLOR_KEYS[i]));
            }
            playerSkin = std::stoi(test::safeRoomStockField(r.body, "player_skin_id"));
            return look();
        });
    }
};

// Where a press lands: the character panel's page tabs, or the style locker's own controls.
enum class On { characterPanel, locker };

// A press of the locker that asks the service: the state it is pressed from, its control, the
// route it sends, what it waits for, and the banner once it timed out.
struct StylePress {
    const char* name;
    void (*from)(Game& game);
    On on;
    ControlAction action;
    std::int64_t argument;
    const char* route;
    OnlineWaitFor waits;
    std::string timeoutBanner;
    const char* laterRead = nullptr;  // a second read, never asked once the first timed out
};

// The held look and titles as the book starts, the character panel open on its loadout page.
void onLoadout(Game& g) {
    OnlineCustomizationState& look = g.onlineClient.customization;
    look = OnlineCustomizationState{};
    look.bodyColor = 1, look.armorColor = 2, look.helmetColor = 3, look.accentColor = 4, look.visorColor = 5;
    look.gloveColor = 6, look.bootColor = 7, look.shoulderColor = 8, look.backpackColor = 9, look.glowColor = 10;
    look.playerSkinId = WORN_SKIN;
    look.ownedPlayerSkins = {{WORN_SKIN, "reward"}, {OTHER_SKIN, "reward"}};
    g.onlineClient.titles = {{11, 0, "light", "FIRST LIGHT", false}, {WORN_TITLE, 1, "iron", "IRON WILL", true}};
    g.core.inventoryOpen = true;
    g.safeRoomUi.stationPanel = PANEL_CHARACTER;
    g.safeRoomUi.stationSelection = CHARACTER_PAGE_LOADOUT;
    g.safeRoomUi.characterStyle = {0, STYLE_TAB_PLAYER_SKINS, 0, 0, 0, WORN_SKIN, 0, WORN_TITLE};
    g.core.statusText.clear();
    g.core.statusTimer = 0;
}
void onLockerTab(Game& g, int tab) {
    onLoadout(g);
    g.safeRoomUi.stationSelection = CHARACTER_PAGE_STYLE;
    g.safeRoomUi.characterStyle[STYLE_FIELD_TAB] = tab;
}

const StylePress STYLE_PRESSES[] = {
    {"STYLE", onLoadout, On::characterPanel, ControlAction::showCharacterPage, CHARACTER_PAGE_STYLE,
     "character/customization", OnlineWaitFor::styleOpen, std::string("STYLE SYNC ERROR // ") + TIMEOUT,
     "records/state"},
    {"TITLES", [](Game& g) { onLockerTab(g, STYLE_TAB_PLAYER_SKINS); }, On::locker, ControlAction::showStyleTab,
     STYLE_TAB_TITLES, "records/state", OnlineWaitFor::styleTitles, std::string("STYLE SYNC ERROR // ") + TIMEOUT},
    {"APPLY / EQUIP the other skin",
     [](Game& g) {
         onLockerTab(g, STYLE_TAB_PLAYER_SKINS);
         g.safeRoomUi.characterStyle[STYLE_FIELD_SKIN_SELECTION] = OTHER_SKIN;
     },
     On::locker, ControlAction::equipStyle, 0, "character/cosmetic_equip", OnlineWaitFor::styleWear,
     std::string("SKIN EQUIP FAILED // ") + TIMEOUT},
    {"UNEQUIP the title", [](Game& g) { onLockerTab(g, STYLE_TAB_TITLES); }, On::locker, ControlAction::unequipStyle, 0,
     "records/equip_title", OnlineWaitFor::styleWear, std::string("TITLE EQUIP FAILED // ") + TIMEOUT},
    {"a swatch", [](Game& g) { onLockerTab(g, STYLE_TAB_COLORS); }, On::locker, ControlAction::paintColorLayer, 11,
     "character/customization_save", OnlineWaitFor::colorSave, std::string("COLOR SAVE FAILED // ") + TIMEOUT},
};

struct StyleRig : OnlineWaitRig {
    StyleBook book;

    // In the room with its poller stopped: the locker's chains are all the service is asked, however
    // long a slow run lasts.
    void startInRoom() {
        ASSERT_NO_FATAL_FAILURE(enterRoomWithoutPolls());
        book.serve(*fx.service);
    }
    ControlList controlsOn(On on) {
        return on == On::characterPanel ? characterPanelControls(packViewOf(game())) : styleLockerControls(roomContextOf(game()));
    }
    // The control as drawn now; null when it is not shown.
    const UiControl* find(const ControlList& controls, ControlAction action, std::int64_t argument) {
        const auto at = std::find_if(controls.begin(), controls.end(),
                                     [&](const UiControl& c) { return c.action == action && c.argument == argument; });
        return at == controls.end() ? nullptr : &*at;
    }
    // A pointer press on the control's centre.
    void press(On on, ControlAction action, std::int64_t argument) {
        const ControlList controls = controlsOn(on);
        const UiControl* control = find(controls, action, argument);
        ASSERT_NE(control, nullptr) << static_cast<int>(action) << " " << argument << " is not shown";
        const float x = (control->box.x0 + control->box.x1) / 2;
        const float y = (control->box.y0 + control->box.y1) / 2;
        if (on == On::characterPanel) {
            game().handleCharacterInventoryPointer(x, y, SDL_BUTTON_LEFT, false);
        } else {
            game().handleCharacterStylePointer(x, y, SDL_BUTTON_LEFT);
        }
    }
    void press(const StylePress& p) { press(p.on, p.action, p.argument); }
    // The locker's chains as they end when the answers are in.
    bool settled() { return idle() && !channelBusy(game().waits, WaitChannel::style) && !channelBusy(game().waits, WaitChannel::colorSave); }
};

struct StyleEnd {
    std::array<std::int32_t, STYLE_COLOR_SLOTS> colors{};
    std::int32_t skin = 0;
    std::int32_t wornTitle = 0;
    std::array<std::int32_t, 8> locker{};
    int page = 0;
    std::string banner;
    std::string status;
    std::vector<std::string> saves;
    bool operator==(const StyleEnd&) const = default;
};

// STYLE, the other skin chosen and equipped, TITLES, the title taken off, then three colour
// layers painted in a row without waiting for the answers.
TEST(OnlineStyleLockerWaits, ASlowServiceNeverHoldsAFrameAndTheLockerEndsAsWithAQuickOne) {
    std::vector<StyleEnd> ends;
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        StyleRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        onLoadout(t.game());
        const std::size_t from = t.fx.service->requestCount();
        t.delayService(latency);
        const auto step = [&](On on, ControlAction action, std::int64_t argument) {
            t.press(on, action, argument);
            ASSERT_GE(t.framesUntil([&] { return t.settled(); }), 0) << static_cast<int>(action);
        };
        ASSERT_NO_FATAL_FAILURE(step(On::characterPanel, ControlAction::showCharacterPage, CHARACTER_PAGE_STYLE));
        EXPECT_EQ(t.game().safeRoomUi.stationSelection, CHARACTER_PAGE_STYLE);
        ASSERT_NO_FATAL_FAILURE(step(On::locker, ControlAction::chooseStyleCard, 2));  // the second owned skin
        ASSERT_NO_FATAL_FAILURE(step(On::locker, ControlAction::equipStyle, 0));
        EXPECT_EQ(t.game().core.statusText, "OPERATIVE SKIN EQUIPPED");
        ASSERT_NO_FATAL_FAILURE(step(On::locker, ControlAction::showStyleTab, STYLE_TAB_TITLES));
        EXPECT_EQ(t.game().safeRoomUi.characterStyle[STYLE_FIELD_TITLE_SELECTION], WORN_TITLE);
        ASSERT_NO_FATAL_FAILURE(step(On::locker, ControlAction::unequipStyle, 0));
        EXPECT_EQ(t.game().core.statusText, "TITLE UNEQUIPPED");
        ASSERT_NO_FATAL_FAILURE(step(On::locker, ControlAction::showStyleTab, STYLE_TAB_COLORS));
        // Body to 11, glow to 0, visor to 6, each pressed while the saves before it may be out.
        for (const auto& [layer, swatch] : {std::array<int, 2>{0, 11}, {9, 0}, {4, 6}}) {
            ASSERT_NO_FATAL_FAILURE(t.press(On::locker, ControlAction::chooseColorLayer, layer));
            ASSERT_NO_FATAL_FAILURE(t.press(On::locker, ControlAction::paintColorLayer, swatch));
            t.frame();
        }
        ASSERT_GE(t.framesUntil([&] { return t.settled(); }), 0);
        if (latency > 0) t.expectDrewThroughTheWaits("in the style locker", latency, 100);
        const OnlineClient& c = t.game().onlineClient;
        ends.push_back({styleColorsOf(c.customization), c.customization.playerSkinId, wornTitleId(c.titles),
                        t.game().safeRoomUi.characterStyle, t.game().safeRoomUi.stationSelection,
                        t.game().core.statusText, t.game().online.statusText,
                        t.requestLog(from, {"character/cosmetic_equip", "records/equip_title",
                                            "character/customization_save"})});
    }
    ASSERT_EQ(ends.size(), 2u);
    const std::array<std::int32_t, STYLE_COLOR_SLOTS> painted{11, 2, 3, 4, 6, 6, 7, 8, 9, 0};
    EXPECT_EQ(ends[0].colors, painted);
    EXPECT_EQ(ends[0].skin, OTHER_SKIN);
    EXPECT_EQ(ends[0].wornTitle, 0);
    EXPECT_EQ(ends[0].page, CHARACTER_PAGE_STYLE);
    EXPECT_EQ(ends[0].banner, "OPERATIVE COLOR SAVED");
    EXPECT_EQ(ends[0].status, "");  // no waiting words left behind
    const std::string head = "character/customization_save character_id=77&body_color=11&armor_color=2&helmet_color=3"
                             "&accent_color=4&visor_color=";
    const std::vector<std::string> sent = {
        "character/cosmetic_equip character_id=77&kind=player_skin&cosmetic_id=902",
        "records/equip_title character_id=77&title_id=0",
        head + "5&glove_color=6&boot_color=7&shoulder_color=8&backpack_color=9&glow_color=10&player_skin_id=902",
        head + "5&glove_color=6&boot_color=7&shoulder_color=8&backpack_color=9&glow_color=0&player_skin_id=902",
        head + "6&glove_color=6&boot_color=7&shoulder_color=8&backpack_color=9&glow_color=0&player_skin_id=902",
    };
    EXPECT_EQ(ends[0].saves, sent);
    // The slow run ends the same, field by field.
    EXPECT_EQ(ends[1].colors, ends[0].colors);
    EXPECT_EQ(ends[1].skin, ends[0].skin);
    EXPECT_EQ(ends[1].wornTitle, ends[0].wornTitle);
    EXPECT_EQ(ends[1].locker, ends[0].locker);
    EXPECT_EQ(ends[1].page, ends[0].page);
    EXPECT_EQ(ends[1].banner, ends[0].banner);
    EXPECT_EQ(ends[1].status, ends[0].status);
    EXPECT_EQ(ends[1].saves, ends[0].saves);
}

TEST(OnlineStyleLockerWaits, ASilentServiceTimesOutInWordsOnThePanelAndEscClosesIt) {
    for (const StylePress& press : STYLE_PRESSES) {
        SCOPED_TRACE(press.name);
        StyleRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        press.from(t.game());
        t.silenceService();
        const std::size_t from = t.fx.service->requestCount();
        t.press(press);
        t.expectTimeoutSaid(onlineWaitWords(press.waits), [&] { return t.game().core.statusText; },
                            press.timeoutBanner);
        // A service that did not answer the first read is not waited for twice.
        if (press.laterRead) EXPECT_TRUE(t.requestLog(from, {press.laterRead}).empty());
        EXPECT_TRUE(t.game().core.inventoryOpen);
        EXPECT_NE(t.game().online.statusText, onlineWaitWords(press.waits));
        // Waiting again, Esc closes the panel at once.
        press.from(t.game());
        t.press(press);
        t.frame();
        t.fx.press(SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(t.game().core.inventoryOpen);
    }
}

// The presses that wait one at a time: the control is pending and drawn working while its request
// is out, and a second press sends nothing.
TEST(OnlineStyleLockerWaits, AControlPressedAgainWhileItsRequestIsOutSendsNothing) {
    for (const StylePress& press : STYLE_PRESSES) {
        if (press.waits == OnlineWaitFor::colorSave) continue;  // each colour pressed is saved
        SCOPED_TRACE(press.name);
        StyleRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        press.from(t.game());
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        const std::size_t before = t.fx.service->requestsFor(press.route).size();
        t.press(press);
        t.frame();
        const ControlList controls = t.controlsOn(press.on);
        const UiControl* shown = t.find(controls, press.action, press.argument);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->pending);
        EXPECT_FALSE(controlTakesPress(controls, static_cast<int>(shown - controls.data())));
        UiDrawLog log;
        t.fx.drawSafeRoomHud(log);
        EXPECT_TRUE(std::any_of(log.records.begin(), log.records.end(),
                                [&](const UiDrawRecord& r) { return r.text.starts_with(shown->label + " ."); }));
        t.press(press);
        ASSERT_GE(t.framesUntil([&] { return t.settled(); }), 0);
        EXPECT_EQ(t.fx.service->requestsFor(press.route).size(), before + 1);
        for (const UiControl& c : t.controlsOn(press.on)) EXPECT_FALSE(c.pending) << c.label;
    }
}

// Closed at once with Esc: the answer still brings what it read or saved into the held look and
// titles, opens nothing (STYLE leaves the page where it was), and no waiting words stay.
TEST(OnlineStyleLockerWaits, AnAnswerAfterThePanelClosedIsAppliedAndOpensNothing) {
    for (const StylePress& press : STYLE_PRESSES) {
        SCOPED_TRACE(press.name);
        StyleRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        {
            // What the service holds differs from what the game holds, so a read is seen.
            std::lock_guard hold(t.book.lock);
            t.book.colors[1] = 0;
            t.book.title = 11;
        }
        press.from(t.game());
        const int page = t.game().safeRoomUi.stationSelection;
        t.fx.service->latencyMs.store(200);
        t.press(press);
        t.frame();
        EXPECT_EQ(t.game().online.statusText, onlineWaitWords(press.waits));
        t.fx.press(SDL_SCANCODE_ESCAPE);
        ASSERT_FALSE(t.game().core.inventoryOpen);
        // Taken in while the press was out, by a request that is not the locker's.
        t.game().onlineClient.marketHistory.push_back(OnlineMarketHistoryEntry{});
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        const OnlineClient& c = t.game().onlineClient;
        EXPECT_FALSE(t.game().core.inventoryOpen);
        EXPECT_EQ(t.game().frontend.ui, UiScreen::InWorld);
        EXPECT_EQ(t.game().safeRoomUi.stationSelection, page);
        EXPECT_NE(t.game().online.statusText, onlineWaitWords(press.waits));
        EXPECT_EQ(c.marketHistory.size(), 1u);
        switch (press.waits) {
            case OnlineWaitFor::styleOpen: EXPECT_EQ(c.customization.armorColor, 0); [[fallthrough]];
            case OnlineWaitFor::styleTitles: EXPECT_EQ(wornTitleId(c.titles), 11); break;
            case OnlineWaitFor::styleWear:
                if (press.action == ControlAction::equipStyle) {
                    EXPECT_EQ(c.customization.playerSkinId, OTHER_SKIN);
                } else {
                    EXPECT_EQ(wornTitleId(c.titles), 0);
                }
                break;
            case OnlineWaitFor::colorSave: EXPECT_EQ(c.customization.bodyColor, 11); break;
            default: ADD_FAILURE();
        }
    }
}

}  // namespace
}  // namespace vn
