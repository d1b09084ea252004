// The mission's cards and the arena scoreboard walked control by control on the real game object,
// windowless: the downed card offline, in a co-op mission before and after the first Enter, over
// the skill tree and over the pack; the failed trip home's card; the scoreboard held in a
// deathmatch and in a flag match. Each control is drawn at its box with its label and takes
// presses at its centre and one unit inside each corner, and Enter on the card's key line, doing
// its work, judged by the game's state and the fake service's request log; no press on the panel
// fires a shot through it, and presses on its blank points do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/panel_order.h"
#include "core/run_hud_layout.h"
#include "game/game.h"
#include "game/room/skill_screen_game.h"
#include "game/room/station_context_game.h"
#include "game/inventory/inventory_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/screens/panel_stack.h"
#include "../../e2e/game_fixture.h"
#include "game/run/mission_context_game.h"
#include "item_stacks.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

// What a press on a card or the scoreboard may change.
struct RunCardOutcome {
    int travelPhase = 0;
    float giveUpSeconds = 0.0f;
    bool missionActive = false;
    bool scoreboardHeld = false;
    std::size_t visitRequests = 0;
    std::array<std::int32_t, 2> skillCursor{};
    bool skillOpen = false;
    bool packOpen = false;
    int packSelection = 0;
    bool operator==(const RunCardOutcome&) const = default;
};

struct RunCardCase {
    const char* name;
    HudPanel panel;
    std::function<void(Game&)> setup;
    // Whether the control's work is done, from what stood before.
    std::function<bool(const RunCardOutcome& before, const RunCardOutcome& now)> did = {};
};

void runCardDowned(Game& g) { g.playerDowned = true; }

void runCardCoopDowned(Game& g) {
    g.online.onlineMissionActive = true;
    g.playerDowned = true;
}

void runCardArenaMatch(Game& g, const char* mode) {
    g.core.world.buildPvpArena();
    g.pvp.pvpMatchActive = true;
    g.pvp.pvpMode = mode;
    g.pvp.pvpScore = {1, 3, 2, 25};
    g.pvp.pvpHudToggle = true;
    g.onlineClient.pvp.matchPlayers.clear();
    for (int i = 0; i < 4; ++i) g.onlineClient.pvp.matchPlayers.push_back({i == 1 ? 77 : 300 + i, "OP" + std::to_string(i), 1 + i % 2, i, 2});
}

bool runCardWentHome(const RunCardOutcome& before, const RunCardOutcome& now) {
    return before.travelPhase == 0 && now.travelPhase == 1;
}

std::vector<RunCardCase> runCardCases() {
    return {
        {"downed in an offline run", HudPanel::RunCard, runCardDowned, runCardWentHome},
        {"downed over the skill tree", HudPanel::RunCard,
         [](Game& g) {
             runCardDowned(g);
             g.combatLoadout.skillScreenOpen = true;
             g.combatLoadout.skillCursor = {0, 2};
         },
         runCardWentHome},
        {"downed over the pack", HudPanel::RunCard,
         [](Game& g) {
             runCardDowned(g);
             g.core.inventoryOpen = true;
             g.core.inventorySelection = 3;
         },
         [](const RunCardOutcome& before, const RunCardOutcome& now) { return runCardWentHome(before, now) && !now.packOpen; }},
        // The first Enter (or press) asks for a second; the second gives up and ends the mission.
        {"downed in a co-op mission", HudPanel::RunCard, runCardCoopDowned,
         [](const RunCardOutcome& before, const RunCardOutcome& now) {
             return before.giveUpSeconds == 0.0f && now.giveUpSeconds > 0.0f && now.missionActive;
         }},
        {"downed in a co-op mission, the first Enter given", HudPanel::RunCard,
         [](Game& g) {
             runCardCoopDowned(g);
             g.online.downedGiveUpSeconds = 1.0f;
         },
         [](const RunCardOutcome&, const RunCardOutcome& now) { return now.giveUpSeconds == 0.0f && !now.missionActive; }},
        // The mission is over and the room never opened: no session is on.
        {"the trip home failed", HudPanel::RunCard,
         [](Game& g) {
             g.online.homeTripFailed = true;
             g.online.homeTripError = "SAFE ROOM OFFLINE";
         },
         [](const RunCardOutcome& before, const RunCardOutcome& now) {
             return now.visitRequests == before.visitRequests + 1;
         }},
        {"the scoreboard of a deathmatch", HudPanel::Scoreboard, [](Game& g) { runCardArenaMatch(g, "deathmatch"); },
         [](const RunCardOutcome& before, const RunCardOutcome& now) { return before.scoreboardHeld && !now.scoreboardHeld; }},
        {"the scoreboard of a flag match", HudPanel::Scoreboard, [](Game& g) { runCardArenaMatch(g, "ctf"); },
         [](const RunCardOutcome& before, const RunCardOutcome& now) { return before.scoreboardHeld && !now.scoreboardHeld; }},
    };
}

class RunCardControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel run card controls test"));
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        // Giving up saves the progression and leaves the mission before the mission ends.
        service.answer("progression/save", R"({"ok":true})");
        service.answer("mission/leave", R"({"ok":true})");
    }

    // The case's screen afresh: a run's field with nothing to pick up, nothing asked yet.
    void open(const RunCardCase& c) {
        game->setUi(UiScreen::InWorld);
        game->core.sceneMode = SceneMode::Run;
        game->core.world.objects.fill(OBJECT_NONE);
        game->core.enemies.clear();
        game->core.runPack.clear();
        game->core.inventoryOpen = false;
        game->combatLoadout.skillScreenOpen = false;
        game->playerDowned = false;
        game->online.onlineMissionActive = false;
        game->online.onlineSafeRoomActive = false;
        game->online.downedGiveUpSeconds = 0.0f;
        game->online.homeTripFailed = false;
        game->online.chatEntryOpen = false;
        game->pvp.pvpMatchActive = false;
        game->pvp.pvpHudToggle = false;
        game->mission.travelPhase = 0;
        game->mission.loadingActive = false;
        game->core.statusText.clear();
        c.setup(*game);
        service.clearRequests();
        fx.clickFlag = false;
    }

    RunCardOutcome outcome() const {
        return {game->mission.travelPhase,
                game->online.downedGiveUpSeconds,
                game->online.onlineMissionActive,
                game->pvp.pvpHudToggle,
                service.requestsFor("safe_room/visit").size(),
                game->combatLoadout.skillCursor,
                game->combatLoadout.skillScreenOpen,
                game->core.inventoryOpen,
                game->core.inventorySelection};
    }

    ControlList controlsOf(HudPanel panel) const {
        return panel == HudPanel::RunCard ? runCardControls(missionContextOf(*game)) : scoreboardControls(missionContextOf(*game));
    }

    // Presses, left and right, at the points of a grid `step` apart over `box` that lie off the
    // controls, each on the state `open()` sets afresh: none may change what `snapshot()` reads,
    // ask the service anything or fire a shot. Stops at the first point that does; returns the
    // points pressed.
    template <class Open, class Snapshot>
    int pressBlankGrid(const CanvasRect& box, const ControlList& controls, float step, Open open, Snapshot snapshot) {
        int points = 0;
        for (float y = box.y0 + 2; y < box.y1 - 1; y += step) {
            for (float x = box.x0 + 2; x < box.x1 - 1; x += step) {
                if (controlAt(controls, x, y) >= 0) continue;
                for (const Uint8 button : {Uint8{SDL_BUTTON_LEFT}, Uint8{SDL_BUTTON_RIGHT}}) {
                    open();
                    const auto before = snapshot();
                    // The fire button is held from its press to its release: a shot shows between.
                    fx.send(fx.mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, x, y, button));
                    const bool fired = fx.clickFlag;
                    fx.send(fx.mouse(SDL_EVENT_MOUSE_BUTTON_UP, x, y, button));
                    const bool changed = !(snapshot() == before) || !service.requests().empty() || fired;
                    EXPECT_FALSE(changed) << "at (" << x << "," << y << ") button " << int{button}
                                          << (fired ? ": a shot was fired" : "") << " // "
                                          << game->core.statusText;
                    if (changed) return points;  // one point tells the panel's fault
                }
                ++points;
            }
        }
        return points;
    }

    const UiDrawRecord* labelDrawnIn(const std::string& label, const CanvasRect& b) const {
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Text && r.text == label && b.contains(r.x, r.y) && b.contains(r.x + r.w, r.y + r.h)) {
                return &r;
            }
        }
        return nullptr;
    }
};

TEST_F(RunCardControls, EveryCardControlIsDrawnWhereDeclaredAndDoesItsWorkFromEveryPoint) {
    int pressed = 0;
    for (const RunCardCase& c : runCardCases()) {
        SCOPED_TRACE(c.name);
        open(c);
        ASSERT_TRUE(panelShown(game->shownPanels(), c.panel));
        const ControlList controls = controlsOf(c.panel);
        ASSERT_EQ(controls.size(), 1u);
        fx.drawHud(log);
        for (std::size_t k = 0; k < controls.size(); ++k) {
            const UiControl& control = controls[k];
            SCOPED_TRACE(control.label);
            // Drawn at its box in its words, and the panel's top: nothing is painted over them.
            const UiDrawRecord* label = labelDrawnIn(control.label, control.box);
            ASSERT_NE(label, nullptr) << "not drawn inside its box";
            EXPECT_TRUE(control.enabled);
            EXPECT_EQ(controlAt(controls, (control.box.x0 + control.box.x1) / 2, (control.box.y0 + control.box.y1) / 2),
                      static_cast<int>(k));
            for (const test::PressPoint& p : test::pressPoints(control.box)) {
                SCOPED_TRACE(p.where);
                open(c);
                ASSERT_EQ(game->panelUnder(p.x, p.y), c.panel) << "another panel takes the press";
                const RunCardOutcome before = outcome();
                fx.send(fx.mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, p.x, p.y));
                EXPECT_FALSE(fx.clickFlag) << "a shot was fired through the panel";
                fx.send(fx.mouse(SDL_EVENT_MOUSE_BUTTON_UP, p.x, p.y));
                EXPECT_TRUE(test::settleOnlineRequests(*game));  // the trip home asks through the queue
                EXPECT_TRUE(c.did(before, outcome()));
                ++pressed;
            }
            // Enter runs the card's key line, the selected control; the scoreboard's foot is let go
            // by its own key, not by Enter.
            open(c);
            const RunCardOutcome before = outcome();
            fx.press(SDL_SCANCODE_RETURN);
            EXPECT_TRUE(test::settleOnlineRequests(*game));
            EXPECT_EQ(c.did(before, outcome()), control.selected) << "on Enter";
            ++pressed;
        }
    }
    RecordProperty("controls_pressed", pressed);
}

// Points on a grid over each panel, off its controls: a press there, left or right, changes
// nothing, asks nothing and fires no shot at what lies under the panel.
TEST_F(RunCardControls, PressesOnBlankPointsOfTheCardsAndTheScoreboardDoNothing) {
    constexpr float STEP = 14;
    for (const RunCardCase& c : runCardCases()) {
        SCOPED_TRACE(c.name);
        open(c);
        const CanvasRect box = panelBox(c.panel, game->shownPanels());
        EXPECT_GT(pressBlankGrid(box, controlsOf(c.panel), STEP, [&] { open(c); }, [&] { return outcome(); }), 20);
    }
}

// The pack and the skill tree cover the whole canvas in a co-op mission, the chat unfolded under
// them: a press off their controls, left or right, changes nothing of theirs or of the chat's,
// asks nothing and fires no shot.
TEST_F(RunCardControls, PressesOffTheControlsOfAFullPanelDoNothing) {
    constexpr float STEP = 16;
    struct FullPanelState {
        std::vector<ItemType> items;
        int selection;
        bool runPack;
        std::array<std::int32_t, 2> skillCursor;
        bool skillOpen;
        bool chatFolded;
        std::string status;
        bool operator==(const FullPanelState&) const = default;
    };
    const auto state = [this] {
        FullPanelState s{{}, game->core.inventorySelection, game->core.inventoryOpen, game->combatLoadout.skillCursor,
                         game->combatLoadout.skillScreenOpen, game->online.chatPanelHidden, game->core.statusText};
        for (const ItemStack& item : game->core.runPack) s.items.push_back(item.type);
        return s;
    };
    for (const bool pack : {true, false}) {
        SCOPED_TRACE(pack ? "the pack" : "the skill tree");
        const RunCardCase c{"full panel", HudPanel::FullPanel, [pack](Game& g) {
                                g.online.onlineMissionActive = true;
                                g.online.chatPanelHidden = false;
                                g.core.runPack = {test::stackOf(ItemType::rifle), test::stackOf(ItemType::empGrenade)};
                                g.core.inventorySelection = 0;
                                g.core.inventoryOpen = pack;
                                g.combatLoadout.skillScreenOpen = !pack;
                                g.combatLoadout.skillCursor = {0, 3};
                            }};
        open(c);
        const ControlList controls = pack ? runPackControls(packViewOf(*game)) : skillTreeControls(stationContextOf(*game));
        const CanvasRect box = panelBox(HudPanel::FullPanel, game->shownPanels());
        EXPECT_GT(pressBlankGrid(box, controls, STEP, [&] { open(c); }, state), 100);
    }
}

// The scoreboard's foot names the key the player bound to close it, and that key closes it.
TEST_F(RunCardControls, TheScoreboardsFootNamesTheReboundKey) {
    setBinding(game->frontend.settings, KeyAction::inventory, SDL_SCANCODE_I, true);
    const RunCardCase c = runCardCases().back();
    open(c);
    const ControlList controls = scoreboardControls(missionContextOf(*game));
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].label, "I CLOSE");
    fx.drawHud(log);
    EXPECT_NE(labelDrawnIn("I CLOSE", controls[0].box), nullptr);
    fx.press(SDL_SCANCODE_I);
    EXPECT_FALSE(game->pvp.pvpHudToggle);
}

}  // namespace
}  // namespace vn
